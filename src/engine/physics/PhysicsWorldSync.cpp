// Step 1, also run before every ray cast: Bullet is brought up to date with
// what game code did to colliders and bodies since the last step. The usual
// collider has not changed at all, so that case is told apart first; a body
// whose set of colliders changed is built again whole.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace swish {

namespace {

bool NearlyEqual(const btTransform& a, const btTransform& b) {
  const float eps = 1e-5f;
  if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::fabs(std::fabs(qa.dot(qb)) - 1) < eps;
}

bool IsIdentity(const btTransform& t) {
  return NearlyEqual(t, btTransform::getIdentity());
}

btTransform TransformPose(const Transform& t) {
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// The collider's shape centre and rotation in world space.
btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.gameObject().transform();
  Vector3 p = c.center == Vector3(0) ? t.position() : t.TransformPoint(c.center);
  return btTransform(ToBt(t.rotation()), ToBt(p));
}

// The collider's own Bullet object, made when first needed.
btCollisionObject& OwnObject(ColliderState& c) {
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserIndex(kColliderObject);
    c.object->setUserPointer(&c);
  }
  return *c.object;
}

}  // namespace

// Nothing of the collider changed since the last sync: the usual case, told
// apart before anything else (and inline: it runs for every collider).
inline bool PhysicsWorld::Impl::Unchanged(const ColliderState& c, const ObjectFacts& facts) {
  const Collider& col = *c.owner;
  return c.wanted && facts.live && col.enabled() && facts.version == c.version && c.shape &&
         (c.attached || c.objectInWorld) && col.isTrigger == c.trigger && col.center == c.center &&
         col.material == c.material && col.gameObject().transform().parent() == c.parent &&
         col.ShapeParams() == c.params;
}

void PhysicsWorld::Impl::Sync() {
  if (structureDirty) {
    structureDirty = false;
    for (auto& c : colliders) Reattach(*c);
  }
  // An object's colliders sit side by side (the rim has 32): what they share
  // is read once.
  ObjectFacts facts;
  for (auto& c : colliders) {
    const GameObject& go = c->owner->gameObject();
    if (&go != facts.object) facts = ObjectFacts(go);
    if (!Unchanged(*c, facts)) SyncCollider(*c, facts);
  }
  for (auto& b : bodies) SyncBody(*b);
}

// --- Colliders -------------------------------------------------------------

// The Rigidbody in the world on the collider's object or its nearest ancestor.
Rigidbody* PhysicsWorld::Impl::FindBody(const Collider& c) {
  for (const Transform* t = &c.gameObject().transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->state_) return rb;
  return nullptr;
}

void PhysicsWorld::Impl::Reattach(ColliderState& c) {
  c.parent = c.owner->gameObject().transform().parent();
  Rigidbody* rb = FindBody(*c.owner);
  if (rb == c.attached) return;
  if (c.attached) ReleaseBody(*c.attached->state_);
  RemoveOwnObject(c);
  c.attached = rb;
  c.version = UINT64_MAX;
  if (rb) rb->state_->dirty = true;
}

void PhysicsWorld::Impl::RemoveOwnObject(ColliderState& c) {
  if (c.object && c.objectInWorld) world.removeCollisionObject(c.object.get());
  c.objectInWorld = false;
}

void PhysicsWorld::Impl::DropPairs(ColliderState& c) {
  std::erase_if(pairs, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

// Takes the collider's shape out of its body before the shape changes.
void PhysicsWorld::Impl::ReleaseBodyOf(ColliderState& c) {
  if (!c.attached) return;
  BodyState& b = *c.attached->state_;
  if (std::find(b.parts.begin(), b.parts.end(), &c) != b.parts.end()) ReleaseBody(b);
  b.dirty = true;
}

void PhysicsWorld::Impl::SyncCollider(ColliderState& c, ObjectFacts& facts) {
  const Collider& col = *c.owner;
  if (col.gameObject().transform().parent() != c.parent) Reattach(c);
  if (!col.enabled() || !facts.live) {
    if (c.wanted) Leave(c);
    return;
  }
  const bool moved = facts.version != c.version;
  const bool resized = RefreshShape(c, facts, moved);
  const bool entering = !c.wanted;
  c.wanted = true;
  if (!c.shape) return;
  const bool retyped = col.isTrigger != c.trigger;
  const bool retuned = !(col.material == c.material);
  c.trigger = col.isTrigger;
  c.version = facts.version;
  c.material = col.material;
  if (c.attached)
    MarkBodyIfReshaped(c, entering || retyped || resized, moved);
  else
    SyncStaticObject(c, retyped, retuned || entering, moved);
}

// Disabled or hidden: out of the world, its pairs ended without an exit.
void PhysicsWorld::Impl::Leave(ColliderState& c) {
  c.wanted = false;
  RemoveOwnObject(c);
  ReleaseBodyOf(c);
  DropPairs(c);
}

// Builds the shape again when the fields that size it or the object's scale
// changed, or when there is none yet; true when it did.
bool PhysicsWorld::Impl::RefreshShape(ColliderState& c, ObjectFacts& facts, bool moved) {
  Collider& col = *c.owner;
  const Vector3 scale = moved ? facts.Scale() : c.scale;
  const std::array<float, 4> params = col.ShapeParams();
  const bool resized = params != c.params || col.center != c.center || scale != c.scale;
  if (!resized && (c.shape || c.shapeFailed)) return false;
  ReleaseBodyOf(c);
  RemoveOwnObject(c);
  c.shape.reset();
  c.shape.reset(col.BuildShape(scale));
  c.shapeFailed = !c.shape;
  c.params = params;
  c.center = col.center;
  c.scale = scale;
  if (c.object) c.object->setCollisionShape(c.shape.get());
  return true;
}

// A collider of a body is part of the body's shape: the body is built again
// when the collider enters, changes kind or size, or moves against the body.
void PhysicsWorld::Impl::MarkBodyIfReshaped(ColliderState& c, bool reshaped, bool moved) {
  BodyState& b = *c.attached->state_;
  const GameObject& bodyObject = c.attached->gameObject();
  if (reshaped) {
    b.dirty = true;
  } else if (moved && &c.owner->gameObject() != &bodyObject) {
    const btTransform offset =
        TransformPose(bodyObject.transform()).inverse() * ColliderPose(*c.owner);
    if (!NearlyEqual(offset, c.offset)) b.dirty = true;
  }
}

void PhysicsWorld::Impl::SyncStaticObject(ColliderState& c, bool retyped, bool retune, bool moved) {
  const Collider& col = *c.owner;
  if (!c.object) OwnObject(c).setCollisionShape(c.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  if (retyped && c.objectInWorld) {
    // Bullet filtered this object's pairs by its kind when they began.
    RemoveOwnObject(c);
    DropPairs(c);
  }
  if (retune || !c.objectInWorld) {
    c.object->setFriction(col.material.friction);
    c.object->setRestitution(col.material.bounciness);
  }
  if (!c.objectInWorld) {
    c.object->setWorldTransform(ColliderPose(col));
    c.object->setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(c.object.get(), kStaticGroup, kAllGroups ^ kStaticGroup);
    c.objectInWorld = true;
  } else if (moved) {
    c.object->setWorldTransform(ColliderPose(col));
    world.updateSingleAabb(c.object.get());
  }
}

// --- Bodies ----------------------------------------------------------------

void PhysicsWorld::Impl::ReleaseBody(BodyState& b) {
  if (b.body) {
    b.owner->velocity_ = FromBt(b.body->getLinearVelocity());
    b.owner->angularVelocity_ = FromBt(b.body->getAngularVelocity());
    world.removeRigidBody(b.body.get());
    b.body.reset();
  }
  b.compound.reset();
  for (ColliderState* f : b.followers) RemoveOwnObject(*f);
  b.parts.clear();
  b.followers.clear();
  b.dirty = true;
}

void PhysicsWorld::Impl::SyncBody(BodyState& b) {
  Rigidbody& rb = *b.owner;
  GameObject& go = rb.gameObject();
  if (!go.activeInHierarchy() || go.destroyPending()) {
    if (b.body) ReleaseBody(b);
    return;
  }
  if (rb.isKinematic != b.kinematic) b.dirty = true;
  if (b.dirty) {
    Rebuild(b);
  } else {
    ApplyProperties(b, false);
    uint64_t version = go.transform().HierarchyVersion();
    if (version != b.version) {
      b.version = version;
      Teleport(b);
    }
  }
  if (!b.parts.empty()) {
    const PhysicsMaterial& m = b.parts[0]->owner->material;
    b.body->setFriction(m.friction);
    b.body->setRestitution(m.bounciness);
  }
}

void PhysicsWorld::Impl::Rebuild(BodyState& b) {
  ReleaseBody(b);
  b.dirty = false;
  b.kinematic = b.owner->isKinematic;
  const bool triggerBody = GatherParts(b);
  const btTransform pose = TransformPose(b.owner->gameObject().transform());
  const btTransform inverse = pose.inverse();
  for (ColliderState* c : b.parts) c->offset = inverse * ColliderPose(*c->owner);
  for (ColliderState* c : b.followers) c->offset = inverse * ColliderPose(*c->owner);
  MakeBody(b, pose, triggerBody);
  AddFollowers(b, pose);
  b.version = b.owner->gameObject().transform().HierarchyVersion();
}

// Sorts the body's colliders into the parts of its shape and the triggers
// that follow it (a body of triggers only is itself a trigger); true for such
// a trigger body.
bool PhysicsWorld::Impl::GatherParts(BodyState& b) {
  // Triggers go to the followers first; both lists keep their room between
  // rebuilds, so a ball turning trigger and back allocates nothing.
  for (auto& c : colliders) {
    if (c->attached != b.owner || !c->wanted || !c->shape) continue;
    if (!b.kinematic && !c->owner->SupportsDynamic()) {
      if (!b.warnedMesh)
        engine.log().Error("a MeshCollider on \"" + c->owner->gameObject().name() +
                           "\" cannot move with a dynamic Rigidbody; left out");
      b.warnedMesh = true;
      continue;
    }
    (c->trigger ? b.followers : b.parts).push_back(c.get());
  }
  const bool triggerBody = b.parts.empty() && !b.followers.empty();
  if (triggerBody) b.parts.swap(b.followers);
  return triggerBody;
}

// One part at the body's own pose is used as it is; several make a compound.
btCollisionShape* PhysicsWorld::Impl::BodyShape(BodyState& b) {
  if (b.parts.empty()) return &b.empty;
  if (b.parts.size() == 1 && IsIdentity(b.parts[0]->offset)) return b.parts[0]->shape.get();
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
  for (ColliderState* c : b.parts) b.compound->addChildShape(c->offset, c->shape.get());
  return b.compound.get();
}

void PhysicsWorld::Impl::MakeBody(BodyState& b, const btTransform& pose, bool triggerBody) {
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, BodyShape(b));
  info.m_startWorldTransform = pose;
  b.body.reset(new btRigidBody(info));
  b.body->setUserIndex(kBodyObject);
  b.body->setUserPointer(&b);
  int flags = 0;
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (triggerBody) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.body->setCollisionFlags(flags);
  b.body->setActivationState(DISABLE_DEACTIVATION);
  world.addRigidBody(b.body.get(), kMovingGroup, kAllGroups);
  ApplyProperties(b, true);
  if (!b.kinematic) {
    b.body->setLinearVelocity(ToBt(b.owner->velocity_));
    b.body->setAngularVelocity(ToBt(b.owner->angularVelocity_));
  }
}

// Triggers riding on a body of solid colliders keep objects of their own,
// moved with the body after every sub-step.
void PhysicsWorld::Impl::AddFollowers(BodyState& b, const btTransform& pose) {
  for (ColliderState* c : b.followers) {
    btCollisionObject& object = OwnObject(*c);
    object.setCollisionShape(c->shape.get());
    object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object.setActivationState(DISABLE_DEACTIVATION);
    object.setWorldTransform(pose * c->offset);
    world.addCollisionObject(&object, kMovingGroup, kAllGroups);
    c->objectInWorld = true;
  }
}

// The Rigidbody's fields that changed (all of them when `force`) passed to
// Bullet.
void PhysicsWorld::Impl::ApplyProperties(BodyState& b, bool force) {
  const Rigidbody& rb = *b.owner;
  if (!b.kinematic && (force || rb.mass != b.mass)) ApplyMass(b);
  if (force || rb.constraints != b.constraints) ApplyConstraints(b);
  if (force || rb.useGravity != b.useGravity) ApplyGravity(b);
  if (force || rb.collisionDetectionMode != b.detection) ApplyDetection(b);
}

void PhysicsWorld::Impl::ApplyMass(BodyState& b) {
  btRigidBody& body = *b.body;
  b.mass = b.owner->mass;
  const float m = std::max(b.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (b.parts.empty())
    inertia = btVector3(1, 1, 1) * (0.1f * m);
  else
    body.getCollisionShape()->calculateLocalInertia(m, inertia);
  body.setMassProps(m, inertia);
  body.updateInertiaTensor();
}

void PhysicsWorld::Impl::ApplyConstraints(BodyState& b) {
  b.constraints = b.owner->constraints;
  auto free = [&](RigidbodyConstraints f) { return Has(b.constraints, f) ? 0.0f : 1.0f; };
  b.linearFactor = btVector3(free(RigidbodyConstraints::FreezePositionX),
                             free(RigidbodyConstraints::FreezePositionY),
                             free(RigidbodyConstraints::FreezePositionZ));
  b.angularFactor = btVector3(free(RigidbodyConstraints::FreezeRotationX),
                              free(RigidbodyConstraints::FreezeRotationY),
                              free(RigidbodyConstraints::FreezeRotationZ));
  b.body->setLinearFactor(b.linearFactor);
  b.body->setAngularFactor(b.angularFactor);
}

void PhysicsWorld::Impl::ApplyGravity(BodyState& b) {
  btRigidBody& body = *b.body;
  b.useGravity = b.owner->useGravity;
  if (b.useGravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world.getGravity());
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::Impl::ApplyDetection(BodyState& b) {
  btRigidBody& body = *b.body;
  b.detection = b.owner->collisionDetectionMode;
  if (b.detection == CollisionDetectionMode::Continuous) {
    btVector3 c;
    btScalar r;
    body.getCollisionShape()->getBoundingSphere(c, r);
    // Sweep once the body moves more than half its size in a sub-step; the
    // swept sphere sits just inside the ball so the solver still sees the hit.
    body.setCcdMotionThreshold(r * 0.5f);
    body.setCcdSweptSphereRadius(r * 0.9f);
  } else {
    body.setCcdMotionThreshold(0);
    body.setCcdSweptSphereRadius(0);
  }
}

// Game code set the body's Transform: the body is put there, velocity kept.
void PhysicsWorld::Impl::Teleport(BodyState& b) {
  if (!b.body) return;
  btTransform pose = TransformPose(b.owner->gameObject().transform());
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  world.updateSingleAabb(b.body.get());
  MoveFollowers(b);
}

void PhysicsWorld::Impl::MoveFollowers(BodyState& b) {
  for (ColliderState* f : b.followers)
    f->object->setWorldTransform(b.body->getWorldTransform() * f->offset);
}

}  // namespace swish
