#include "app/DemoScript.h"

namespace swish {

// The steps of scripts/demo.swish.
const char* const DEMO_SCRIPT = R"(# built-in demo: a short look around the home page
1.0  click ThreePointBtn     # the contest's two ways to play open below it...
2.0  click ThreePointBtn     # ...and close again
2.5  click TitleBtn          # the epithet page
3.2  press 205 195           # a tap on the page, over the rankings button behind it:
3.3  release 205 195         # the page takes it
3.5  click ExitBtn           # the page's close button
4.0  background              # the app leaves the screen...
4.5  foreground              # ...and comes back
5.0  click HighScoreBtn      # the rankings: the host's leaderboard (with --host simulated)
6.0  key F12                 # the back key on the home page asks the host to end the app
)";

}  // namespace swish
