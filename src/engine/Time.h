#pragma once

#include <cstdint>

namespace swish {

// Game time of the running frame. `time` is the sum of every frame's duration
// up to and including this frame; `deltaTime` is this frame's duration (inside
// a fixed step it is the fixed step).
struct Time {
  double time = 0;
  float deltaTime = 0;
  float frameDeltaTime = 0;
  float fixedDeltaTime = 1.0f / 60.0f;
  double fixedTime = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace swish
