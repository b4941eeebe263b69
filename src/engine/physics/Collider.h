// Base of the collision shapes. A collider is in the physics world while it is
// enabled and its object is active in the hierarchy; its world pose follows the
// object's Transform (world position and rotation; the lossy scale sizes the
// shape). Colliders without a Rigidbody on their object or an ancestor are
// static: game code may still move them, and the world picks the new pose up
// at the next step or ray cast. Fields may be changed at any time; changes take
// effect at the next step or ray cast.
#pragma once

#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

class btCollisionShape;

namespace swish {

class Rigidbody;
struct ColliderState;

// Unity-style surface: friction and bounciness of a pair are the averages of
// the two colliders' values.
struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0;
  bool operator==(const PhysicsMaterial&) const = default;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // Passes through other colliders and reports trigger enters and exits.
  bool isTrigger = false;
  // Offset of the shape's centre in the object's local space (scaled with it).
  Vector3 center{0};
  PhysicsMaterial material;

  // The Rigidbody that moves this collider (on its object or the nearest
  // ancestor that has one), or null for a static collider. Known once the
  // collider has entered the world.
  Rigidbody* attachedRigidbody() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  // What the physics world asks of each kind of collider. Kinds override
  // these privately: only the world (engine/physics/internal) calls them.
  friend class PhysicsWorld;
  // The shape for the current fields at world scale `scale`, owned by the
  // caller; null when the fields describe no shape.
  virtual btCollisionShape* BuildShape(Vector3 scale) = 0;
  // The fields that size the shape, compared each step to notice changes
  // made by game code.
  virtual std::array<float, 4> ShapeParams() const = 0;
  // Whether the shape may be moved by a dynamic body.
  virtual bool SupportsDynamic() const { return true; }

  ColliderState* state_ = nullptr;
};

}  // namespace swish
