/*
 * Ties a collider's presence in the physics world's registry to its lifetime, from Awake to
 * OnDestroy.
 */
#include "engine/physics/Collider.h"

#include "engine/Scene.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace swish {

Collider::Collider() = default;

Collider::~Collider() {
  // Unregister clears state_, so this acts only if the collider is still registered.
  if (state_) PhysicsWorld::Impl::Of(scene().physics()).Unregister(*this);
}

void Collider::Awake() {
  PhysicsWorld::Impl::Of(scene().physics()).Register(*this);
}

void Collider::OnDestroy() {
  PhysicsWorld::Impl::Of(scene().physics()).Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return state_ ? state_->attached : nullptr;
}

}  // namespace swish
