/*
 * Builds a Bullet capsule along the chosen local axis, treating an out-of-range direction as Y and
 * ignoring the sign of the scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace swish {

btCollisionShape* CapsuleCollider::BuildShape(Vector3 scale) {
  Vector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
  int axis = direction < 0 || direction > 2 ? 1 : direction;
  float along = s[axis];
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = std::max(radius * across, 1e-4f);
  // Bullet wants the length without the caps: height 2 and radius 0.5 give 1. A height below two
  // radii gives 0, a sphere.
  float straight = std::max(height * along - 2 * r, 0.0f);
  switch (axis) {
    case 0:
      return new btCapsuleShapeX(r, straight);
    case 2:
      return new btCapsuleShapeZ(r, straight);
    default:
      return new btCapsuleShape(r, straight);
  }
}

}  // namespace swish
