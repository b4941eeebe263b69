// One frame of the contest court "Scene2" with five balls in flight (one from
// each station, thrown again every 110 frames, staggered) and the net
// deforming around the balls that score, against the raw Bullet step of the
// same world: the court's colliders copied into a bare btDiscreteDynamicsWorld
// and stepped with stepSimulation(1/60, 4, 1/120) on the same throws.
//
// Both report the heap allocations per frame once play is steady, counted
// where they reach the C heap: operator new, Bullet's aligned allocator and
// the engine's pools all end in malloc.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Config.h"
#include "game/core/ResourcePath.h"
#include "game/hoop/BasketballDestory.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/persistence/GameData.h"
#include "scenes/Scenes.h"
#include "scenes/court/CourtGeometry.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// glibc's own entry points, so these can stand in front of them.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);

void* malloc(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(block, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  *out = __libc_memalign(alignment, size);
  return *out ? 0 : ENOMEM;
}
}

namespace swish {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int THROW_PERIOD = 110;
constexpr int THROW_STAGGER = 22;
constexpr int WARM_UP_FRAMES = 3 * THROW_PERIOD;

// Ball i is thrown again every THROW_PERIOD frames, THROW_STAGGER frames after ball i - 1.
bool ThrowDue(int ball, int frame) {
  return (frame + ball * THROW_STAGGER) % THROW_PERIOD == 0;
}

struct Throw {
  Vector3 position;
  Quaternion rotation;
  Vector3 velocity;
};

Throw StationThrow(int station) {
  const Params& p = Config::paramList[static_cast<size_t>(station)];
  Throw t;
  t.position = {p.ballPositionX, p.ballPositionY, p.ballPositionZ};
  t.rotation = Euler(p.ballRotationX, p.ballRotationY, p.ballRotationZ);
  t.velocity = t.rotation * Vector3(p.perfectX, p.perfectY, p.perfectZ);
  return t;
}

// Counts the balls whose centre falls through the rim's plane inside the rim:
// the two worlds show they play the same throws by scoring alike.
class RimCrossings {
 public:
  void See(int ball, Vector3 p) {
    float& last = lastY_[static_cast<size_t>(ball)];
    const float dx = p.x - court::RIM_X, dz = p.z - court::RIM_Z;
    if (last >= court::RIM_Y && p.y < court::RIM_Y &&
        dx * dx + dz * dz < court::RIM_INNER_RADIUS * court::RIM_INNER_RADIUS)
      ++count_;
    last = p.y;
  }
  void Report(benchmark::State& state) const {
    state.counters["goalsPer1000Frames"] =
        1000.0 * static_cast<double>(count_) / static_cast<double>(state.iterations());
  }

 private:
  float lastY_[5] = {};
  long count_ = 0;
};

// Counts the heap allocations made by each measured step.
class AllocationCount {
 public:
  template <class Step>
  void Measure(Step&& step) {
    const long before = allocations.load(std::memory_order_relaxed);
    step();
    const long made = allocations.load(std::memory_order_relaxed) - before;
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

// The court with five thrown balls, as the contest runs it.
class Court {
 public:
  explicit Court(bool sound = true) {
    folder_ = std::filesystem::temp_directory_path() /
              ("swish_bench_scene2_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    EngineSettings settings;
    settings.platform.dataFolder = folder_.string();
    settings.platform.deviceId = "bench";
    engine_ = std::make_unique<Engine>(settings);
    engine_->log().SetEchoToStderr(false);
    GameData::Bind(engine_->platform(), engine_->log());
    RegisterScenes(*engine_);
    // A two-player turn: its 9999 s clock never ends the turn under the
    // benchmark, and with it the end sequence that clears every ball.
    Config::CurPlayMode = PlayMode::PlayerToPlayer;
    engine_->LoadSceneNow("Scene2");
    // After the scene's Config has stored its first-run defaults.
    GameData::SetBool("Sound", sound);
    // Through the ready/go banners into play, the first ball waiting.
    for (int i = 0; i < 600 && Config::CurGameStatusMode != GameStatusMode::Play; ++i)
      engine_->Frame(FRAME);
    // The ball waiting in the shooter's hand sits where the first station's
    // throws start; it is put away so that the five thrown balls are the
    // only balls, in this world and in the raw one.
    for (const auto& object : scene().objects())
      if (object->CompareTag("basketball") && object->activeInHierarchy()) object->SetActive(false);
    for (int i = 0; i < 5; ++i) {
      GameObject* ball = scene().Instantiate(ResourcePath::basketball);
      ball->GetComponent<BasketballDestory>()->curIndex = 1;
      ball->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::None;
      ball->GetComponent<Rigidbody>()->useGravity = true;
      balls_.push_back(ball);
      Relaunch(i);
    }
  }
  ~Court() {
    engine_.reset();
    GameData::ResetForTests();
    Config::ResetStatics();
    std::filesystem::remove_all(folder_);
  }

  Scene& scene() { return *engine_->activeScene(); }
  const std::vector<GameObject*>& balls() const { return balls_; }
  void CountGoals(RimCrossings& crossings) const {
    for (int i = 0; i < 5; ++i)
      crossings.See(i, balls_[static_cast<size_t>(i)]->transform().position());
  }

  void Relaunch(int i) {
    const Throw t = StationThrow(i);
    GameObject& ball = *balls_[static_cast<size_t>(i)];
    ball.transform().SetPosition(t.position);
    ball.transform().SetRotation(t.rotation);
    ball.GetComponent<Rigidbody>()->SetVelocity(t.velocity);
    ball.GetComponent<BasketballDestory>()->isRotation = true;
  }

  void Frame(int frame) {
    for (int i = 0; i < 5; ++i)
      if (ThrowDue(i, frame)) Relaunch(i);
    engine_->Frame(FRAME);
  }

  // Only the engine's physics layer on the same scene: no components run.
  void PhysicsOnly(int frame) {
    for (int i = 0; i < 5; ++i)
      if (ThrowDue(i, frame)) Relaunch(i);
    scene().physics().Step(FRAME);
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Engine> engine_;
  std::vector<GameObject*> balls_;
};

// The measured frames go through these, so that an instruction count can be
// taken of them alone where the times are too noisy to compare, e.g.
//   scripts/count-instructions.sh bench_scene2_frame Scene2Frame/sound:0 MeasuredFrame
[[gnu::noinline]] void MeasuredFrame(Court& court, int frame) {
  court.Frame(frame);
}
[[gnu::noinline]] void MeasuredPhysics(Court& court, int frame) {
  court.PhysicsOnly(frame);
}

void Scene2Frame(benchmark::State& state) {
  Court court(state.range(0) != 0);
  int frame = 0;
  for (; frame < WARM_UP_FRAMES; ++frame) court.Frame(frame);
  long deforming = 0;
  AllocationCount made;
  RimCrossings goals;
  for (auto _ : state) {
    made.Measure([&] { MeasuredFrame(court, frame++); });
    deforming += BasketballTrigger::onHit;
    court.CountGoals(goals);
    benchmark::ClobberMemory();
  }
  made.Report(state);
  goals.Report(state);
  state.counters["netDeformingShare"] =
      static_cast<double>(deforming) / static_cast<double>(state.iterations());
}

void Scene2PhysicsLayer(benchmark::State& state) {
  Court court(false);
  int frame = 0;
  for (; frame < WARM_UP_FRAMES; ++frame) court.PhysicsOnly(frame);
  RimCrossings goals;
  for (auto _ : state) {
    MeasuredPhysics(court, frame++);
    court.CountGoals(goals);
    benchmark::ClobberMemory();
  }
  goals.Report(state);
}

// The same colliders in a bare Bullet world: static colliders as static
// objects, the kinematic rim as a kinematic compound, the balls as spheres.
class RawCourt {
 public:
  static constexpr float SUB_STEP = 1.0f / 120.0f;

  static float EngineDragAsDamping(float drag) {
    return 1.0f - std::pow(1.0f / (1.0f + drag * SUB_STEP), 1.0f / SUB_STEP);
  }

  explicit RawCourt(Court& court) : world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    ballShape_ = std::make_unique<btSphereShape>(court::BALL_RADIUS);
    for (const auto& object : court.scene().objects()) {
      if (!object->activeInHierarchy()) continue;
      auto* body = object->GetComponent<Rigidbody>();
      if (body && !body->isKinematic) continue;  // the balls, added below
      if (body) {
        AddKinematic(*object);
        continue;
      }
      for (const auto& component : object->components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || !collider->enabled()) continue;
        AddStatic(*collider);
      }
    }
    const Rigidbody& ballBody = *court.balls()[0]->GetComponent<Rigidbody>();
    btVector3 inertia;
    ballShape_->calculateLocalInertia(court::BALL_MASS, inertia);
    for (int i = 0; i < 5; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(court::BALL_MASS, nullptr, ballShape_.get(),
                                                    inertia);
      info.m_restitution = court::BALL_BOUNCINESS;
      info.m_friction = court::BALL_FRICTION;
      // The engine's drag, v / (1 + drag h) each sub-step h, as Bullet's
      // damping, v (1 - d)^h.
      info.m_linearDamping = EngineDragAsDamping(ballBody.drag);
      info.m_angularDamping = EngineDragAsDamping(ballBody.angularDrag);
      auto& b = balls_.emplace_back(new btRigidBody(info));
      b->setActivationState(DISABLE_DEACTIVATION);
      world_.addRigidBody(b.get());
      Relaunch(i);
    }
  }
  ~RawCourt() {
    for (auto& b : balls_) world_.removeRigidBody(b.get());
    for (auto& o : statics_) world_.removeCollisionObject(o.get());
    for (auto& k : kinematics_) world_.removeRigidBody(k.get());
  }

  void Relaunch(int i) {
    const Throw t = StationThrow(i);
    btRigidBody& b = *balls_[static_cast<size_t>(i)];
    b.setWorldTransform(
        btTransform(btQuaternion(t.rotation.x, t.rotation.y, t.rotation.z, t.rotation.w),
                    btVector3(t.position.x, t.position.y, t.position.z)));
    b.setLinearVelocity(btVector3(t.velocity.x, t.velocity.y, t.velocity.z));
  }

  void Frame(int frame) {
    for (int i = 0; i < 5; ++i)
      if (ThrowDue(i, frame)) Relaunch(i);
    world_.stepSimulation(FRAME, 4, SUB_STEP);
  }

  void CountGoals(RimCrossings& crossings) const {
    for (int i = 0; i < 5; ++i) {
      const btVector3& p = balls_[static_cast<size_t>(i)]->getWorldTransform().getOrigin();
      crossings.See(i, {p.x(), p.y(), p.z()});
    }
  }

 private:
  // A kinematic body (the rim) as one compound of its spheres, as the
  // engine's physics builds it.
  void AddKinematic(const GameObject& object) {
    const Transform& t = object.transform();
    auto compound = std::make_unique<btCompoundShape>();
    for (const auto& component : object.components()) {
      auto* sphere = dynamic_cast<const SphereCollider*>(component.get());
      if (!sphere || !sphere->enabled()) continue;
      shapes_.emplace_back(new btSphereShape(sphere->radius));
      compound->addChildShape(
          btTransform(btQuaternion::getIdentity(),
                      btVector3(sphere->center.x, sphere->center.y, sphere->center.z)),
          shapes_.back().get());
    }
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound.get());
    const Quaternion q = t.rotation();
    const Vector3 p = t.position();
    info.m_startWorldTransform =
        btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    auto& body = kinematics_.emplace_back(new btRigidBody(info));
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(body.get());
    shapes_.push_back(std::move(compound));
  }

  void AddStatic(const Collider& collider) {
    const Transform& t = collider.gameObject().transform();
    const Vector3 scale = t.lossyScale();
    btCollisionShape* shape = nullptr;
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
      const Vector3 half = box->size * scale * 0.5f;
      shape = new btBoxShape(btVector3(half.x, half.y, half.z));
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
      shape = new btSphereShape(sphere->radius * std::max({scale.x, scale.y, scale.z}));
    } else {
      return;
    }
    shapes_.emplace_back(shape);
    const Vector3 p = t.TransformPoint(collider.center);
    const Quaternion q = t.rotation();
    auto& o = statics_.emplace_back(new btCollisionObject());
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
    o->setFriction(collider.material.friction);
    o->setRestitution(collider.material.bounciness);
    if (collider.isTrigger)
      o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }

  btDefaultCollisionConfiguration config_;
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

[[gnu::noinline]] void MeasuredRawStep(RawCourt& raw, int frame) {
  raw.Frame(frame);
}

void RawBulletStep(benchmark::State& state) {
  // The court is copied as steady play leaves it: the first goal arms the
  // net's "Into" volume, which stays on.
  Court court;
  for (int f = 0; f < WARM_UP_FRAMES; ++f) court.Frame(f);
  RawCourt raw(court);
  int frame = 0;
  for (; frame < WARM_UP_FRAMES; ++frame) raw.Frame(frame);
  AllocationCount made;
  RimCrossings goals;
  for (auto _ : state) {
    made.Measure([&] { MeasuredRawStep(raw, frame++); });
    raw.CountGoals(goals);
    benchmark::ClobberMemory();
  }
  made.Report(state);
  goals.Report(state);
}

BENCHMARK(RawBulletStep);
BENCHMARK(Scene2PhysicsLayer);
// With the sound setting on, every contact sound goes through the engine's
// audio service as well.
BENCHMARK(Scene2Frame)->Arg(0)->Arg(1)->ArgName("sound");

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
