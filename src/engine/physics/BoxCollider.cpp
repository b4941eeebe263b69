#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace swish {

btCollisionShape* BoxCollider::BuildShape(Vector3 scale) {
  // Bullet keeps the margin inside the half extents, so a 2 cm board stays 2 cm.
  auto half = [](float a, float s) { return std::max(std::fabs(a * s) * 0.5f, 1e-4f); };
  return new btBoxShape(
      btVector3(half(size.x, scale.x), half(size.y, scale.y), half(size.z, scale.z)));
}

}  // namespace swish
