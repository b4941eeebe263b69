// The real arcade scene "Scene1" entered as from program start (play state
// None), stepped frame by frame, with the host bridge of the test's choice and
// helpers that throw through the swipe and click widgets with the pointer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/core/Config.h"
#include "game/core/CoreFixture.h"
#include "game/core/Data.h"
#include "game/platform/HostBridge.h"
#include "game/platform/SimulatedHostBridge.h"
#include "scenes/Scenes.h"
#include "support/HostStepping.h"
#include "support/PointerClicks.h"

namespace swish::testing {

class ArcadeFixture : public CoreFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    CoreFixture::SetUp();
    trace_ = std::make_unique<TraceRecorder>(engine().trace());
  }
  void TearDown() override {
    trace_.reset();
    HostBridge::ResetStatics();
    CoreFixture::TearDown();
  }

  // A simulated host answering KEY=VALUE settings ("IsVideoAD=true").
  void UseSimulatedHost(const std::vector<std::string>& settings) {
    SimulatedHostSettings s;
    for (const std::string& kv : settings) s.Add(kv, engine().log());
    HostBridge::Install(std::make_unique<SimulatedHostBridge>(engine(), s));
  }

  void Load() {
    RegisterScenes(engine());
    engine().LoadSceneNow("Scene1");
    Step(1);
  }
  // Through the opening: play runs.
  void LoadAndOpen() {
    Load();
    ASSERT_TRUE(StepUntil([] { return Config::CurGameStatusMode == GameStatusMode::Play; }, 200));
  }

  // A new run of the app on the same data folder; the host and the trace
  // recorder belong to the old engine and go with it.
  void Restart() {
    trace_.reset();
    HostBridge::ResetStatics();
    CoreFixture::Restart();
    trace_ = std::make_unique<TraceRecorder>(engine().trace());
  }

  Scene& scene() { return *engine().activeScene(); }
  GameObject& Obj(const char* name) {
    GameObject* o = scene().FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  ToulanjiShoot& shoot() { return *Obj("BallManager").GetComponent<ToulanjiShoot>(); }
  float HoopX() { return shoot().netObj->transform().position().x; }
  GameStatusMode State() const { return Config::CurGameStatusMode; }
  const TraceRecorder& trace() const { return *trace_; }

  void Step(int frames = 1) { StepWithHost(engine(), kDt, frames); }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
  template <class F>
  bool StepUntil(F done, int maxFrames) {
    return StepWithHostUntil(engine(), kDt, done, maxFrames);
  }
  // Runs the clock of the current level out without throwing.
  bool RunOutTheClock() {
    return StepUntil([] { return Config::CurGameStatusMode != GameStatusMode::Play; }, 61 * 60);
  }

  // The strong flick from the middle of the band: a take, one held frame, a
  // release 260 pixels higher.
  void StrongFlick(float x = 240) {
    engine().input().QueuePress({x, 250});
    Step(1);
    engine().input().QueueMove({x, 300});
    Step(1);
    engine().input().QueueRelease({x, 560});
    Step(1);
  }

  // The screen pixel at the centre of an object's widget.
  Vector2 ScreenPointOf(GameObject& object) {
    return swish::testing::ScreenPointOf(engine(), object);
  }
  // A press and a release over the active object of that name, once the
  // panel it is on has stopped growing (a button that moves between the press
  // and the release takes no click).
  void Click(const char* name) {
    ClickWhenSettled(engine(), name, [this] { Step(1); });
  }

  std::unique_ptr<TraceRecorder> trace_;
};

}  // namespace swish::testing
