#include "app/DemoScript.h"

namespace swish {

const char* const DEMO_SCRIPT = R"(# built-in demo
0.5  press 240 400
0.6  release 240 400
1.0  click HighScoreBtn      # the high-score page
2.0  key F12                 # back
2.5  click TitleBtn          # the epithet page
3.5  key Escape
4.0  background
4.5  foreground
5.0  swipe 240 150 250 600 0.25
)";

}  // namespace swish
