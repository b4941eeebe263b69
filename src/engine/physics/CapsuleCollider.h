// A capsule: `height` is the full length including both caps, along the local
// axis `direction` (0 = X, 1 = Y, 2 = Z).
#pragma once

#include "engine/physics/Collider.h"

namespace swish {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

 private:
  btCollisionShape* BuildShape(Vector3 scale) override;
  std::array<float, 4> ShapeParams() const override {
    return {radius, height, static_cast<float>(direction), 0};
  }
};

}  // namespace swish
