/*
 * Answers the window's two phone questions from the facts passed in and keeps no state: an
 * explicit request outranks the display's measurements.
 */
#include "app/PhoneDisplay.h"

#include <cmath>

namespace swish {

bool OpensFullscreen(std::optional<bool> asked, const DisplayFacts& display) {
  if (asked) return *asked;
  if (display.touchDevices <= 0 || display.width <= 0 || display.height <= 0) return false;
  if (display.dotsPerInch <= 0) return display.height > display.width;
  const auto w = static_cast<float>(display.width);
  const auto h = static_cast<float>(display.height);
  // A display of 1080 by 2340 pixels at 400 dots per inch gives about 2577 / 400 = 6.4 inches, so
  // it opens fullscreen.
  return std::sqrt(w * w + h * h) / display.dotsPerInch <= TABLET_MAX_DIAGONAL_INCHES;
}

bool KeepsScreenAwake(int sleepTimeout, ScreenMode screen, bool inBackground) {
  if (sleepTimeout != NEVER_SLEEP_TIMEOUT || inBackground) return false;
  return screen == ScreenMode::Toulanji || screen == ScreenMode::ThreePoint;
}

}  // namespace swish
