/*
 * Converts screen lengths to reference lengths, reading the sensitivity preference afresh on each
 * call.
 */
#include "game/shooting/SwipeScale.h"

#include <algorithm>
#include <cmath>

#include "game/core/PlayerPrefs.h"

namespace swish {

float SwipeScale::ScreenScale(int width, int height) {
  // At least 1, so the scale is never zero when Length divides by it.
  const int shortSide = std::max(1, std::min(width, height));
  return static_cast<float>(shortSide) / REFERENCE_SHORT_SIDE;
}

float SwipeScale::Sensitivity() {
  const float s = PlayerPrefs::Current().swipeSensitivity;
  // Tested before the clamp, which would pass a NaN through.
  if (!std::isfinite(s)) return 1;
  return std::clamp(s, MIN_SENSITIVITY, MAX_SENSITIVITY);
}

float SwipeScale::Length(float pixels, float screenScale) {
  return pixels / screenScale * Sensitivity();
}

}  // namespace swish
