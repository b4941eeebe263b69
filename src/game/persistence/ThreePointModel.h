// One participant of the three-point contest.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace swish {

struct ThreePointModel {
  // A turn is five racks of five balls.
  static constexpr int BALLS_PER_TURN = 25;

  std::string playerName;  // shown name; also the participant's key in tables and the save
  int32_t shootNormalCount = 0;
  int32_t shootColorCount = 0;
  float hitRatio = 0.0f;  // balls made / BALLS_PER_TURN
  int32_t curScore = 0;   // plain balls + 2 × colour balls
  int32_t highScore = 0;

  // Sets hitRatio and curScore from the two counts. The ratio is a float division:
  // an integer one would leave every turn but a perfect one at 0.
  void DeriveFromCounts() {
    // The counts come from a content table and can be anything; the sums are
    // taken wide so that absurd counts give a clamped score, not an overflow.
    const int64_t normal = shootNormalCount, color = shootColorCount;
    hitRatio = static_cast<float>(normal + color) / static_cast<float>(BALLS_PER_TURN);
    curScore = static_cast<int32_t>(std::clamp<int64_t>(normal + 2 * color,
                                                        std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
  }
};

}  // namespace swish
