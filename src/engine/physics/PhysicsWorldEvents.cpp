// Step 4: the events queued during the sub-steps go out in the order their
// pairs began, to both colliders' objects, once Bullet is done with the step.
// A handler may destroy or hide objects, so every delivery checks that its
// receiver is still there.
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace swish {

namespace {

// The same collision as the other collider sees it.
Collision Flipped(const Collision& collision) {
  Collision flipped = collision;
  flipped.relativeVelocity = -flipped.relativeVelocity;
  for (int k = 0; k < flipped.contactCount; ++k)
    flipped.contacts[static_cast<size_t>(k)].normal =
        -flipped.contacts[static_cast<size_t>(k)].normal;
  return flipped;
}

bool Alive(const GameObject& o) {
  return !o.destroyPending() && o.activeInHierarchy();
}

}  // namespace

void PhysicsWorld::Impl::Dispatch() {
  for (size_t i = 0; i < events.size(); ++i) {
    Event& e = events[i];
    Deliver(e, e.a, e.objectA, e.b, e.objectB, e.collision);
    if (e.kind == EventKind::CollisionEnter) {
      Collision flipped = Flipped(e.collision);
      Deliver(e, e.b, e.objectB, e.a, e.objectA, flipped);
    } else {
      Deliver(e, e.b, e.objectB, e.a, e.objectA, e.collision);
    }
  }
  events.clear();
}

// To the collider's own object and, if it is another, its body's object.
void PhysicsWorld::Impl::Deliver(const Event& e, Collider* self,
                                 const Handle<GameObject>& selfObject, Collider* other,
                                 const Handle<GameObject>& otherObject, Collision& collision) {
  GameObject* mine = selfObject.get();
  GameObject* theirs = otherObject.get();
  if (!mine || !theirs) return;
  if (e.kind == EventKind::CollisionEnter) {
    collision.collider = other;
    collision.gameObject = theirs;
    collision.rigidbody = other->state_ ? other->state_->attached : nullptr;
  }
  DeliverTo(*mine, e.kind, *other, collision);
  Rigidbody* rb = self->state_ ? self->state_->attached : nullptr;
  if (rb && &rb->gameObject() != mine) DeliverTo(rb->gameObject(), e.kind, *other, collision);
}

void PhysicsWorld::Impl::DeliverTo(GameObject& o, EventKind kind, Collider& other,
                                   const Collision& collision) {
  const auto& components = o.components();
  for (size_t k = 0; k < components.size(); ++k) {
    if (!Alive(o)) return;
    Component& c = *components[k];
    if (!c.enabled()) continue;
    switch (kind) {
      case EventKind::TriggerEnter:
        c.OnTriggerEnter(other);
        break;
      case EventKind::TriggerExit:
        c.OnTriggerExit(other);
        break;
      case EventKind::CollisionEnter:
        c.OnCollisionEnter(collision);
        break;
    }
  }
}

}  // namespace swish
