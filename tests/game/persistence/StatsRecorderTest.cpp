// The recorder between the game and the statistics file: what counts as a
// basket, the arcade's points per level, and when the table is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/persistence/StatsRecorder.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

class StatsRecorderTest : public ::testing::Test {
 protected:
  StatsRecorderTest() : folder_("stats-recorder") {
    EngineSettings settings;
    settings.platform.dataFolder = folder_.path().string();
    engine_ = std::make_unique<Engine>(settings);
    engine_->log().SetEchoToStderr(false);
    engine_->scenes().Register("Play", [this](Scene& scene) {
      recorder_ = &scene.CreateObject("Config").AddComponent<StatsRecorder>();
      ballA_ = &scene.CreateObject("ball");
      ballB_ = &scene.CreateObject("ball");
      ballC_ = &scene.CreateObject("ball");
    });
    engine_->scenes().Register("Other", [](Scene&) {});
    engine_->LoadSceneNow("Play");
  }

  PlayStats OnDisk() const { return PlayStats::Load(folder_.path().string(), engine_->log()); }

  TestFolder folder_;
  std::unique_ptr<Engine> engine_;
  StatsRecorder* recorder_ = nullptr;
  GameObject* ballA_ = nullptr;
  GameObject* ballB_ = nullptr;
  GameObject* ballC_ = nullptr;
};

TEST_F(StatsRecorderTest, ABasketCountsOnceAndOnlyForABallItSawThrown) {
  ASSERT_TRUE(StatsRecorder::InScene(*engine_->activeScene()) == recorder_);
  recorder_->ContestThrow(*ballA_, 3, 5);
  recorder_->ContestThrow(*ballB_, 3, 5);
  recorder_->ContestBasket(*ballA_);
  // The ball falls through the goal volume a second time.
  recorder_->ContestBasket(*ballA_);
  // A ball thrown by the computer never reached ContestThrow.
  recorder_->ContestBasket(*ballC_);
  EXPECT_EQ(recorder_->table().Cell(3, 5), (PlayStats::Count{2, 1}));
  EXPECT_EQ(recorder_->table().Station(3), (PlayStats::Count{2, 1}));
}

TEST_F(StatsRecorderTest, AnArcadeGameGivesThePointsOfEachLevelAndIsWrittenAtOnce) {
  recorder_->ArcadeGameStarted();
  recorder_->ArcadeLevelCleared(44);
  recorder_->ArcadeLevelCleared(190);
  recorder_->ArcadeGameOver(230);
  // A second game over of the same game (or one without a start) adds nothing.
  recorder_->ArcadeGameOver(230);
  const std::vector<std::vector<int32_t>> expected{{44, 146, 40}};
  EXPECT_EQ(std::vector<std::vector<int32_t>>(recorder_->table().ArcadeGames().begin(),
                                              recorder_->table().ArcadeGames().end()),
            expected);
  EXPECT_EQ(OnDisk(), recorder_->table());
}

TEST_F(StatsRecorderTest, ThrowsNotYetWrittenAreWrittenWhenTheSceneEnds) {
  recorder_->ContestThrow(*ballA_, 1, 1);
  EXPECT_TRUE(OnDisk().Empty()) << "a throw alone is not written at once";
  engine_->LoadSceneNow("Other");
  EXPECT_EQ(OnDisk().Cell(1, 1), (PlayStats::Count{1, 0}));
  // The next scene's recorder starts from the file.
  engine_->LoadSceneNow("Play");
  EXPECT_EQ(recorder_->table().Cell(1, 1), (PlayStats::Count{1, 0}));
}

}  // namespace
}  // namespace swish::testing
