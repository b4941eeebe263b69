// One computer opponent's plan for one second-round turn: the balls it still
// has to make, spent throw by throw.
#pragma once

#include <cstdint>

namespace swish {

struct AIModel {
  // Normal balls still to be made at stations 1 to 5 (0 to 4 each when drawn).
  int32_t index1NormalRandom = 0;
  int32_t index2NormalRandom = 0;
  int32_t index3NormalRandom = 0;
  int32_t index4NormalRandom = 0;
  int32_t index5NormalRandom = 0;
  // Colour balls still to be made over the whole turn, at most one per rack.
  int32_t indexColorRandom = 0;
  // Planned score: normal balls + 2 × colour balls.
  int32_t score = 0;

  // The normal field of station 1 to 5; null outside.
  int32_t* NormalAt(int station) {
    switch (station) {
      case 1:
        return &index1NormalRandom;
      case 2:
        return &index2NormalRandom;
      case 3:
        return &index3NormalRandom;
      case 4:
        return &index4NormalRandom;
      case 5:
        return &index5NormalRandom;
      default:
        return nullptr;
    }
  }
  int32_t NormalTotal() const {
    return index1NormalRandom + index2NormalRandom + index3NormalRandom + index4NormalRandom +
           index5NormalRandom;
  }
};

}  // namespace swish
