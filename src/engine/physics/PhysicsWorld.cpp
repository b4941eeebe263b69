#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace swish {

namespace {

btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// What a Bullet object's user pointer points at.
enum ObjectKind { kColliderObject = 1, kBodyObject = 2 };

// Static colliders never pair with each other; everything else pairs with all.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kMovingGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

// Unity-style combination of the two surfaces of a contact.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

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

}  // namespace

struct ColliderState {
  Collider* owner = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  // The collider's own Bullet object: used when it is static, or a trigger that
  // follows a body made of solid colliders.
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;
  Rigidbody* attached = nullptr;
  Transform* parent = nullptr;
  btTransform offset = btTransform::getIdentity();  // pose in the attached body's frame
  // As last applied, to notice what game code changed.
  bool wanted = false;
  bool trigger = false;
  bool shapeFailed = false;
  std::array<float, 4> params{};
  Vector3 center{0};
  Vector3 scale{1};
  PhysicsMaterial material;
  uint64_t version = UINT64_MAX;
};

struct BodyState {
  Rigidbody* owner = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  // Child index of the body's shape -> collider.
  std::vector<ColliderState*> parts;
  std::vector<ColliderState*> followers;
  bool dirty = true;
  bool kinematic = false;
  bool useGravity = true;
  float mass = 0;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
  btVector3 linearFactor{1, 1, 1};
  btVector3 angularFactor{1, 1, 1};
  btVector3 preStepVelocity{0, 0, 0};
  uint64_t version = UINT64_MAX;
  bool warnedMesh = false;
};

struct PhysicsWorld::Impl : btOverlapFilterCallback {
  enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };
  struct Pair {
    ColliderState* a;
    ColliderState* b;
    bool trigger;
    uint32_t seen;
  };
  struct Event {
    EventKind kind;
    Collider* a;
    Collider* b;
    Handle<GameObject> objectA;
    Handle<GameObject> objectB;
    Collision collision;  // as seen by a
  };

  explicit Impl(Engine& engine) : engine(engine) {
    // Links the pool for Bullet's memory into every program with a world.
    static_cast<void>(bullet_memory::HeapAllocations());
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static colliders only move when game code moves them, and then their
    // boxes are refreshed at once.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(this);
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    colliders.reserve(64);
    bodies.reserve(16);
    pairs.reserve(64);
    events.reserve(32);
  }

  ~Impl() override {
    for (auto& b : bodies) ReleaseBody(*b);
    for (auto& c : colliders) {
      RemoveOwnObject(*c);
      c->owner->state_ = nullptr;
    }
    for (auto& b : bodies) b->owner->state_ = nullptr;
  }

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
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
    if (!g0 || !g1) return true;
    Rigidbody* r0 = BodyOf(o0);
    if (r0 && r0 == BodyOf(o1)) return false;  // a body's triggers and its own shape
    return !(ignoreLayers[g0->layer()] >> g1->layer() & 1u);
  }

  static Rigidbody* BodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject)
      return static_cast<BodyState*>(o->getUserPointer())->owner;
    if (o->getUserIndex() == kColliderObject)
      return static_cast<ColliderState*>(o->getUserPointer())->attached;
    return nullptr;
  }

  static const GameObject* OwnerObject(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject)
      return &static_cast<BodyState*>(o->getUserPointer())->owner->gameObject();
    if (o->getUserIndex() == kColliderObject)
      return &static_cast<ColliderState*>(o->getUserPointer())->owner->gameObject();
    return nullptr;
  }

  // The collider behind a Bullet object and a compound child index.
  static ColliderState* Resolve(const btCollisionObject* o, int child) {
    if (o->getUserIndex() == kColliderObject)
      return static_cast<ColliderState*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<BodyState*>(o->getUserPointer());
    if (b->parts.empty()) return nullptr;
    if (b->parts.size() == 1 || child < 0 || static_cast<size_t>(child) >= b->parts.size())
      return b->parts[0];
    return b->parts[static_cast<size_t>(child)];
  }

  static bool IsDynamic(const ColliderState& c) {
    return c.attached && c.attached->state_ && !c.attached->state_->kinematic;
  }

  // --- Keeping Bullet in step with the scene -------------------------------

  void Sync() {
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
      SyncCollider(*c, facts);
    }
    for (auto& b : bodies) SyncBody(*b);
  }

  // What the colliders of one object share in a sync.
  struct ObjectFacts {
    ObjectFacts() = default;
    explicit ObjectFacts(const GameObject& go)
        : object(&go),
          live(go.activeInHierarchy() && !go.destroyPending()),
          version(go.transform().HierarchyVersion()) {}
    // The scale only changes with the hierarchy's version; read when needed.
    Vector3 Scale() {
      if (!scaleRead) {
        scale = object->transform().lossyScale();
        scaleRead = true;
      }
      return scale;
    }
    const GameObject* object = nullptr;
    bool live = false;
    uint64_t version = 0;
    bool scaleRead = false;
    Vector3 scale{1};
  };

  static Rigidbody* FindBody(const Collider& c) {
    for (const Transform* t = &c.gameObject().transform(); t; t = t->parent())
      if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->state_) return rb;
    return nullptr;
  }

  void Reattach(ColliderState& c) {
    c.parent = c.owner->gameObject().transform().parent();
    Rigidbody* rb = FindBody(*c.owner);
    if (rb == c.attached) return;
    if (c.attached) ReleaseBody(*c.attached->state_);
    RemoveOwnObject(c);
    c.attached = rb;
    c.version = UINT64_MAX;
    if (rb) rb->state_->dirty = true;
  }

  void RemoveOwnObject(ColliderState& c) {
    if (c.object && c.objectInWorld) world.removeCollisionObject(c.object.get());
    c.objectInWorld = false;
  }

  void DropPairs(ColliderState& c) {
    std::erase_if(pairs, [&](const Pair& p) { return p.a == &c || p.b == &c; });
  }

  // Takes the collider's shape out of its body before the shape changes.
  void ReleaseBodyOf(ColliderState& c) {
    if (!c.attached) return;
    BodyState& b = *c.attached->state_;
    if (std::find(b.parts.begin(), b.parts.end(), &c) != b.parts.end()) ReleaseBody(b);
    b.dirty = true;
  }

  // Nothing of the collider changed since the last sync: the usual case, so
  // it is told apart before anything else.
  static bool Unchanged(const ColliderState& c, const ObjectFacts& facts) {
    const Collider& col = *c.owner;
    return c.wanted && facts.live && col.enabled() && facts.version == c.version && c.shape &&
           (c.attached || c.objectInWorld) && col.isTrigger == c.trigger &&
           col.center == c.center && col.material == c.material &&
           col.gameObject().transform().parent() == c.parent && col.ShapeParams() == c.params;
  }

  void SyncCollider(ColliderState& c, ObjectFacts& facts) {
    if (Unchanged(c, facts)) return;
    Collider& col = *c.owner;
    GameObject& go = col.gameObject();
    Transform& t = go.transform();
    if (t.parent() != c.parent) Reattach(c);
    bool want = col.enabled() && facts.live;
    if (!want) {
      if (c.wanted) {
        c.wanted = false;
        RemoveOwnObject(c);
        ReleaseBodyOf(c);
        DropPairs(c);
      }
      return;
    }
    uint64_t version = facts.version;
    bool moved = version != c.version;
    Vector3 scale = moved ? facts.Scale() : c.scale;
    std::array<float, 4> params = col.ShapeParams();
    bool resized = params != c.params || col.center != c.center || scale != c.scale;
    if (resized || (!c.shape && !c.shapeFailed)) {
      ReleaseBodyOf(c);
      RemoveOwnObject(c);
      c.shape.reset();
      c.shape.reset(col.BuildShape(scale));
      c.shapeFailed = !c.shape;
      c.params = params;
      c.center = col.center;
      c.scale = scale;
      if (c.object) c.object->setCollisionShape(c.shape.get());
      resized = true;
    }
    bool entering = !c.wanted;
    c.wanted = true;
    if (!c.shape) return;
    bool retyped = col.isTrigger != c.trigger;
    c.trigger = col.isTrigger;
    c.version = version;
    bool retuned = !(col.material == c.material);
    c.material = col.material;
    if (c.attached) {
      BodyState& b = *c.attached->state_;
      if (entering || retyped || resized) {
        b.dirty = true;
      } else if (moved && &go != &c.attached->gameObject()) {
        btTransform offset =
            TransformPose(c.attached->gameObject().transform()).inverse() * ColliderPose(col);
        if (!NearlyEqual(offset, c.offset)) b.dirty = true;
      }
      return;
    }
    if (!c.object) {
      c.object = std::make_unique<btCollisionObject>();
      c.object->setCollisionShape(c.shape.get());
      c.object->setUserIndex(kColliderObject);
      c.object->setUserPointer(&c);
    }
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    if (retyped && c.objectInWorld) {
      // Bullet filtered this object's pairs by its kind when they began.
      RemoveOwnObject(c);
      DropPairs(c);
    }
    if (retuned || entering || !c.objectInWorld) {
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

  void ReleaseBody(BodyState& b) {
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

  void SyncBody(BodyState& b) {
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

  void Rebuild(BodyState& b) {
    ReleaseBody(b);
    b.dirty = false;
    Rigidbody& rb = *b.owner;
    b.kinematic = rb.isKinematic;
    std::vector<ColliderState*> triggers;
    for (auto& c : colliders) {
      if (c->attached != &rb || !c->wanted || !c->shape) continue;
      if (!b.kinematic && !c->owner->SupportsDynamic()) {
        if (!b.warnedMesh)
          engine.log().Error("a MeshCollider on \"" + c->owner->gameObject().name() +
                             "\" cannot move with a dynamic Rigidbody; left out");
        b.warnedMesh = true;
        continue;
      }
      (c->trigger ? triggers : b.parts).push_back(c.get());
    }
    bool triggerBody = b.parts.empty() && !triggers.empty();
    if (triggerBody)
      b.parts.swap(triggers);
    else
      b.followers.swap(triggers);

    btTransform pose = TransformPose(rb.gameObject().transform());
    btTransform inverse = pose.inverse();
    for (ColliderState* c : b.parts) c->offset = inverse * ColliderPose(*c->owner);
    for (ColliderState* c : b.followers) c->offset = inverse * ColliderPose(*c->owner);

    btCollisionShape* shape = &b.empty;
    if (b.parts.size() == 1 && IsIdentity(b.parts[0]->offset)) {
      shape = b.parts[0]->shape.get();
    } else if (!b.parts.empty()) {
      b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
      for (ColliderState* c : b.parts) b.compound->addChildShape(c->offset, c->shape.get());
      shape = b.compound.get();
    }
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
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
      b.body->setLinearVelocity(ToBt(rb.velocity_));
      b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    for (ColliderState* c : b.followers) {
      if (!c->object) {
        c->object = std::make_unique<btCollisionObject>();
        c->object->setUserIndex(kColliderObject);
        c->object->setUserPointer(c);
      }
      c->object->setCollisionShape(c->shape.get());
      c->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
      c->object->setActivationState(DISABLE_DEACTIVATION);
      c->object->setWorldTransform(pose * c->offset);
      world.addCollisionObject(c->object.get(), kMovingGroup, kAllGroups);
      c->objectInWorld = true;
    }
    b.version = rb.gameObject().transform().HierarchyVersion();
  }

  void ApplyProperties(BodyState& b, bool force) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    if (!b.kinematic && (force || rb.mass != b.mass)) {
      b.mass = rb.mass;
      float m = std::max(rb.mass, 1e-4f);
      btVector3 inertia(0, 0, 0);
      if (b.parts.empty())
        inertia = btVector3(1, 1, 1) * (0.1f * m);
      else
        body.getCollisionShape()->calculateLocalInertia(m, inertia);
      body.setMassProps(m, inertia);
      body.updateInertiaTensor();
    }
    if (force || rb.constraints != b.constraints) {
      b.constraints = rb.constraints;
      auto free = [&](RigidbodyConstraints f) { return Has(rb.constraints, f) ? 0.0f : 1.0f; };
      b.linearFactor = btVector3(free(RigidbodyConstraints::FreezePositionX),
                                 free(RigidbodyConstraints::FreezePositionY),
                                 free(RigidbodyConstraints::FreezePositionZ));
      b.angularFactor = btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                  free(RigidbodyConstraints::FreezeRotationY),
                                  free(RigidbodyConstraints::FreezeRotationZ));
      body.setLinearFactor(b.linearFactor);
      body.setAngularFactor(b.angularFactor);
    }
    if (force || rb.useGravity != b.useGravity) {
      b.useGravity = rb.useGravity;
      if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
      } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
      }
    }
    if (force || rb.collisionDetectionMode != b.detection) {
      b.detection = rb.collisionDetectionMode;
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
  }

  void Teleport(BodyState& b) {
    if (!b.body) return;
    btTransform pose = TransformPose(b.owner->gameObject().transform());
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(b.body.get());
    MoveFollowers(b);
  }

  static void MoveFollowers(BodyState& b) {
    for (ColliderState* f : b.followers)
      f->object->setWorldTransform(b.body->getWorldTransform() * f->offset);
  }

  // --- The step ------------------------------------------------------------

  void PrepareSubStep(float h) {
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
      if (rb.pendingForce_ != Vector3(0)) b.body->applyCentralForce(ToBt(rb.pendingForce_));
    }
  }

  void FinishSubStep() {
    for (auto& b : bodies)
      if (b->body && !b->kinematic) MoveFollowers(*b);
  }

  Pair* FindPair(const ColliderState* a, const ColliderState* b) {
    for (Pair& p : pairs)
      if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return &p;
    return nullptr;
  }

  void CollectPairs() {
    ++stamp;
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        ColliderState* a = Resolve(m->getBody0(), pt.m_index0);
        ColliderState* b = Resolve(m->getBody1(), pt.m_index1);
        if (!a || !b || a == b) continue;
        if (Pair* p = FindPair(a, b)) {
          p->seen = stamp;
          continue;
        }
        if (pt.getDistance() > 0) continue;
        bool trigger = a->trigger || b->trigger;
        if (!trigger && !IsDynamic(*a) && !IsDynamic(*b)) continue;
        pairs.push_back({a, b, trigger, stamp});
        QueueEnter(*m, *a, *b, trigger);
      }
    }
    for (size_t i = 0; i < pairs.size();) {
      if (pairs[i].seen == stamp) {
        ++i;
        continue;
      }
      if (pairs[i].trigger) QueueEvent(EventKind::TriggerExit, *pairs[i].a, *pairs[i].b);
      pairs.erase(pairs.begin() + static_cast<long>(i));
    }
  }

  Event& QueueEvent(EventKind kind, ColliderState& a, ColliderState& b) {
    Event& e = events.emplace_back();
    e.kind = kind;
    e.a = a.owner;
    e.b = b.owner;
    e.objectA = a.owner->gameObject().handle();
    e.objectB = b.owner->gameObject().handle();
    return e;
  }

  static btVector3 PreStepVelocity(const ColliderState& c) {
    if (!IsDynamic(c)) return btVector3(0, 0, 0);
    return c.attached->state_->preStepVelocity;
  }

  void QueueEnter(const btPersistentManifold& m, ColliderState& a, ColliderState& b, bool trigger) {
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

  void WriteBack() {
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

  // --- Events --------------------------------------------------------------

  void Dispatch() {
    for (size_t i = 0; i < events.size(); ++i) {
      Event& e = events[i];
      Deliver(e, e.a, e.objectA, e.b, e.objectB, e.collision);
      if (e.kind == EventKind::CollisionEnter) {
        Collision flipped = e.collision;
        flipped.relativeVelocity = -flipped.relativeVelocity;
        for (int k = 0; k < flipped.contactCount; ++k)
          flipped.contacts[static_cast<size_t>(k)].normal =
              -flipped.contacts[static_cast<size_t>(k)].normal;
        Deliver(e, e.b, e.objectB, e.a, e.objectA, flipped);
      } else {
        Deliver(e, e.b, e.objectB, e.a, e.objectA, e.collision);
      }
    }
    events.clear();
  }

  static bool Alive(const GameObject& o) { return !o.destroyPending() && o.activeInHierarchy(); }

  void Deliver(const Event& e, Collider* self, const Handle<GameObject>& selfObject,
               Collider* other, const Handle<GameObject>& otherObject, Collision& collision) {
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

  static void DeliverTo(GameObject& o, EventKind kind, Collider& other,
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

  // --- Ray casts ---------------------------------------------------------

  struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (!hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
        return false;
      return ClosestRayResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      ColliderState* c = Resolve(r.m_collisionObject, child);
      if (!c || !(static_cast<unsigned>(layerMask) >> c->owner->gameObject().layer() & 1u))
        return m_closestHitFraction;
      collider = c->owner;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }

    int layerMask;
    bool hitTriggers;
    Collider* collider = nullptr;
  };

  Engine& engine;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<ColliderState>> colliders;
  std::vector<std::unique_ptr<BodyState>> bodies;
  std::vector<Pair> pairs;
  std::vector<Event> events;
  uint32_t stamp = 0;
  uint32_t ignoreLayers[32] = {};
  bool structureDirty = false;
  bool stepping = false;
  float subStep = 1.0f / 120.0f;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), impl_(std::make_unique<Impl>(scene.engine())) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  if (dt <= 0 || w.stepping) return;  // a handler stepping the world again is ignored
  w.stepping = true;
  w.Sync();
  int n = std::max(1, static_cast<int>(std::ceil(dt / w.subStep - 1e-3f)));
  float h = dt / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    w.PrepareSubStep(h);
    w.world.stepSimulation(h, 0, h);
    w.FinishSubStep();
    w.CollectPairs();
  }
  w.WriteBack();
  for (auto& b : w.bodies) b->owner->pendingForce_ = Vector3(0);
  w.Dispatch();
  w.stepping = false;
}

Vector3 PhysicsWorld::gravity() const {
  return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(Vector3 g) {
  impl_->world.setGravity(ToBt(g));
  for (auto& b : impl_->bodies)
    if (b->body && b->useGravity) b->body->setGravity(ToBt(g));
}

float PhysicsWorld::subStep() const {
  return impl_->subStep;
}

void PhysicsWorld::SetSubStep(float seconds) {
  if (seconds > 0) impl_->subStep = seconds;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask,
                           bool hitTriggers) {
  Impl& w = *impl_;
  w.Sync();
  float length = glm::length(ray.direction);
  if (length <= 0 || !(maxDistance > 0)) return false;
  Vector3 dir = ray.direction / length;
  float distance = std::min(maxDistance, 1e6f);
  btVector3 from = ToBt(ray.origin);
  btVector3 to = ToBt(ray.origin + dir * distance);
  Impl::RayCallback cb(from, to, layerMask, hitTriggers);
  w.world.rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.collider) return false;
  hit.collider = cb.collider;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
  hit.distance = cb.m_closestHitFraction * distance;
  return true;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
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

int PhysicsWorld::BodyCount() const {
  return impl_->world.getNumCollisionObjects();
}

void PhysicsWorld::Register(Collider& collider) {
  if (collider.state_) return;
  auto state = std::make_unique<ColliderState>();
  state->owner = &collider;
  collider.state_ = state.get();
  impl_->colliders.push_back(std::move(state));
  impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
  ColliderState* c = collider.state_;
  if (!c) return;
  Impl& w = *impl_;
  w.RemoveOwnObject(*c);
  w.ReleaseBodyOf(*c);
  w.DropPairs(*c);
  for (auto& b : w.bodies) std::erase(b->followers, c);
  collider.state_ = nullptr;
  std::erase_if(w.colliders, [&](const auto& p) { return p.get() == c; });
}

void PhysicsWorld::Register(Rigidbody& body) {
  if (body.state_) return;
  auto state = std::make_unique<BodyState>();
  state->owner = &body;
  body.state_ = state.get();
  impl_->bodies.push_back(std::move(state));
  impl_->structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  BodyState* b = body.state_;
  if (!b) return;
  Impl& w = *impl_;
  w.ReleaseBody(*b);
  for (auto& c : w.colliders)
    if (c->attached == &body) {
      c->attached = nullptr;
      c->wanted = false;
    }
  w.structureDirty = true;
  body.state_ = nullptr;
  std::erase_if(w.bodies, [&](const auto& p) { return p.get() == b; });
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& body) const {
  const BodyState* b = body.state_;
  if (b && b->body && !b->kinematic) return FromBt(b->body->getLinearVelocity());
  return body.velocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& body, Vector3 v) {
  BodyState* b = body.state_;
  if (b && b->body && !b->kinematic) b->body->setLinearVelocity(ToBt(v));
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& body) const {
  const BodyState* b = body.state_;
  if (b && b->body && !b->kinematic) return FromBt(b->body->getAngularVelocity());
  return body.angularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& body, Vector3 w) {
  BodyState* b = body.state_;
  if (b && b->body && !b->kinematic) b->body->setAngularVelocity(ToBt(w));
}

}  // namespace swish
