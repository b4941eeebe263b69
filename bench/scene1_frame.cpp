// One frame of the arcade machine "Scene1" in steady play on the moving hoop
// of level 2: the six balls of a game thrown in turn with the strong flick,
// one every 45 frames (each ball again every 270, by when it has rolled back
// to the trough), each from under the hoop wherever its side-to-side motion
// has taken it. Against it, the raw Bullet step of the same world: the
// machine's colliders copied into a bare btDiscreteDynamicsWorld, the hoop's
// parts as kinematic bodies moved every step as the controller moves the
// hoop, stepped with stepSimulation(1/60, 4, 1/120) on the same throws.
//
// Both report the heap allocations per frame once play is steady, counted
// where they reach the C heap, and the goals per 1000 frames, which show
// that the two worlds play alike.
#include <benchmark/benchmark.h>

#include <vector>

#include "SceneBench.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/core/Config.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/ToulanBasketball.h"
#include "scenes/arcade/ArcadeHoop.h"

namespace swish {
namespace {

using bench::AllocationCount;
using bench::RawWorld;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int BALLS = 6;
constexpr bench::ThrowSchedule THROWS{BALLS * 45, 45};
constexpr int WARM_UP_FRAMES = 3 * THROWS.period;
constexpr int LEVEL = 2;
// Where the controller turns the hoop back.
constexpr float HOOP_TURN_X = 0.28f;
// The strong flick as the swipe makes it: 4.8 up, 1 / 0.16 / 2.4 forward.
const Vector3 FLICK(0, 4.8f, 1 / 0.16f / 2.4f);

bench::RimCrossings Goals() {
  return bench::RimCrossings(BALLS, arcade::HOOP.rimInnerRadius());
}

// The machine in play at level 2, its hoop moving, with the six balls the
// controller lays out for a game.
class Machine {
 public:
  explicit Machine(bool sound = true) : game_("scene1") {
    game_.engine().LoadSceneNow("Scene1");
    // After the scene's Config has stored its first-run defaults.
    GameData::SetBool("Sound", sound);
    // Through the ready/go banners into play.
    game_.FramesUntilPlay(FRAME);
    shoot_ = scene().Find("BallManager")->GetComponent<ToulanjiShoot>();
    // Level 2 as the level-up leaves it, on a clock that never runs out
    // under the benchmark.
    Config::level = LEVEL;
    shoot_->isMove = true;
    shoot_->second = 1e6f;
    scene().FindGameObjectsWithTag("basketball", balls_);
    // The place where the swipe holds a ball: 1.2 in front of the camera
    // under the middle of the rim, at pointer (240, 300).
    hold_ = Camera::main(scene())->ScreenToWorldPoint(Vector3(240, 300, 1.2f));
  }

  Scene& scene() { return game_.scene(); }
  const std::vector<GameObject*>& balls() const { return balls_; }
  GameObject& hoop() const { return *shoot_->netObj; }
  const ToulanjiShoot& shoot() const { return *shoot_; }
  Vector3 hold() const { return hold_; }
  Vector3 RimCentre() const { return hoop().transform().position(); }

  void CountGoals(bench::RimCrossings& crossings) const {
    const Vector3 rim = RimCentre();
    for (int i = 0; i < BALLS; ++i)
      crossings.See(i, balls_[static_cast<size_t>(i)]->transform().position(), rim);
  }

  // What a strong flick does to the ball, from under the hoop.
  void Relaunch(int i) {
    GameObject& ball = *balls_[static_cast<size_t>(i)];
    ball.transform().SetPosition(hold_ + Vector3(RimCentre().x, 0, 0));
    auto* arcadeBall = ball.GetComponent<ToulanBasketball>();
    arcadeBall->isHitButtom = true;
    arcadeBall->isInLanwang = false;
    arcadeBall->PlaySound(0);
    ball.GetComponent<SphereCollider>()->isTrigger = true;
    auto* body = ball.GetComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::None;
    body->SetAngularVelocity(Vector3(0));
    body->SetVelocity(FLICK);
  }

  void Frame(int frame) {
    for (int i = 0; i < BALLS; ++i)
      if (THROWS.Due(i, frame)) Relaunch(i);
    game_.engine().Frame(FRAME);
  }

  // Only the engine's physics layer on the same scene, with the hoop's step
  // and the balls turning solid once clear of the machine's front, which the
  // controller and the ball components would do.
  void PhysicsOnly(int frame) {
    for (int i = 0; i < BALLS; ++i)
      if (THROWS.Due(i, frame)) Relaunch(i);
    shoot_->MoveLanhuan();
    scene().physics().Step(FRAME);
    for (GameObject* ball : balls_)
      if (ball->transform().position().y > ToulanBasketball::SOLID_HEIGHT)
        ball->GetComponent<SphereCollider>()->isTrigger = false;
  }

 private:
  bench::GameEngine game_;
  ToulanjiShoot* shoot_ = nullptr;
  std::vector<GameObject*> balls_;
  Vector3 hold_{0};
};

// The measured frames go through these, so that an instruction count can be
// taken of them alone where the times are too noisy to compare, e.g.
//   scripts/count-instructions.sh bench_scene1_frame Scene1Frame/sound:0 MeasuredFrame
[[gnu::noinline]] void MeasuredFrame(Machine& machine, int frame) {
  machine.Frame(frame);
}
[[gnu::noinline]] void MeasuredPhysics(Machine& machine, int frame) {
  machine.PhysicsOnly(frame);
}

void Scene1Frame(benchmark::State& state) {
  Machine machine(state.range(0) != 0);
  int frame = 0;
  for (; frame < WARM_UP_FRAMES; ++frame) machine.Frame(frame);
  long deforming = 0;
  AllocationCount made;
  bench::RimCrossings goals = Goals();
  for (auto _ : state) {
    made.Measure([&] { MeasuredFrame(machine, frame++); });
    deforming += BasketballTrigger::onHit;
    machine.CountGoals(goals);
    benchmark::ClobberMemory();
  }
  made.Report(state);
  goals.Report(state);
  state.counters["netDeformingShare"] =
      static_cast<double>(deforming) / static_cast<double>(state.iterations());
}

void Scene1PhysicsLayer(benchmark::State& state) {
  Machine machine(false);
  int frame = 0;
  for (; frame < WARM_UP_FRAMES; ++frame) machine.PhysicsOnly(frame);
  AllocationCount made;
  bench::RimCrossings goals = Goals();
  for (auto _ : state) {
    made.Measure([&] { MeasuredPhysics(machine, frame++); });
    machine.CountGoals(goals);
    benchmark::ClobberMemory();
  }
  made.Report(state);
  goals.Report(state);
}

// The machine's colliders in a bare Bullet world: the hoop's parts (every
// object under the hoop with colliders) as kinematic bodies, the rest as
// static objects, the six balls as spheres.
class RawMachine {
 public:
  explicit RawMachine(Machine& machine)
      : hold_(machine.hold()),
        hoopX_(machine.RimCentre().x),
        towardsMinusX_(machine.shoot().isLeftOrRight),
        rimAtCopy_(machine.RimCentre()) {
    const Transform& hoop = machine.hoop().transform();
    world_.CopyScene(machine.scene(),
                     [&](const GameObject& object) { return object.transform().IsChildOf(hoop); });
    for (const auto& part : world_.kinematics()) partsAtCopy_.push_back(part->getWorldTransform());
    for (GameObject* ball : machine.balls()) {
      btRigidBody& b = world_.AddBall(*ball);
      b.setLinearVelocity(bench::ToBt(ball->GetComponent<Rigidbody>()->velocity()));
    }
  }

  Vector3 RimCentre() const { return rimAtCopy_ + Vector3(hoopX_ - rimAtCopy_.x, 0, 0); }

  void Frame(int frame) {
    for (int i = 0; i < BALLS; ++i)
      if (THROWS.Due(i, frame)) Relaunch(i);
    MoveHoop();
    world_.Step(FRAME);
    // The ball component makes a thrown ball solid once it is clear of the
    // machine's front.
    for (const auto& ball : world_.balls())
      if (ball->getWorldTransform().getOrigin().y() > ToulanBasketball::SOLID_HEIGHT)
        ball->setCollisionFlags(ball->getCollisionFlags() &
                                ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }

  void CountGoals(bench::RimCrossings& crossings) const {
    const Vector3 rim = RimCentre();
    for (int i = 0; i < BALLS; ++i) {
      const btVector3& p = world_.balls()[static_cast<size_t>(i)]->getWorldTransform().getOrigin();
      crossings.See(i, {p.x(), p.y(), p.z()}, rim);
    }
  }

 private:
  void Relaunch(int i) {
    btRigidBody& ball = *world_.balls()[static_cast<size_t>(i)];
    const btQuaternion q = ball.getWorldTransform().getRotation();
    RawWorld::Launch(ball, hold_ + Vector3(RimCentre().x, 0, 0),
                     Quaternion(q.w(), q.x(), q.y(), q.z()), FLICK);
    ball.setAngularVelocity(btVector3(0, 0, 0));
    // Thrown from below the machine's front, it passes through until clear.
    ball.setCollisionFlags(ball.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }

  // One physics step of the hoop's side-to-side motion, as the controller
  // makes it at this level.
  void MoveHoop() {
    if (hoopX_ <= -HOOP_TURN_X)
      towardsMinusX_ = false;
    else if (hoopX_ >= HOOP_TURN_X)
      towardsMinusX_ = true;
    const float step = static_cast<float>(LEVEL - 1) * 0.1f / 240.0f;
    hoopX_ += towardsMinusX_ ? -step : step;
    const btVector3 shift(hoopX_ - rimAtCopy_.x, 0, 0);
    for (size_t k = 0; k < partsAtCopy_.size(); ++k) {
      btTransform pose = partsAtCopy_[k];
      pose.setOrigin(pose.getOrigin() + shift);
      RawWorld::Teleport(*world_.kinematics()[k], pose);
    }
  }

  RawWorld world_;
  std::vector<btTransform> partsAtCopy_;
  Vector3 hold_;
  float hoopX_;
  bool towardsMinusX_;
  Vector3 rimAtCopy_;
};

[[gnu::noinline]] void MeasuredRawStep(RawMachine& raw, int frame) {
  raw.Frame(frame);
}

void RawBulletStep(benchmark::State& state) {
  // The machine is copied as steady play leaves it: the first goal arms the
  // net's "Into" volume, which stays on.
  Machine machine;
  for (int f = 0; f < WARM_UP_FRAMES; ++f) machine.Frame(f);
  RawMachine raw(machine);
  int frame = 0;
  for (; frame < WARM_UP_FRAMES; ++frame) raw.Frame(frame);
  AllocationCount made;
  bench::RimCrossings goals = Goals();
  for (auto _ : state) {
    made.Measure([&] { MeasuredRawStep(raw, frame++); });
    raw.CountGoals(goals);
    benchmark::ClobberMemory();
  }
  made.Report(state);
  goals.Report(state);
}

BENCHMARK(RawBulletStep);
BENCHMARK(Scene1PhysicsLayer);
// With the sound setting on, every contact sound goes through the engine's
// audio service as well.
BENCHMARK(Scene1Frame)->Arg(0)->Arg(1)->ArgName("sound");

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
