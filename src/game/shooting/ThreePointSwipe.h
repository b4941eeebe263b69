// The contest swipe's mapping from a press and a release to offsets around a
// station's launch velocity, and the launch velocity itself (shared with the
// computer's throws). Only the two positions count, not the swipe's speed:
// every upward swipe of 250 to 550 reference pixels gives one and the same
// strength, and a sideways drift of up to 50 pixels counts as straight.
#pragma once

#include "engine/Math.h"

namespace swish {

struct Params;

struct ThreePointSwipe {
  // Lengths in reference pixels (see SwipeScale).
  static constexpr float MIN_LENGTH = 50;
  static constexpr float BAND_LOW = 250;
  static constexpr float BAND_HIGH = 550;
  static constexpr float BAND_STRENGTH = 120;
  static constexpr float NEUTRAL_LENGTH = 260;
  // Sideways offsets within this are taken as straight.
  static constexpr float STRAIGHT = 0.05f;
  static constexpr float FORWARD_MIN = -0.15f;
  static constexpr float FORWARD_MAX = -0.1f;

  // Horizontal length / conX, or 0 when the drift counts as straight.
  static float SidewaysOffset(float dx, float conX);
  // Whether a vertical length `v` throws at all.
  static bool Throws(float v) { return v > MIN_LENGTH; }
  // The vertical length after the strength band.
  static float Banded(float v);
  // Upward offset for a banded length.
  static float UpwardOffset(float banded, float conY);
  // World velocity: the ball's rotation applied to (perfectX - x, perfectY + y,
  // perfectZ + z) of the station.
  static Vector3 LaunchVelocity(const Params& station, Quaternion ballRotation, Vector3 offsets);
};

}  // namespace swish
