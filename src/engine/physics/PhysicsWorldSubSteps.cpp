// Steps 2 and 3: the sub-steps, each followed by the collection of the pairs
// that began or ended in it, and then the write-back of the dynamic bodies'
// poses. Events are only queued here; they go out once the step is over.
#include <algorithm>
#include <cmath>

#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace swish {

void PhysicsWorld::Impl::RunSubSteps(float dt) {
  const int n = std::max(1, static_cast<int>(std::ceil(dt / subStep - 1e-3f)));
  const float h = dt / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    PrepareSubStep(h);
    world.stepSimulation(h, 0, h);
    FinishSubStep();
    CollectPairs();
  }
}

// Drag and frozen axes act on the velocities before Bullet integrates; the
// velocity before them is kept for the collision events.
void PhysicsWorld::Impl::PrepareSubStep(float h) {
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (!b.body || b.kinematic) continue;
    Rigidbody& rb = *b.owner;
    btVector3 v = b.body->getLinearVelocity();
    btVector3 w = b.body->getAngularVelocity();
    b.preStepVelocity = v;
    v = v * b.linearFactor * (1.0f / (1.0f + std::max(rb.drag, 0.0f) * h));
    w = w * b.angularFactor * (1.0f / (1.0f + std::max(rb.angularDrag, 0.0f) * h));
    b.body->setLinearVelocity(v);
    b.body->setAngularVelocity(w);
  }
}

void PhysicsWorld::Impl::FinishSubStep() {
  for (auto& b : bodies)
    if (b->body && !b->kinematic) MoveFollowers(*b);
}

// --- Contact collection ----------------------------------------------------

void PhysicsWorld::Impl::CollectPairs() {
  ++stamp;
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) CollectManifold(*dispatcher.getManifoldByIndexInternal(i));
  EndPairsNotSeen();
}

// Marks the pairs the manifold still holds as seen, and begins a pair at its
// first point that touches or overlaps.
void PhysicsWorld::Impl::CollectManifold(const btPersistentManifold& m) {
  for (int k = 0; k < m.getNumContacts(); ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    ColliderState* a = Resolve(m.getBody0(), pt.m_index0);
    ColliderState* b = Resolve(m.getBody1(), pt.m_index1);
    if (!a || !b || a == b) continue;
    if (Pair* p = FindPair(a, b)) {
      p->seen = stamp;
      continue;
    }
    if (pt.getDistance() > 0) continue;
    const bool trigger = a->trigger || b->trigger;
    if (!trigger && !IsDynamic(*a) && !IsDynamic(*b)) continue;
    pairs.push_back({a, b, trigger, stamp});
    QueueEnter(m, *a, *b, trigger);
  }
}

// A pair Bullet holds no point of any more has ended.
void PhysicsWorld::Impl::EndPairsNotSeen() {
  for (size_t i = 0; i < pairs.size();) {
    if (pairs[i].seen == stamp) {
      ++i;
      continue;
    }
    if (pairs[i].trigger) QueueEvent(EventKind::TriggerExit, *pairs[i].a, *pairs[i].b);
    pairs.erase(pairs.begin() + static_cast<long>(i));
  }
}

PhysicsWorld::Impl::Pair* PhysicsWorld::Impl::FindPair(const ColliderState* a,
                                                       const ColliderState* b) {
  for (Pair& p : pairs)
    if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return &p;
  return nullptr;
}

PhysicsWorld::Impl::Event& PhysicsWorld::Impl::QueueEvent(EventKind kind, ColliderState& a,
                                                          ColliderState& b) {
  Event& e = events.emplace_back();
  e.kind = kind;
  e.a = a.owner;
  e.b = b.owner;
  e.objectA = a.owner->gameObject().handle();
  e.objectB = b.owner->gameObject().handle();
  return e;
}

void PhysicsWorld::Impl::QueueEnter(const btPersistentManifold& m, ColliderState& a,
                                    ColliderState& b, bool trigger) {
  Event& e = QueueEvent(trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, a, b);
  if (trigger) return;
  Collision& col = e.collision;
  col.relativeVelocity = FromBt(PreStepVelocity(b) - PreStepVelocity(a));
  for (int k = 0; k < m.getNumContacts() && col.contactCount < 4; ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    if (pt.getDistance() > 0 || Resolve(m.getBody0(), pt.m_index0) != &a ||
        Resolve(m.getBody1(), pt.m_index1) != &b)
      continue;
    ContactPoint& cp = col.contacts[static_cast<size_t>(col.contactCount++)];
    cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
    cp.normal = FromBt(pt.m_normalWorldOnB);  // from b towards a
    cp.separation = pt.getDistance();
  }
}

// --- Write-back ------------------------------------------------------------

// The versions are taken after writing, so the next sync does not take the
// body's own motion for a teleport by game code.
void PhysicsWorld::Impl::WriteBack() {
  for (auto& bp : bodies) {
    BodyState& b = *bp;
    if (!b.body || b.kinematic || b.constraints == RigidbodyConstraints::FreezeAll) continue;
    Transform& t = b.owner->gameObject().transform();
    const btTransform& pose = b.body->getWorldTransform();
    t.SetPosition(FromBt(pose.getOrigin()));
    t.SetRotation(FromBt(pose.getRotation()));
    b.version = t.HierarchyVersion();
    for (ColliderState* c : b.parts)
      c->version = c->owner->gameObject().transform().HierarchyVersion();
    for (ColliderState* c : b.followers)
      c->version = c->owner->gameObject().transform().HierarchyVersion();
  }
}

}  // namespace swish
