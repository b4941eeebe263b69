/*
 * Draws floats and whole numbers from one generator, so results depend on both the seed and the
 * order of calls. Reversed bounds are swapped, except in the half-open Range.
 */
#include "engine/Random.h"

namespace swish {

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits map evenly onto [0, 1] with both ends reachable.
  float u = static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * u;
}

int Random::Range(int min, int maxExclusive) {
  // An empty range returns without drawing, so it does not advance the generator.
  if (maxExclusive <= min) return min;
  return RangeInclusive(min, maxExclusive - 1);
}

int Random::RangeInclusive(int min, int max) {
  if (max < min) std::swap(min, max);
  std::uniform_int_distribution<int> d(min, max);
  return d(gen_);
}

}  // namespace swish
