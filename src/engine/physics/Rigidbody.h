// A body moved by the physics world. It carries the colliders of its object and
// of descendants that have no Rigidbody of their own. After every step a
// dynamic body writes its pose into the Transform; when game code sets the
// Transform (a teleport), the body follows at the next step and keeps its
// velocity. A kinematic body, or one with every position axis frozen, stays
// where the Transform puts it.
//
// Fields may be changed at any time; they take effect at the next step, before
// it integrates (so "release the constraints, then set the velocity" works in
// either order).
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace swish {

struct BodyState;

enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (uint32_t(set) & uint32_t(flags)) == uint32_t(flags);
}

enum class CollisionDetectionMode {
  Discrete,
  // Swept-sphere continuous collision against solid colliders, for small fast
  // balls that could otherwise pass through thin walls in one sub-step.
  Continuous,
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1;
  // Per-second linear drag, applied like Unity's: each sub-step of h seconds
  // multiplies the velocity by 1 / (1 + drag * h).
  float drag = 0;
  // The same rule on the angular velocity.
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

  // World velocity in units per second; angular velocity in radians per second.
  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  BodyState* state_ = nullptr;
  Vector3 velocity_{0};
  Vector3 angularVelocity_{0};
};

}  // namespace swish
