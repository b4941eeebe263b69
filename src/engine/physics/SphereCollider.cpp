/*
 * Makes Bullet's sphere at world size: radius 0.5 under scale (1, -3, 2) gives 1.5, never below
 * 1e-4.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace swish {

btCollisionShape* SphereCollider::BuildShape(Vector3 scale) {
  float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return new btSphereShape(std::max(radius * s, 1e-4f));
}

}  // namespace swish
