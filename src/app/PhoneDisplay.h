// What the window does on a phone: it takes the whole screen when the display
// is a touch screen no larger than a tablet (a Linux phone's, under Phosh or
// Plasma Mobile), and it keeps the screen awake only while a game is being
// played. Pure decisions; SdlWindow reads the display and applies them.
#pragma once

#include <optional>

#include "game/core/GameEnums.h"

namespace swish {

struct DisplayFacts {
  int touchDevices = 0;
  int width = 0, height = 0;  // the desktop's size in pixels
  float dotsPerInch = 0;      // along the diagonal; 0 when the display does not say
};

// The largest tablets measure 13 inches across; a touch laptop or a desktop
// touch monitor is larger and keeps a window.
inline constexpr float TABLET_MAX_DIAGONAL_INCHES = 13.0f;

// `asked`: --fullscreen (true), --windowed (false), or neither. Without a
// size in inches, a touch display that stands upright is taken for a phone's:
// desktop monitors lie on their side.
bool OpensFullscreen(std::optional<bool> asked, const DisplayFacts& display);

// The game's sleep timeout for "never sleep" (the home page sets it when it
// starts, for the whole run).
inline constexpr int NEVER_SLEEP_TIMEOUT = -1;

// Whether to hold the screen awake. The game asks never to sleep, and that
// holds while a contest or an arcade game is on the screen; on the home page
// and its panels, or with the game in the background, the system's own
// setting rules, so a phone left on the menu dims and locks as usual.
bool KeepsScreenAwake(int sleepTimeout, ScreenMode screen, bool inBackground);

}  // namespace swish
