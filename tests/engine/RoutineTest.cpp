#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace swish::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Records the frame each step of its routine ran in.
class Stepper : public Component {
 public:
  std::vector<uint64_t> steps;
  float wait = 0.5f;
  RoutineId id = 0;

  Routine Run() {
    steps.push_back(engine().time().frameCount);
    co_await Wait(wait);
    steps.push_back(engine().time().frameCount);
    co_await Wait(wait);
    steps.push_back(engine().time().frameCount);
  }
  void Begin() { id = StartCoroutine(Run()); }
  void Stop() { StopAllCoroutines(); }
};

class Delayed : public Component {
 public:
  int calls = 0;
  double calledAt = -1;
  void Fire() {
    ++calls;
    calledAt = engine().time().time;
  }
  void Schedule(float delay) { Invoke(&Delayed::Fire, delay); }
  void Cancel() { CancelInvoke(&Delayed::Fire); }
  bool Pending() const { return IsInvoking(&Delayed::Fire); }
};

struct Fixture : ::testing::Test {
  Engine engine;
  GameObject* obj = nullptr;
  void SetUp() override {
    engine.scenes().Register("T", [this](Scene& s) {
      obj = &s.CreateObject("holder");
      obj->AddComponent<Stepper>();
      obj->AddComponent<Delayed>();
    });
    engine.LoadSceneNow("T");
    engine.Frame(kDt);  // frame 1: Start
  }
  Scene& scene() { return *engine.activeScene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
};

TEST_F(Fixture, FirstStepRunsBeforeStartCoroutineReturns) {
  auto* s = obj->GetComponent<Stepper>();
  s->Begin();
  ASSERT_EQ(s->steps.size(), 1u);
  EXPECT_EQ(s->steps[0], 1u);
}

TEST_F(Fixture, WaitResumesInFirstFrameAtOrAfterItsTime) {
  auto* s = obj->GetComponent<Stepper>();
  s->Begin();  // at t = 1/60
  Frames(29);  // t = 30/60 = 0.5: still 1/60 short of 0.5 s after the start
  EXPECT_EQ(s->steps.size(), 1u);
  Frames(1);  // t = 31/60: exactly 0.5 s after the start
  ASSERT_EQ(s->steps.size(), 2u);
  EXPECT_EQ(s->steps[1], 31u);
  Frames(30);
  ASSERT_EQ(s->steps.size(), 3u);
  EXPECT_EQ(s->steps[2], 61u);
  EXPECT_EQ(scene().scheduler().RoutineCount(), 0);
}

TEST_F(Fixture, WaitZeroResumesNextFrame) {
  auto* s = obj->GetComponent<Stepper>();
  s->wait = 0;
  s->Begin();
  Frames(1);
  EXPECT_EQ(s->steps.size(), 2u);
  Frames(1);
  EXPECT_EQ(s->steps.size(), 3u);
}

TEST_F(Fixture, HiddenObjectKeepsRoutinesAndDelayedCalls) {
  auto* s = obj->GetComponent<Stepper>();
  auto* d = obj->GetComponent<Delayed>();
  s->Begin();
  d->Schedule(0.25f);
  obj->SetActive(false);
  Frames(61);
  EXPECT_EQ(s->steps.size(), 3u);
  EXPECT_EQ(d->calls, 1);
}

TEST_F(Fixture, DestroyedObjectEndsRoutinesAndDropsDelayedCalls) {
  auto* s = obj->GetComponent<Stepper>();
  s->Begin();
  obj->GetComponent<Delayed>()->Schedule(0.25f);
  scene().Destroy(obj);
  Frames(1);
  EXPECT_EQ(scene().Find("holder"), nullptr);
  EXPECT_EQ(scene().scheduler().RoutineCount(), 0);
  EXPECT_EQ(scene().scheduler().InvokeCount(), 0);
  Frames(60);  // nothing left to resume into freed components (ASan would catch it)
}

TEST_F(Fixture, StopAllCoroutinesEndsTheRoutine) {
  auto* s = obj->GetComponent<Stepper>();
  s->Begin();
  s->Stop();
  Frames(61);
  EXPECT_EQ(s->steps.size(), 1u);
}

TEST_F(Fixture, InvokeRunsAfterItsDelayOnceAndCanBeCancelled) {
  auto* d = obj->GetComponent<Delayed>();
  double start = engine.time().time;
  d->Schedule(0.5f);
  EXPECT_TRUE(d->Pending());
  Frames(29);
  EXPECT_EQ(d->calls, 0);
  Frames(1);
  EXPECT_EQ(d->calls, 1);
  EXPECT_NEAR(d->calledAt - start, 0.5, 1e-4);
  Frames(60);
  EXPECT_EQ(d->calls, 1);

  d->Schedule(0.1f);
  d->Cancel();
  EXPECT_FALSE(d->Pending());
  Frames(20);
  EXPECT_EQ(d->calls, 1);
}

// A routine that starts another routine in its step, and one that destroys its
// own object mid-step.
class Chain : public Component {
 public:
  // Outlives the component, which is gone by the time the test reads it.
  static inline int innerSteps = 0;
  Routine Inner() {
    ++innerSteps;
    co_await Wait(0);
    ++innerSteps;
  }
  Routine Outer() {
    co_await Wait(0);
    StartCoroutine(Inner());
    scene().Destroy(&gameObject());
    co_await Wait(0);
    ++innerSteps;  // never: the object is gone before the next frame
  }
  void Begin() { StartCoroutine(Outer()); }
};

TEST_F(Fixture, RoutineStartedInsideAStepAndSelfDestroyAreSafe) {
  auto& o = scene().CreateObject("chain");
  auto& c = o.AddComponent<Chain>();
  Handle<GameObject> h = o.handle();
  Chain::innerSteps = 0;
  c.Begin();
  Frames(1);
  EXPECT_EQ(Chain::innerSteps, 1);  // Inner's first step ran at once
  EXPECT_FALSE(h);                  // destroyed at the end of that frame
  Frames(3);
  EXPECT_EQ(scene().scheduler().RoutineCount(), 0);
}

}  // namespace
}  // namespace swish::testing
