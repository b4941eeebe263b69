/*
 * Draws three separate whole angles from 0 to 90 degrees, both ends included, and sets them as the
 * object's Euler angles.
 */
#include "game/hoop/BallRoationRandom.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace swish {

void BallRoationRandom::Start() {
  Random& random = engine().random();
  const float a = static_cast<float>(random.RangeInclusive(0, 90));
  const float b = static_cast<float>(random.RangeInclusive(0, 90));
  const float c = static_cast<float>(random.RangeInclusive(0, 90));
  transform().SetEulerAngles({a, b, c});
}

}  // namespace swish
