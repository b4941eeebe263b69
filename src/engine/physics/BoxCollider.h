// A box of `size` (full edge lengths) in the object's local axes.
#pragma once

#include "engine/physics/Collider.h"

namespace swish {

class BoxCollider : public Collider {
 public:
  Vector3 size{1};

 private:
  btCollisionShape* BuildShape(Vector3 scale) override;
  std::array<float, 4> ShapeParams() const override { return {size.x, size.y, size.z, 0}; }
};

}  // namespace swish
