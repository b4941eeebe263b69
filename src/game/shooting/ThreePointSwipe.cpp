/*
 * Swipe offsets shift a station's perfect throw, and the ball's rotation then turns the result
 * into the launch velocity.
 */
#include "game/shooting/ThreePointSwipe.h"

#include "game/core/Params.h"

namespace swish {

float ThreePointSwipe::SidewaysOffset(float dx, float conX) {
  const float s = dx / conX;
  return (s < -STRAIGHT || s > STRAIGHT) ? s : 0.0f;
}

float ThreePointSwipe::Banded(float v) {
  if (v >= BAND_LOW && v <= BAND_HIGH) return BAND_STRENGTH;
  return v;
}

// A length equal to NEUTRAL_LENGTH gives 0, twice that gives conY.
float ThreePointSwipe::UpwardOffset(float banded, float conY) {
  return (banded / NEUTRAL_LENGTH - 1) * conY;
}

Vector3 ThreePointSwipe::LaunchVelocity(const Params& station, Quaternion ballRotation,
                                        Vector3 offsets) {
  // Offsets apply in the ball's own frame, so they come before the rotation.
  const Vector3 local(station.perfectX - offsets.x, station.perfectY + offsets.y,
                      station.perfectZ + offsets.z);
  return ballRotation * local;
}

}  // namespace swish
