// The real arcade scene "Scene1" entered as from program start (play state
// None), stepped frame by frame, with the host bridge of the test's choice and
// helpers that throw through the swipe and click widgets with the pointer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/platform/HostBridge.h"
#include "game/platform/SimulatedHostBridge.h"
#include "scenes/Scenes.h"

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

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine().Frame(kDt);
      HostBridge::Current().Update();
    }
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
  template <class F>
  bool StepUntil(F done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step(1);
    }
    return done();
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
    const Widget* widget = object.GetComponent<Widget>();
    EXPECT_NE(widget, nullptr) << object.name();
    if (!widget) return {0, 0};
    auto corners = WidgetCorners(*widget);
    Vector2 centre = 0.5f * (corners[0] + corners[2]);
    const int w = engine().platform().screenWidth(), h = engine().platform().screenHeight();
    const float k = static_cast<float>(h) / CANVAS_HEIGHT;
    return {centre.x * k + static_cast<float>(w) * 0.5f,
            centre.y * k + static_cast<float>(h) * 0.5f};
  }
  // A press and a release over the active object of that name, once the
  // panel it is on has stopped growing (a button that moves between the press
  // and the release takes no click).
  void Click(const char* name) {
    GameObject* button = scene().Find(name);
    ASSERT_NE(button, nullptr) << name << " is not showing";
    Vector2 p = ScreenPointOf(*button);
    for (int i = 0; i < 60; ++i) {
      Step(1);
      const Vector2 next = ScreenPointOf(*button);
      if (glm::length(next - p) < 0.01f) break;
      p = next;
    }
    ASSERT_TRUE(button->activeInHierarchy()) << name << " went away";
    engine().input().QueuePress(p);
    Step(1);
    engine().input().QueueRelease(p);
    Step(1);
  }

  std::unique_ptr<TraceRecorder> trace_;
};

}  // namespace swish::testing
