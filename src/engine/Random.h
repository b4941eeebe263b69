// The one uniform random source of an engine; seedable so runs repeat.
#pragma once

#include <cstdint>
#include <random>

namespace swish {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // A float in [min, max].
  float Range(float min, float max);
  // A whole number in [min, maxExclusive); min if the range is empty.
  int Range(int min, int maxExclusive);
  // A whole number in [min, max], both ends included.
  int RangeInclusive(int min, int max);
  // A float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace swish
