// The cost of one 1/60 s physics step of a hoop-sized world: floor, backboard,
// a rim of 16 capsules, three thin trigger boxes, six boards and five balls in
// flight. "Raw" drives Bullet directly (stepSimulation(1/60, 4, 1/120)); "World"
// is the same world built from components and stepped through PhysicsWorld::Step,
// so the difference is the engine's own bookkeeping (sync, drag, pair tracking,
// events, pose write-back). Both sides have the same drag (the engine's as
// Bullet's damping) and the same rim, and both report goalsPer1000Frames, the
// balls falling through the ring, which match when the two worlds play alike.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "SceneBench.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace swish {
namespace {

constexpr int RIM_SEGMENTS = 16;
constexpr float RIM_RADIUS = 0.24f;
constexpr float RIM_HEIGHT = 2.6f;
constexpr float BALL_RADIUS = 0.12f;
constexpr float BALL_DRAG = 0.05f;
constexpr int BALLS = 5;
const Vector3 RIM_CENTRE{0, RIM_HEIGHT, 0};

bench::RimCrossings Goals() {
  return bench::RimCrossings(BALLS, RIM_RADIUS - BALL_RADIUS * 0.5f);
}

struct Part {
  Vector3 position;
  Vector3 size;  // box full size
  float yaw = 0;
  bool trigger = false;
};

std::vector<Part> Boxes() {
  std::vector<Part> parts{
      {{0, -0.5f, 0}, {20, 1, 20}},                                // floor
      {{0, 3.0f, 0.45f}, {1.8f, 1.05f, 0.05f}},                    // backboard
      {{0, RIM_HEIGHT + 0.02f, 0}, {0.4f, 0.02f, 0.4f}, 0, true},  // ring entry
      {{0, RIM_HEIGHT - 0.15f, 0}, {0.3f, 0.02f, 0.3f}, 0, true},  // goal
      {{0, RIM_HEIGHT - 0.45f, 0}, {0.3f, 0.02f, 0.3f}, 0, true},  // net bottom
  };
  for (int i = 0; i < 6; ++i)
    parts.push_back({{-5.0f + 2 * static_cast<float>(i), 0.5f, 6}, {1.5f, 1, 0.05f}});
  return parts;
}

// Each ball restarts its throw every 90 steps, so balls keep crossing the hoop.
Vector3 ThrowStart(int i) {
  return {0.04f * static_cast<float>(i - 2), 1.8f, -4.5f};
}
// Steep enough to drop through the ring's middle (drag included), so most
// throws are clean and the two worlds score alike; rim hits are chaotic.
Vector3 ThrowVelocity(int) {
  return {0, 7.0f, 3.64f};
}

Vector3 RimPoint(int i) {
  float a = 2 * 3.14159265f * static_cast<float>(i) / RIM_SEGMENTS;
  return {RIM_RADIUS * std::cos(a), RIM_HEIGHT, RIM_RADIUS * std::sin(a)};
}
float RimYawDegrees(int i) {
  return -360.0f * static_cast<float>(i) / RIM_SEGMENTS;
}
float RimSegmentLength() {
  return 2 * 3.14159265f * RIM_RADIUS / RIM_SEGMENTS;
}

// Counts trigger entries so the events are really delivered and used.
class GoalCounter : public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++count; }
  int count = 0;
};

void BuildHoop(Scene& s, bool ccd) {
  for (const Part& p : Boxes()) {
    GameObject& o = s.CreateObject(p.trigger ? "Trigger" : "Board");
    o.transform().SetPosition(p.position);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = p.size;
    box.isTrigger = p.trigger;
    if (p.trigger) o.AddComponent<GoalCounter>();
  }
  GameObject& rim = s.CreateObject("lanhuan");
  for (int i = 0; i < RIM_SEGMENTS; ++i) {
    GameObject& seg = s.CreateObject("lanhuan", &rim);
    seg.transform().SetPosition(RimPoint(i));
    seg.transform().SetEulerAngles({0, RimYawDegrees(i), 0});
    auto& capsule = seg.AddComponent<CapsuleCollider>();
    capsule.radius = 0.02f;
    capsule.height = RimSegmentLength() + 0.04f;
    capsule.direction = 2;
  }
  for (int i = 0; i < BALLS; ++i) {
    GameObject& ball = s.CreateObject("Ball");
    ball.transform().SetPosition(ThrowStart(i));
    auto& body = ball.AddComponent<Rigidbody>();
    body.mass = 0.6f;
    body.drag = BALL_DRAG;
    if (ccd) body.collisionDetectionMode = CollisionDetectionMode::Continuous;
    ball.AddComponent<SphereCollider>().radius = BALL_RADIUS;
  }
}

// The hoop's world as the engine builds it, copied into bare Bullet: the same
// shapes, surfaces, drag and sweep, stepped as the engine sub-steps.
void RawThrows(benchmark::State& state) {
  Engine engine;
  const bool ccd = state.range(0) != 0;
  engine.scenes().Register("Hoop", [ccd](Scene& s) { BuildHoop(s, ccd); });
  engine.LoadSceneNow("Hoop");
  bench::RawWorld world;
  world.CopyScene(*engine.activeScene(), [](const GameObject&) { return false; });
  std::vector<Rigidbody*> engineBalls;
  engine.activeScene()->FindObjectsOfType(engineBalls);
  for (Rigidbody* b : engineBalls) world.AddBall(b->gameObject());
  bench::RimCrossings goals = Goals();
  int step = 0;
  for (auto _ : state) {
    if (step++ % 90 == 0) {
      for (int i = 0; i < BALLS; ++i)
        bench::RawWorld::Launch(*world.balls()[static_cast<size_t>(i)], ThrowStart(i),
                                Quaternion(1, 0, 0, 0), ThrowVelocity(i));
    }
    world.Step(1.0f / 60.0f);
    for (int i = 0; i < BALLS; ++i) {
      const btVector3 p = world.balls()[static_cast<size_t>(i)]->getWorldTransform().getOrigin();
      goals.See(i, {p.x(), p.y(), p.z()}, RIM_CENTRE);
    }
    benchmark::ClobberMemory();
  }
  goals.Report(state);
}

void WorldThrows(benchmark::State& state) {
  Engine engine;
  bool ccd = state.range(0) != 0;
  engine.scenes().Register("Hoop", [ccd](Scene& s) { BuildHoop(s, ccd); });
  engine.LoadSceneNow("Hoop");
  Scene& scene = *engine.activeScene();
  std::vector<Rigidbody*> balls;
  scene.FindObjectsOfType(balls);
  bench::RimCrossings goals = Goals();
  int step = 0;
  for (auto _ : state) {
    if (step++ % 90 == 0) {
      for (size_t i = 0; i < balls.size(); ++i) {
        balls[i]->transform().SetPosition(ThrowStart(static_cast<int>(i)));
        balls[i]->SetVelocity(ThrowVelocity(static_cast<int>(i)));
      }
    }
    scene.physics().Step(1.0f / 60.0f);
    for (size_t i = 0; i < balls.size(); ++i)
      goals.See(static_cast<int>(i), balls[i]->transform().position(), RIM_CENTRE);
    benchmark::ClobberMemory();
  }
  goals.Report(state);
  std::vector<GoalCounter*> counters;
  scene.FindObjectsOfType(counters);
  long entries = 0;
  for (GoalCounter* c : counters) entries += c->count;
  state.counters["triggerEntriesPer1000Frames"] =
      1000.0 * static_cast<double>(entries) / static_cast<double>(state.iterations());
}

BENCHMARK(RawThrows)->Arg(0)->Arg(1)->ArgName("ccd");
BENCHMARK(WorldThrows)->Arg(0)->Arg(1)->ArgName("ccd");

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
