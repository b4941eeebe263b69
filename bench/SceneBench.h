// What the scene benchmarks share: heap allocations counted where they reach
// the C heap, a fixed throw schedule, a count of the balls that fall through
// a rim, and a bare Bullet copy of a scene's colliders to step beside the
// engine's world on the same throws.
//
// Include it in exactly one file of a benchmark program: it stands in front of
// glibc's malloc and its kin. operator new, Bullet's aligned allocator and the
// engine's pools all end there.
#pragma once

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletPools.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Config.h"
#include "game/persistence/GameData.h"
#include "scenes/Scenes.h"

namespace swish::bench {
inline std::atomic<long> heapAllocations{0};
}  // namespace swish::bench

// glibc's own entry points, so these can stand in front of them.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) {
  swish::bench::heapAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  swish::bench::heapAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
  swish::bench::heapAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(block, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  swish::bench::heapAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  swish::bench::heapAllocations.fetch_add(1, std::memory_order_relaxed);
  *out = __libc_memalign(alignment, size);
  return *out ? 0 : ENOMEM;
}
}

namespace swish::bench {

// The game's engine with its scenes and the save store bound to a data folder
// of its own, quiet; the folder and the process-wide game state go with it.
class GameEngine {
 public:
  explicit GameEngine(const std::string& name) {
    folder_ = std::filesystem::temp_directory_path() /
              ("swish_bench_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    EngineSettings settings;
    settings.platform.dataFolder = folder_.string();
    settings.platform.deviceId = "bench";
    engine_ = std::make_unique<Engine>(settings);
    engine_->log().SetEchoToStderr(false);
    GameData::Bind(engine_->platform(), engine_->log());
    RegisterScenes(*engine_);
  }
  ~GameEngine() {
    engine_.reset();
    GameData::ResetStatics();
    Config::ResetStatics();
    std::filesystem::remove_all(folder_);
  }
  GameEngine(const GameEngine&) = delete;
  GameEngine& operator=(const GameEngine&) = delete;

  Engine& engine() { return *engine_; }
  Scene& scene() { return *engine_->activeScene(); }

  // Frames of `dt` until play runs (at most `limit`): through a scene's
  // opening banners.
  void FramesUntilPlay(float dt, int limit = 600) {
    for (int i = 0; i < limit && Config::CurGameStatusMode != GameStatusMode::Play; ++i)
      engine_->Frame(dt);
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Engine> engine_;
};

// Counts the heap allocations made by each measured step.
class AllocationCount {
 public:
  template <class Step>
  void Measure(Step&& step) {
    const long before = heapAllocations.load(std::memory_order_relaxed);
    step();
    const long made = heapAllocations.load(std::memory_order_relaxed) - before;
    total_ += made;
    framesWithAllocation_ += made > 0;
  }
  void Report(benchmark::State& state) const {
    state.counters["allocsPerFrame"] =
        static_cast<double>(total_) / static_cast<double>(state.iterations());
    state.counters["framesWithAlloc"] = static_cast<double>(framesWithAllocation_);
  }

 private:
  long total_ = 0;
  long framesWithAllocation_ = 0;
};

// Ball i is thrown again every `period` frames, `stagger` frames after ball i - 1.
struct ThrowSchedule {
  int period;
  int stagger;
  bool Due(int ball, int frame) const { return (frame + ball * stagger) % period == 0; }
};

// Counts the balls whose centre falls through the rim's plane inside the rim:
// the engine's world and its raw copy show they play the same throws by
// scoring alike.
class RimCrossings {
 public:
  RimCrossings(int balls, float innerRadius)
      : lastY_(static_cast<size_t>(balls), 0.0f), innerRadius_(innerRadius) {}

  void See(int ball, Vector3 p, Vector3 rimCentre) {
    float& last = lastY_[static_cast<size_t>(ball)];
    const float dx = p.x - rimCentre.x, dz = p.z - rimCentre.z;
    if (last >= rimCentre.y && p.y < rimCentre.y && dx * dx + dz * dz < innerRadius_ * innerRadius_)
      ++count_;
    last = p.y;
  }
  void Report(benchmark::State& state) const {
    state.counters["goalsPer1000Frames"] =
        1000.0 * static_cast<double>(count_) / static_cast<double>(state.iterations());
  }

 private:
  std::vector<float> lastY_;
  float innerRadius_;
  long count_ = 0;
};

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}

// A scene's colliders in a bare Bullet world, stepped with
// stepSimulation(dt, 4, 1/120) as the engine sub-steps: static colliders as
// static objects, each moving object as one kinematic body (a compound of its
// colliders unless it has one centred collider), and the balls as spheres.
class RawWorld {
 public:
  static constexpr float SUB_STEP = 1.0f / 120.0f;

  // The engine's drag, v / (1 + drag h) each sub-step h, as Bullet's
  // damping, v (1 - d)^h.
  static float EngineDragAsDamping(float drag) {
    return 1.0f - std::pow(1.0f / (1.0f + drag * SUB_STEP), 1.0f / SUB_STEP);
  }

  RawWorld() : world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
  }
  ~RawWorld() {
    for (auto& b : balls_) world_.removeRigidBody(b.get());
    for (auto& o : statics_) world_.removeCollisionObject(o.get());
    for (auto& k : kinematics_) world_.removeRigidBody(k.get());
  }
  RawWorld(const RawWorld&) = delete;
  RawWorld& operator=(const RawWorld&) = delete;

  // Every active object's enabled colliders: those of objects `moves` picks
  // as a kinematic body each, the rest as static objects. Dynamic bodies are
  // left out; the balls come with AddBall.
  void CopyScene(const Scene& scene, const std::function<bool(const GameObject&)>& moves) {
    for (const auto& object : scene.objects()) {
      if (!object->activeInHierarchy()) continue;
      auto* body = object->GetComponent<Rigidbody>();
      if (body && !body->isKinematic) continue;
      if (moves(*object)) {
        AddKinematic(*object);
        continue;
      }
      for (const auto& component : object->components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || !collider->enabled()) continue;
        AddStatic(*collider);
      }
    }
  }

  // A dynamic sphere with the ball's mass, drag, surface and sweep, where the
  // ball is now.
  btRigidBody& AddBall(const GameObject& ball) {
    const Rigidbody& engineBody = *ball.GetComponent<Rigidbody>();
    const SphereCollider& sphere = *ball.GetComponent<SphereCollider>();
    if (!ballShape_) ballShape_ = std::make_unique<btSphereShape>(sphere.radius);
    btVector3 inertia;
    ballShape_->calculateLocalInertia(engineBody.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(engineBody.mass, nullptr, ballShape_.get(),
                                                  inertia);
    info.m_restitution = sphere.material.bounciness;
    info.m_friction = sphere.material.friction;
    info.m_linearDamping = EngineDragAsDamping(engineBody.drag);
    info.m_angularDamping = EngineDragAsDamping(engineBody.angularDrag);
    const Transform& t = ball.transform();
    info.m_startWorldTransform = btTransform(ToBt(t.rotation()), ToBt(t.position()));
    auto& b = balls_.emplace_back(new btRigidBody(info));
    if (engineBody.collisionDetectionMode == CollisionDetectionMode::Continuous) {
      // As the engine sweeps a fast ball.
      b->setCcdMotionThreshold(sphere.radius * 0.5f);
      b->setCcdSweptSphereRadius(sphere.radius * 0.9f);
    }
    b->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(b.get());
    return *b;
  }

  static void Launch(btRigidBody& ball, Vector3 position, Quaternion rotation, Vector3 velocity) {
    ball.setWorldTransform(btTransform(ToBt(rotation), ToBt(position)));
    ball.setLinearVelocity(ToBt(velocity));
  }

  // Moves a kinematic body the way the engine moves one that game code has
  // moved: a teleport, with no speed of its own.
  static void Teleport(btRigidBody& body, const btTransform& pose) {
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
  }

  void Step(float dt) { world_.stepSimulation(dt, 4, SUB_STEP); }

  const std::vector<std::unique_ptr<btRigidBody>>& balls() const { return balls_; }
  const std::vector<std::unique_ptr<btRigidBody>>& kinematics() const { return kinematics_; }

 private:
  static btCollisionShape* NewShape(const Collider& collider, Vector3 scale) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
      const Vector3 half = box->size * scale * 0.5f;
      return new btBoxShape(btVector3(half.x, half.y, half.z));
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
      return new btSphereShape(sphere->radius * std::max({scale.x, scale.y, scale.z}));
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
      // Its height is the whole length, caps and all, along its direction.
      const Vector3 s = glm::abs(scale);
      const int axis = capsule->direction < 0 || capsule->direction > 2 ? 1 : capsule->direction;
      const float r =
          std::max(capsule->radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]), 1e-4f);
      const float straight = std::max(capsule->height * s[axis] - 2 * r, 0.0f);
      if (axis == 0) return new btCapsuleShapeX(r, straight);
      if (axis == 2) return new btCapsuleShapeZ(r, straight);
      return new btCapsuleShape(r, straight);
    }
    return nullptr;
  }

  // A kinematic body of the object's colliders at the object's pose.
  void AddKinematic(const GameObject& object) {
    std::vector<const Collider*> colliders;
    for (const auto& component : object.components())
      if (auto* c = dynamic_cast<const Collider*>(component.get()); c && c->enabled())
        colliders.push_back(c);
    if (colliders.empty()) return;
    const Transform& t = object.transform();
    btCollisionShape* shape = nullptr;
    bool triggers = true;
    for (const Collider* c : colliders) triggers &= c->isTrigger;
    if (colliders.size() == 1 && colliders[0]->center == Vector3(0)) {
      shape = NewShape(*colliders[0], t.lossyScale());
      shapes_.emplace_back(shape);
    } else {
      auto compound = std::make_unique<btCompoundShape>();
      for (const Collider* c : colliders) {
        btCollisionShape* child = NewShape(*c, Vector3(1));
        if (!child) continue;
        shapes_.emplace_back(child);
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->center)), child);
      }
      shape = compound.get();
      shapes_.push_back(std::move(compound));
    }
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    info.m_startWorldTransform = btTransform(ToBt(t.rotation()), ToBt(t.position()));
    info.m_friction = colliders[0]->material.friction;
    info.m_restitution = colliders[0]->material.bounciness;
    auto& body = kinematics_.emplace_back(new btRigidBody(info));
    int flags = body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (triggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    body->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(body.get());
  }

  void AddStatic(const Collider& collider) {
    const Transform& t = collider.gameObject().transform();
    btCollisionShape* shape = NewShape(collider, t.lossyScale());
    if (!shape) return;
    shapes_.emplace_back(shape);
    const Vector3 p = t.TransformPoint(collider.center);
    auto& o = statics_.emplace_back(new btCollisionObject());
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(p)));
    o->setFriction(collider.material.friction);
    o->setRestitution(collider.material.bounciness);
    if (collider.isTrigger)
      o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }

  btDefaultCollisionConfiguration config_{CollisionPools()};
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> kinematics_;
  std::unique_ptr<btSphereShape> ballShape_;
  std::vector<std::unique_ptr<btRigidBody>> balls_;
};

}  // namespace swish::bench
