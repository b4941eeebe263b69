#include "engine/physics/Collider.h"

#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace swish {

Collider::Collider() = default;

Collider::~Collider() {
  if (state_) scene().physics().Unregister(*this);
}

void Collider::Awake() {
  scene().physics().Register(*this);
}

void Collider::OnDestroy() {
  scene().physics().Unregister(*this);
}

}  // namespace swish
