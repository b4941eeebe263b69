#include "engine/physics/Rigidbody.h"

#include "engine/Scene.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace swish {

namespace {

// Bullet's body while the body is in the world and moved by it; otherwise the
// velocities kept here stand in, and a later dynamic body starts with them.
btRigidBody* MovingBody(BodyState* b) {
  return b && b->body && !b->kinematic ? b->body.get() : nullptr;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (state_) PhysicsWorld::Impl::Of(scene().physics()).Unregister(*this);
}

void Rigidbody::Awake() {
  PhysicsWorld::Impl::Of(scene().physics()).Register(*this);
}

void Rigidbody::OnDestroy() {
  PhysicsWorld::Impl::Of(scene().physics()).Unregister(*this);
}

Vector3 Rigidbody::velocity() const {
  btRigidBody* body = MovingBody(state_);
  return body ? FromBt(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  velocity_ = v;
  if (btRigidBody* body = MovingBody(state_)) body->setLinearVelocity(ToBt(v));
}

Vector3 Rigidbody::angularVelocity() const {
  btRigidBody* body = MovingBody(state_);
  return body ? FromBt(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  angularVelocity_ = w;
  if (btRigidBody* body = MovingBody(state_)) body->setAngularVelocity(ToBt(w));
}

}  // namespace swish
