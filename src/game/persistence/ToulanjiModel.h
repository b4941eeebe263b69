// One finished arcade game in the score history.
#pragma once

#include <cstdint>
#include <string>

namespace swish {

struct ToulanjiModel {
  std::string name;
  int32_t shootCount = 0;
  float hitRatio = 0.0f;  // balls made / balls thrown, 0 to 1
  int32_t highScore = 0;
};

}  // namespace swish
