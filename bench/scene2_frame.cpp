// One frame of the contest court "Scene2" with five balls in flight (one from
// each station, thrown again every 110 frames, staggered) and the net
// deforming around the balls that score, against the raw Bullet step of the
// same world: the court's colliders copied into a bare btDiscreteDynamicsWorld
// and stepped with stepSimulation(1/60, 4, 1/120) on the same throws.
//
// Both report the heap allocations per frame once play is steady, counted
// where they reach the C heap.
#include <benchmark/benchmark.h>

#include <vector>

#include "SceneBench.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/core/ResourcePath.h"
#include "game/hoop/BasketballDestory.h"
#include "game/hoop/BasketballTrigger.h"
#include "scenes/court/CourtGeometry.h"

namespace swish {
namespace {

using bench::AllocationCount;
using bench::RawWorld;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int BALLS = 5;
constexpr bench::ThrowSchedule THROWS{110, 22};
constexpr int WARM_UP_FRAMES = 3 * THROWS.period;
const Vector3 RIM_CENTRE(court::RIM_X, court::RIM_Y, court::RIM_Z);

bench::RimCrossings Goals() {
  return bench::RimCrossings(BALLS, court::RIM_INNER_RADIUS);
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

// The court with five thrown balls, as the contest runs it.
class Court {
 public:
  explicit Court(bool sound = true) : game_("scene2") {
    // A two-player turn: its 9999 s clock never ends the turn under the
    // benchmark, and with it the end sequence that clears every ball.
    Config::CurPlayMode = PlayMode::PlayerToPlayer;
    game_.engine().LoadSceneNow("Scene2");
    // After the scene's Config has stored its first-run defaults.
    GameData::SetBool("Sound", sound);
    // Through the ready/go banners into play, the first ball waiting.
    game_.FramesUntilPlay(FRAME);
    // The ball waiting in the shooter's hand sits where the first station's
    // throws start; it is put away so that the five thrown balls are the
    // only balls, in this world and in the raw one.
    for (const auto& object : scene().objects())
      if (object->CompareTag("basketball") && object->activeInHierarchy()) object->SetActive(false);
    for (int i = 0; i < BALLS; ++i) {
      GameObject* ball = scene().Instantiate(ResourcePath::basketball);
      ball->GetComponent<BasketballDestory>()->curIndex = 1;
      ball->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::None;
      ball->GetComponent<Rigidbody>()->useGravity = true;
      balls_.push_back(ball);
      Relaunch(i);
    }
  }

  Scene& scene() { return game_.scene(); }
  const std::vector<GameObject*>& balls() const { return balls_; }
  void CountGoals(bench::RimCrossings& crossings) const {
    for (int i = 0; i < BALLS; ++i)
      crossings.See(i, balls_[static_cast<size_t>(i)]->transform().position(), RIM_CENTRE);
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
    for (int i = 0; i < BALLS; ++i)
      if (THROWS.Due(i, frame)) Relaunch(i);
    game_.engine().Frame(FRAME);
  }

  // Only the engine's physics layer on the same scene: no components run.
  void PhysicsOnly(int frame) {
    for (int i = 0; i < BALLS; ++i)
      if (THROWS.Due(i, frame)) Relaunch(i);
    scene().physics().Step(FRAME);
  }

 private:
  bench::GameEngine game_;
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
  bench::RimCrossings goals = Goals();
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
  bench::RimCrossings goals = Goals();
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
  explicit RawCourt(Court& court) {
    world_.CopyScene(court.scene(), [](const GameObject& object) {
      return object.GetComponent<Rigidbody>() != nullptr;
    });
    for (GameObject* ball : court.balls()) world_.AddBall(*ball);
    for (int i = 0; i < BALLS; ++i) Relaunch(i);
  }

  void Relaunch(int i) {
    const Throw t = StationThrow(i);
    RawWorld::Launch(*world_.balls()[static_cast<size_t>(i)], t.position, t.rotation, t.velocity);
  }

  void Frame(int frame) {
    for (int i = 0; i < BALLS; ++i)
      if (THROWS.Due(i, frame)) Relaunch(i);
    world_.Step(FRAME);
  }

  void CountGoals(bench::RimCrossings& crossings) const {
    for (int i = 0; i < BALLS; ++i) {
      const btVector3& p = world_.balls()[static_cast<size_t>(i)]->getWorldTransform().getOrigin();
      crossings.See(i, {p.x(), p.y(), p.z()}, RIM_CENTRE);
    }
  }

 private:
  RawWorld world_;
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
BENCHMARK(Scene2PhysicsLayer);
// With the sound setting on, every contact sound goes through the engine's
// audio service as well.
BENCHMARK(Scene2Frame)->Arg(0)->Arg(1)->ArgName("sound");

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
