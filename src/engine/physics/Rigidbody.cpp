#include "engine/physics/Rigidbody.h"

#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace swish {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (state_) scene().physics().Unregister(*this);
}

void Rigidbody::Awake() {
  scene().physics().Register(*this);
}

void Rigidbody::OnDestroy() {
  scene().physics().Unregister(*this);
}

Vector3 Rigidbody::velocity() const {
  return state_ ? scene().physics().Velocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  velocity_ = v;
  if (state_) scene().physics().SetVelocity(*this, v);
}

Vector3 Rigidbody::angularVelocity() const {
  return state_ ? scene().physics().AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  angularVelocity_ = w;
  if (state_) scene().physics().SetAngularVelocity(*this, w);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  float m = mass > 1e-4f ? mass : 1e-4f;
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      pendingForce_ += force * m;
      break;
    case ForceMode::Impulse:
      SetVelocity(velocity() + force / m);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(velocity() + force);
      break;
  }
}

}  // namespace swish
