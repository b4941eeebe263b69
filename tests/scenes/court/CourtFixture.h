// The real contest court, headless: an engine over a fresh data folder with
// the save store bound, the scene "Scene2" loaded, the contest mode set and
// play running. Balls are placed at a station the way the rack logic places
// them and thrown through the controller.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "game/contest/ThreePointShoot.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/core/ResourcePath.h"
#include "game/dressing/SecurityCamera.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/OutTrigger.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"
#include "scenes/Scenes.h"
#include "scenes/court/CourtGeometry.h"
#include "support/SceneStatics.h"
#include "support/TestFolder.h"

namespace swish::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class CourtFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeTestFolder("court");
    Build();
  }

  void TearDown() override {
    engine_.reset();
    ResetProcessState();
    std::filesystem::remove_all(folder_);
  }

  static void ResetProcessState() { ResetCourtStatics(); }

  void Build(uint64_t seed = 1) {
    engine_.reset();
    ResetProcessState();
    engine_ = StartTestEngine(folder_, "court-test-device", seed,
                              std::string(SWISH_SOURCE_DIR) + "/assets");
    RegisterScenes(*engine_);
    engine_->LoadSceneNow("Scene2");
    // Through the turn's ready/go banners into play; then the court is
    // cleared so that only the test's own balls are on it.
    for (int i = 0; i < 600 && Config::CurGameStatusMode != GameStatusMode::Play; ++i)
      engine_->Frame(kFrame);
    EXPECT_EQ(Config::CurGameStatusMode, GameStatusMode::Play);
    shoot().DestoryAllBasketball();
    engine_->Frame(kFrame);
  }

  Engine& engine() { return *engine_; }
  Scene& scene() { return *engine_->activeScene(); }
  ThreePointShoot& shoot() {
    return *scene().Find("ThreePointBallManager")->GetComponent<ThreePointShoot>();
  }
  BasketballTrigger& goal() { return *scene().FindObjectOfType<BasketballTrigger>(); }

  // Places the next ball of station `station` (1 to 5) with `thrown` balls of
  // its rack already shot, as the rack logic does: at the preset pose, its
  // collider a trigger until it rises, waiting for the swipe.
  GameObject& PlaceBall(int station, int thrown = 0) {
    Data::Current.viewIndex = station;
    Data::Current.totalNum = 5;
    Data::Current.curNum = thrown;
    const Params& p = Config::paramList[static_cast<size_t>(station - 1)];
    GameObject* ball = scene().Instantiate(ResourcePath::basketball);
    EXPECT_NE(ball, nullptr);
    ball->transform().SetPosition({p.ballPositionX, p.ballPositionY, p.ballPositionZ});
    ball->transform().SetEulerAngles({p.ballRotationX, p.ballRotationY, p.ballRotationZ});
    ball->GetComponent<SphereCollider>()->isTrigger = true;
    shoot().basketballObj = ball->handle();
    shoot().isNeedGeneration = false;
    return *ball;
  }

  // A straight swipe of `length` pixels upward (and `drift` sideways).
  void Swipe(float length, float drift = 0) {
    engine().input().QueuePress({240, 150});
    engine().Frame(kFrame);
    engine().input().QueueRelease({240 + drift, 150 + length});
    engine().Frame(kFrame);
  }

  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) engine().Frame(kFrame);
  }

  std::filesystem::path folder_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace swish::testing
