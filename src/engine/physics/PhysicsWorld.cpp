/*
 * Connects a scene's colliders and rigidbodies to a Bullet world. Registering only creates a state
 * record and sets structureDirty, and each record and its component point at each other until one
 * side unregisters or the world ends. Step then runs four stages in a fixed order: Sync, the
 * sub-steps, WriteBack and Dispatch. Which pairs may meet is decided by the overlap filter, from
 * Bullet's groups, the bodies and the layer table.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace swish {

namespace {

// Unity-style combination of the two surfaces of a contact.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Bullet multiplies the two values by default; here 0.6 against 0.2 gives 0.4, where the product
  // would be 0.12.
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

}  // namespace

PhysicsWorld::Impl::Impl(Engine& engine) : engine(engine) {
  // Links the pool for Bullet's memory into every program with a world.
  static_cast<void>(bullet_memory::HeapAllocations());
  world.setGravity(btVector3(0, -9.81f, 0));
  // Static colliders only move when game code moves them, and then their
  // boxes are refreshed at once.
  world.setForceUpdateAllAabbs(false);
  // Bullet keeps a plain pointer to this object and calls needBroadphaseCollision on it for
  // candidate pairs.
  world.getPairCache()->setOverlapFilterCallback(this);
  // Both callbacks are globals of Bullet, so they apply to every Bullet world in the process.
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  colliders.reserve(64);
  bodies.reserve(16);
  pairs.reserve(64);
  events.reserve(32);
}

// Clearing state_ tells components that outlive the world that there is nothing left to
// unregister; ~Collider tests it before it touches the scene. The Bullet objects are released
// while the records that describe them still exist.
PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies) ReleaseBody(*b);
  for (auto& c : colliders) {
    RemoveOwnObject(*c);
    c->owner->state_ = nullptr;
  }
  for (auto& b : bodies) b->owner->state_ = nullptr;
}

bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                 btBroadphaseProxy* p1) const {
  // Each side's group must be in the other's mask; one refusal is enough to drop the pair.
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  // Two solid things of which neither is dynamic neither push each other
  // nor report anything.
  if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject() &&
      o0->hasContactResponse() && o1->hasContactResponse())
    return false;
  const GameObject* g0 = OwnerObject(o0);
  const GameObject* g1 = OwnerObject(o1);
  // With no game object on one side there is no layer to look up, so the pair is let through.
  if (!g0 || !g1) return true;
  Rigidbody* r0 = BodyOf(o0);
  if (r0 && r0 == BodyOf(o1)) return false;  // a body's triggers and its own shape
  // If layer 3 ignores layer 5, bit 5 of row 3 is set and the pair is refused. Reading one row is
  // enough because IgnoreLayerCollision writes both.
  return !(ignoreLayers[g0->layer()] >> g1->layer() & 1u);
}

void PhysicsWorld::Impl::Register(Collider& collider) {
  // A second registration does nothing, so a collider has at most one record.
  if (collider.state_) return;
  auto state = std::make_unique<ColliderState>();
  state->owner = &collider;
  collider.state_ = state.get();
  colliders.push_back(std::move(state));
  structureDirty = true;
}

void PhysicsWorld::Impl::Unregister(Collider& collider) {
  ColliderState* c = collider.state_;
  if (!c) return;
  RemoveOwnObject(*c);
  ReleaseBodyOf(*c);
  DropPairs(*c);
  // Followers are plain pointers to the record, so they must go before the erase below frees it.
  for (auto& b : bodies) std::erase(b->followers, c);
  collider.state_ = nullptr;
  std::erase_if(colliders, [&](const auto& p) { return p.get() == c; });
}

void PhysicsWorld::Impl::Register(Rigidbody& body) {
  if (body.state_) return;
  auto state = std::make_unique<BodyState>();
  state->owner = &body;
  body.state_ = state.get();
  bodies.push_back(std::move(state));
  structureDirty = true;
}

void PhysicsWorld::Impl::Unregister(Rigidbody& body) {
  BodyState* b = body.state_;
  if (!b) return;
  ReleaseBody(*b);
  for (auto& c : colliders)
    if (c->attached == &body) {
      // The colliders stay registered when their body goes; they only lose the link to it, and
      // structureDirty marks the change.
      c->attached = nullptr;
      c->wanted = false;
    }
  structureDirty = true;
  body.state_ = nullptr;
  std::erase_if(bodies, [&](const auto& p) { return p.get() == b; });
}

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), impl_(std::make_unique<Impl>(scene.engine())) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  if (dt <= 0 || w.stepping) return;  // a handler stepping the world again is ignored
  // The flag stays up through Dispatch, so a Step call made from there returns at once.
  w.stepping = true;
  w.Sync();
  w.RunSubSteps(dt);
  w.WriteBack();
  w.Dispatch();
  w.stepping = false;
}

Vector3 PhysicsWorld::gravity() const {
  return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(Vector3 g) {
  impl_->world.setGravity(ToBt(g));
  // Each Bullet body stores its own gravity, and the world's setter passes over sleeping ones, so
  // those that use gravity are set here too.
  for (auto& b : impl_->bodies)
    if (b->body && b->useGravity) b->body->setGravity(ToBt(g));
}

int PhysicsWorld::BulletObjectCount() const {
  return impl_->BulletObjectCount();
}

float PhysicsWorld::subStep() const {
  return impl_->subStep;
}

void PhysicsWorld::SetSubStep(float seconds) {
  // Zero and negative lengths are ignored and the previous sub-step stays.
  if (seconds > 0) impl_->subStep = seconds;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask,
                           bool hitTriggers) {
  return impl_->Raycast(ray, maxDistance, hit, layerMask, hitTriggers);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Layers wrap into 0 to 31, so 33 means layer 1; this keeps both the row index and the shift in
  // range.
  layerA &= 31;
  layerB &= 31;
  auto set = [&](int a, int b) {
    if (ignore)
      impl_->ignoreLayers[a] |= 1u << b;
    else
      impl_->ignoreLayers[a] &= ~(1u << b);
  };
  set(layerA, layerB);
  set(layerB, layerA);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return impl_->ignoreLayers[layerA & 31] >> (layerB & 31) & 1u;
}

}  // namespace swish
