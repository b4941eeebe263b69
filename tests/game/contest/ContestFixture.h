// The real contest court "Scene2" entered as from the home page: the contest
// variant and round chosen, play state None, sound on, the content tables
// and save store over a fresh data folder. Helpers shoot through the swipe,
// click widgets with the pointer and read the trace.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"
#include "game/contest/ThreePointShoot.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/dressing/SecurityCamera.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/OutTrigger.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"
#include "game/platform/HostBridge.h"
#include "game/platform/SimulatedHostBridge.h"
#include "scenes/Scenes.h"
#include "support/HostStepping.h"
#include "support/PointerClicks.h"
#include "support/SceneStatics.h"
#include "support/TestFolder.h"

namespace swish::testing {

class ContestFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    folder_ = MakeTestFolder("contest");
    Restart();
  }

  void TearDown() override {
    trace_.reset();
    engine_.reset();
    ResetProcessState();
    std::filesystem::remove_all(folder_);
  }

  static void ResetProcessState() {
    ResetCourtStatics();
    HostBridge::ResetStatics();
  }

  // A new run of the app on the same data folder.
  void Restart(uint64_t seed = 1) {
    trace_.reset();
    engine_.reset();
    ResetProcessState();
    engine_ = StartTestEngine(folder_, "contest-test-device", seed,
                              std::string(SWISH_SOURCE_DIR) + "/assets");
    trace_ = std::make_unique<TraceRecorder>(engine_->trace());
    RegisterScenes(*engine_);
  }

  // The home page's mode buttons, then the scene.
  void Enter(PlayMode mode) {
    Config::CurPlayMode = mode;
    Config::CurRoundMode = RoundMode::RoundOne;
    Config::CurScreenMode = ScreenMode::HomePage;
    engine().LoadSceneNow("Scene2");
    Step(1);
  }
  void EnterAndOpen(PlayMode mode) {
    Enter(mode);
    ASSERT_TRUE(StepUntil([] { return Config::CurGameStatusMode == GameStatusMode::Play; }, 300));
  }

  // A host that logs every call to the trace.
  void UseSimulatedHost() {
    HostBridge::Install(std::make_unique<SimulatedHostBridge>(engine(), SimulatedHostSettings{}));
  }

  Engine& engine() { return *engine_; }
  Scene& scene() { return *engine_->activeScene(); }
  const TraceRecorder& trace() const { return *trace_; }
  GameObject& Obj(const char* name) {
    GameObject* o = scene().FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  ThreePointShoot& shoot() { return *Obj("ThreePointBallManager").GetComponent<ThreePointShoot>(); }
  GameStatusMode State() const { return Config::CurGameStatusMode; }
  double Now() { return engine().time().time; }

  void Step(int frames = 1) { StepWithHost(engine(), kDt, frames); }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
  template <class F>
  bool StepUntil(F done, int maxFrames) {
    return StepWithHostUntil(engine(), kDt, done, maxFrames);
  }

  // A ball waits for the player's swipe.
  bool BallWaiting() {
    const Data& d = Data::Current;
    return State() == GameStatusMode::Play && !shoot().isSwitch && !shoot().isNeedGeneration &&
           d.curNum < d.totalNum && shoot().basketballObj;
  }
  // A medium swipe straight up (a straight banded swipe scores from every
  // station); `drift` pixels sideways make it miss.
  void Swipe(float drift = 0) {
    engine().input().QueuePress({240, 150});
    Step(1);
    engine().input().QueueRelease({240 + drift, 450});
    Step(1);
  }
  // Shoots every ball the turn offers until play stops; `miss(k)` tells
  // which of the turn's balls (0-based) to throw wide. Returns balls thrown.
  template <class Miss>
  int ShootTurn(Miss miss) {
    int thrown = 0;
    while (StepUntil([this] { return BallWaiting() || State() != GameStatusMode::Play; }, 600) &&
           State() == GameStatusMode::Play) {
      Swipe(miss(thrown) ? 400.0f : 0.0f);
      ++thrown;
    }
    return thrown;
  }
  int ShootTurn() {
    return ShootTurn([](int) { return false; });
  }

  Vector2 ScreenPointOf(GameObject& object) {
    return swish::testing::ScreenPointOf(engine(), object);
  }
  // A press and a release over the active object of that name, once its
  // panel has stopped growing.
  void Click(const char* name) {
    ClickWhenSettled(engine(), name, [this] { Step(1); });
  }
  // Steps until the game-over screen has opened.
  bool UntilResults(int maxSeconds = 80) {
    return StepUntil(
        [this] {
          return Obj("ThreePoingGameOverUI").activeInHierarchy() &&
                 State() == GameStatusMode::GameOver;
        },
        maxSeconds * 60);
  }

  std::string Cell(int row, const char* name) {
    Transform* t = Obj(("Item" + std::to_string(row)).c_str()).transform().Find(name);
    return t ? t->gameObject().GetComponent<Label>()->text : "?";
  }

  std::filesystem::path folder_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<TraceRecorder> trace_;
};

}  // namespace swish::testing
