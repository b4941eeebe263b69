#include "game/shooting/ThreePointSwipe.h"

#include "game/core/Params.h"

namespace swish {

float ThreePointSwipe::SidewaysOffset(float dx, float conX) {
  const float s = dx / conX;
  return (s < -STRAIGHT || s > STRAIGHT) ? s : 0.0f;
}

float ThreePointSwipe::Banded(float v, float scaleY) {
  if (v >= BAND_LOW * scaleY && v <= BAND_HIGH * scaleY) return BAND_STRENGTH * scaleY;
  return v;
}

float ThreePointSwipe::UpwardOffset(float banded, float scaleY, float conY) {
  return (banded / (NEUTRAL_LENGTH * scaleY) - 1) * conY;
}

Vector3 ThreePointSwipe::LaunchVelocity(const Params& station, Quaternion ballRotation,
                                        Vector3 offsets) {
  const Vector3 local(station.perfectX - offsets.x, station.perfectY + offsets.y,
                      station.perfectZ + offsets.z);
  return ballRotation * local;
}

}  // namespace swish
