// A sphere; its radius is scaled by the largest axis of the object's scale.
#pragma once

#include "engine/physics/Collider.h"

namespace swish {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 private:
  btCollisionShape* BuildShape(Vector3 scale) override;
  std::array<float, 4> ShapeParams() const override { return {radius, 0, 0, 0}; }
};

}  // namespace swish
