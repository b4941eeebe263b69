// The inside of a PhysicsWorld: the Bullet world, what the world keeps for
// each collider and body, and the pairs and events of a step. Only the
// engine's physics includes this header.
//
// One file per stage of Step (PhysicsWorld.h says what each one promises):
//   1. sync                        PhysicsWorldSync.cpp
//   2. sub-steps and their pairs,  PhysicsWorldSubSteps.cpp
//   3. write-back of poses
//   4. events                      PhysicsWorldEvents.cpp
// Ray casts sync, then ask Bullet (PhysicsWorldRaycast.cpp). The world's
// set-up, its pair filter, registration and the public calls are in
// PhysicsWorld.cpp.
#pragma once

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/physics/BulletPools.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace swish {

class Engine;

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// What a Bullet object's user pointer points at (its user index says which).
enum ObjectKind { kColliderObject = 1, kBodyObject = 2 };

// Static colliders never pair with each other; everything else pairs with all.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kMovingGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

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
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool trigger = false;
    uint32_t seen = 0;  // the stamp of the last sub-step that held a point of the pair
  };
  struct Event {
    EventKind kind = EventKind::TriggerEnter;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Handle<GameObject> objectA;
    Handle<GameObject> objectB;
    Collision collision;  // as seen by a
  };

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

  struct RayCallback;

  // PhysicsWorld.cpp: set-up, teardown and the pair filter.
  explicit Impl(Engine& engine);
  ~Impl() override;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

  static Impl& Of(PhysicsWorld& world) { return *world.impl_; }

  // Colliders and bodies join when they wake and leave when destroyed.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // The Bullet objects in the world: each static collider, each body, each
  // trigger that follows a body.
  int BulletObjectCount() const { return world.getNumCollisionObjects(); }

  // What a Bullet object stands for.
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
  // The velocity of the collider's body before the last sub-step (zero unless
  // dynamic): a bounce has already changed the body's own.
  static btVector3 PreStepVelocity(const ColliderState& c) {
    if (!IsDynamic(c)) return btVector3(0, 0, 0);
    return c.attached->state_->preStepVelocity;
  }

  // 1. PhysicsWorldSync.cpp: keeping Bullet in step with the scene.
  void Sync();
  static Rigidbody* FindBody(const Collider& c);
  void Reattach(ColliderState& c);
  void RemoveOwnObject(ColliderState& c);
  void DropPairs(ColliderState& c);
  void ReleaseBodyOf(ColliderState& c);
  void ReleaseBody(BodyState& b);
  static bool Unchanged(const ColliderState& c, const ObjectFacts& facts);
  void SyncCollider(ColliderState& c, ObjectFacts& facts);
  void Leave(ColliderState& c);
  bool RefreshShape(ColliderState& c, ObjectFacts& facts, bool moved);
  static void MarkBodyIfReshaped(ColliderState& c, bool reshaped, bool moved);
  void SyncStaticObject(ColliderState& c, bool retyped, bool retune, bool moved);
  void SyncBody(BodyState& b);
  void Rebuild(BodyState& b);
  bool GatherParts(BodyState& b);
  static btCollisionShape* BodyShape(BodyState& b);
  void MakeBody(BodyState& b, const btTransform& pose, bool triggerBody);
  void AddFollowers(BodyState& b, const btTransform& pose);
  void ApplyProperties(BodyState& b, bool force);
  static void ApplyMass(BodyState& b);
  static void ApplyConstraints(BodyState& b);
  void ApplyGravity(BodyState& b);
  static void ApplyDetection(BodyState& b);
  void Teleport(BodyState& b);
  static void MoveFollowers(BodyState& b);

  // 2 and 3. PhysicsWorldSubSteps.cpp: the sub-steps, their pairs, the write-back.
  void RunSubSteps(float dt);
  void PrepareSubStep(float h);
  void FinishSubStep();
  void CollectPairs();
  void CollectManifold(const btPersistentManifold& m);
  void EndPairsNotSeen();
  Pair* FindPair(const ColliderState* a, const ColliderState* b);
  Event& QueueEvent(EventKind kind, ColliderState& a, ColliderState& b);
  void QueueEnter(const btPersistentManifold& m, ColliderState& a, ColliderState& b, bool trigger);
  void WriteBack();

  // 4. PhysicsWorldEvents.cpp: event dispatch.
  void Dispatch();
  static void Deliver(const Event& e, Collider* self, const Handle<GameObject>& selfObject,
                      Collider* other, const Handle<GameObject>& otherObject, Collision& collision);
  static void DeliverTo(GameObject& o, EventKind kind, Collider& other, const Collision& collision);

  // PhysicsWorldRaycast.cpp.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask, bool hitTriggers);

  Engine& engine;
  btDefaultCollisionConfiguration config{CollisionPools()};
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

}  // namespace swish
