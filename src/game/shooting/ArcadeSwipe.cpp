/*
 * The release position picks a divisor, and that divisor also decides which swipe lengths snap
 * before the division.
 */
#include "game/shooting/ArcadeSwipe.h"

#include <cmath>

namespace swish {

float ArcadeSwipe::SidewaysDivisor(float x) {
  if (x == 0.2f) return 1000;
  if (x <= -0.2f) return 200;
  if (x < -0.05f) return 250;
  if (x <= 0.05f) return 500;
  if (x < 0.2f) return 300;
  return 500;
}

// At x = -0.3 a swipe of 200 snaps to 110 and gives 0.55, while 240 stays and gives 1.2.
float ArcadeSwipe::SidewaysSpeed(float dx, float x) {
  const float divisor = SidewaysDivisor(x);
  const float a = std::fabs(dx);
  if (divisor == 200 && a > 140 && a < 240)
    dx = std::copysign(110.0f, dx);
  else if (divisor == 250 && a > 110 && a < 190)
    dx = std::copysign(160.0f, dx);
  return dx / divisor;
}

}  // namespace swish
