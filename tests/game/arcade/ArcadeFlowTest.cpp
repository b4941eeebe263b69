// Whole arcade games in the real machine scene, driven by frames and pointer
// input only.
#include <gtest/gtest.h>

#include <cmath>

#include "game/arcade/ArcadeFixture.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveRecords.h"

namespace swish::testing {
namespace {

using ArcadeFlow = ArcadeFixture;

TEST_F(ArcadeFlow, OpeningShowsReadyThenGoAndStartsTheClockAfterIt) {
  Load();
  EXPECT_EQ(State(), GameStatusMode::None);
  EXPECT_EQ(Config::CurScreenMode, ScreenMode::Toulanji);
  EXPECT_EQ(Config::level, 1);
  EXPECT_EQ(Data::Current.second, 60);
  // Six balls lie in the machine at their places.
  std::vector<GameObject*> balls;
  scene().FindGameObjectsWithTag("basketball", balls);
  ASSERT_EQ(balls.size(), 6u);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_LT(glm::length(balls[i]->transform().position() - shoot().ballInitPostion[i]), 0.05f);

  StepSeconds(0.8f);
  EXPECT_TRUE(Obj("Ready").activeSelf());
  EXPECT_FALSE(Obj("Go").activeSelf());
  StepSeconds(0.7f);
  EXPECT_FALSE(Obj("Ready").activeSelf());
  EXPECT_TRUE(Obj("Go").activeSelf());
  EXPECT_EQ(State(), GameStatusMode::None);
  EXPECT_FLOAT_EQ(shoot().second, 60);  // the clock waits for the opening
  StepSeconds(0.5f);
  EXPECT_EQ(State(), GameStatusMode::Play);
  EXPECT_FALSE(Obj("Go").activeSelf());
  EXPECT_EQ(Obj("Go").transform().localPosition(), Vector3(0, 90, 0));
  EXPECT_EQ(Obj("Go").transform().localScale(), Vector3(3));
  EXPECT_EQ(trace().Count("state", "mode=Play"), 1);
  EXPECT_EQ(trace().Count("sound", "clip=start_whistle"), 1);
}

// Throws through the swipe, level 1 cleared at its time-out, level 2 with the
// moving hoop, and the end of the game there without a video: the result
// panel, the stored figures, the history and the leaderboard.
TEST_F(ArcadeFlow, WholeGameThroughTwoLevelsToTheResults) {
  UseSimulatedHost({});
  LoadAndOpen();
  // One strong flick every 0.75 s until the target is reached.
  while (State() == GameStatusMode::Play && Data::Current.scoreNum < 40) {
    StrongFlick();
    StepSeconds(0.7f);
  }
  ASSERT_GE(Data::Current.scoreNum, 40) << "the strong flick scores on the still hoop";
  EXPECT_EQ(trace().Count("goal"), Data::Current.goalsNum);
  EXPECT_GT(Data::Current.curNum, 0);
  EXPECT_EQ(Config::level, 1);
  EXPECT_FLOAT_EQ(HoopX(), 0);

  ASSERT_TRUE(RunOutTheClock());
  EXPECT_EQ(State(), GameStatusMode::None);
  EXPECT_TRUE(Obj("TimeUp").activeSelf());
  StepSeconds(2.1f);
  EXPECT_TRUE(Obj("LevelUp").activeSelf());
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 120));
  EXPECT_EQ(Config::level, 2);
  EXPECT_FLOAT_EQ(shoot().second, 45);
  EXPECT_TRUE(shoot().isMove);
  EXPECT_EQ(ToulanjiShoot::GetCompletedLevelScore(), 190);
  // Level 2: the hoop moves 1/2400 per physics step, first towards -x.
  const float before = HoopX();
  Step(10);
  EXPECT_NEAR(HoopX() - before, -10.0f / 2400, 1e-5f);
  EXPECT_EQ(scene().Find("Level")->GetComponent<Label>()->text, "Level-2");
  EXPECT_EQ(scene().Find("NextScore")->GetComponent<Label>()->text, "190");

  const int score = Data::Current.scoreNum;
  ASSERT_TRUE(RunOutTheClock());
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::GameOver; }, 4 * 60));
  StepSeconds(0.6f);
  GameObject& panel = Obj("ToulanjiGameOverUI");
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(panel.transform().localScale(), Vector3(683));
  EXPECT_FALSE(Obj("ToulanjiPage").activeSelf());
  EXPECT_EQ(trace().Count("gameover"), 1);
  // Nothing stored before: every figure above 0 shows its red arrow.
  auto value = [&](const char* item) {
    return panel.transform().Find(item)->Find("Value")->gameObject().GetComponent<Label>()->text;
  };
  auto red = [&](const char* item) {
    return panel.transform().Find(item)->Find("RedJiantou")->gameObject().activeSelf();
  };
  EXPECT_EQ(value("Item3"), std::to_string(score));
  EXPECT_EQ(value("Item4"), std::to_string(score));
  EXPECT_TRUE(red("Item1"));
  EXPECT_TRUE(red("Item3"));
  EXPECT_TRUE(red("Item4"));
  EXPECT_EQ(trace().Count("host", "method=SumbitScore arg=" + std::to_string(score)), 1);

  // What was stored survives a restart of the app.
  Restart();
  EXPECT_EQ(GameData::GetInt("HighScore"), score);
  EXPECT_EQ(GameData::GetInt("CurScore"), score);
  auto history = SaveRecords::ParseScoreHistory(GameData::GetString("ScoreHistory", ""), nullptr);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].name, "Player");
  EXPECT_EQ(history[0].highScore, score);
}

TEST_F(ArcadeFlow, MissedTargetWithAVideoOffersAContinueThatGrants45Seconds) {
  UseSimulatedHost({"IsVideoAD=true", "ContinueDelay=2"});
  LoadAndOpen();
  ASSERT_TRUE(RunOutTheClock());
  StepSeconds(1.1f);
  GameObject& panel = Obj("ContinueUI");
  ASSERT_TRUE(panel.activeSelf());
  EXPECT_EQ(State(), GameStatusMode::None);
  StepSeconds(0.5f);
  Click("OK");
  EXPECT_EQ(trace().Count("host", "method=showVideoAD"), 1);
  EXPECT_TRUE(Config::isShowVideo);
  // The panel waits for the video; the clock stands still meanwhile.
  StepSeconds(1.5f);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(State(), GameStatusMode::None);
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 60));
  EXPECT_EQ(trace().Count("host", "message=ContinueCallback to=ContinueUI text=OK"), 1);
  EXPECT_FLOAT_EQ(shoot().second, 45);
  EXPECT_EQ(Config::level, 1);
  EXPECT_EQ(ToulanjiShoot::GetCompletedLevelScore(), 40);
  EXPECT_FALSE(shoot().isMove);
  StepSeconds(0.6f);
  EXPECT_FALSE(panel.activeSelf());
  StepSeconds(5);
  EXPECT_FALSE(Config::isShowVideo);

  // Below the target again: another offer, and "Exit" ends the game at once.
  ASSERT_TRUE(RunOutTheClock());
  StepSeconds(1.6f);
  ASSERT_TRUE(panel.activeSelf());
  Click("Exit");
  EXPECT_EQ(State(), GameStatusMode::GameOver);
  EXPECT_TRUE(Obj("ToulanjiGameOverUI").activeSelf());
  StepSeconds(0.6f);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(Config::gameOverTimes, 1);
}

TEST_F(ArcadeFlow, WithoutAVideoTheMissedTargetEndsTheGame) {
  LoadAndOpen();  // no host: no video is ever ready
  ASSERT_TRUE(RunOutTheClock());
  StepSeconds(0.7f);
  EXPECT_FALSE(Obj("TimeUp").activeSelf());  // the buzzer first, the banner 0.8 s later
  StepSeconds(0.2f);
  EXPECT_TRUE(Obj("TimeUp").activeSelf());
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::GameOver; }, 3 * 60));
  EXPECT_FALSE(Obj("ContinueUI").activeSelf());
  EXPECT_TRUE(Obj("ToulanjiGameOverUI").activeSelf());
  EXPECT_EQ(Config::reviewTimes, 1);
}

TEST_F(ArcadeFlow, PauseResumesWithoutLosingTime) {
  UseSimulatedHost({});
  LoadAndOpen();
  StepSeconds(5);
  const float left = shoot().second;
  const float playStart = shoot().gameTime;
  Click("ToulanjiPause");
  EXPECT_EQ(State(), GameStatusMode::Pause);
  GameObject& panel = Obj("PausePanel");
  EXPECT_TRUE(panel.activeSelf());
  StepSeconds(3);
  EXPECT_NEAR(shoot().second, left, 2.5f / 60);  // only the click's frames ran
  const float secondBefore = shoot().second;
  Click("Resume");
  EXPECT_EQ(State(), GameStatusMode::Pause);  // the panel closes over 0.5 s
  StepSeconds(0.45f);
  EXPECT_EQ(State(), GameStatusMode::Pause);
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 10));
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FLOAT_EQ(shoot().second, secondBefore);
  // The whole pause, closing included, is added to the play's start.
  EXPECT_NEAR(shoot().gameTime - playStart, 3.5f + 2.0f / 60, 0.05f);
  EXPECT_EQ(trace().Count("host", "method=hideNativeAD"), 1);
}

TEST_F(ArcadeFlow, PauseReplayRestartsAndPauseExitGoesHome) {
  LoadAndOpen();
  StrongFlick();
  StepSeconds(3);
  Click("ToulanjiPause");
  Click("Replay");
  EXPECT_EQ(State(), GameStatusMode::None);
  EXPECT_EQ(Data::Current.scoreNum, 0);
  EXPECT_EQ(Data::Current.curNum, 0);
  EXPECT_FLOAT_EQ(shoot().second, 60);
  StepSeconds(0.6f);
  EXPECT_FALSE(Obj("PausePanel").activeSelf());
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 120));

  Click("ToulanjiPause");
  Click("Exit");
  Step(1);
  EXPECT_EQ(engine().activeScene()->name(), "HomePage");
}

TEST_F(ArcadeFlow, ResultPanelReplayRestartsAndExitGoesHome) {
  LoadAndOpen();
  ASSERT_TRUE(RunOutTheClock());
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::GameOver; }, 4 * 60));
  StepSeconds(0.6f);
  Click("Replay");
  EXPECT_EQ(State(), GameStatusMode::None);
  EXPECT_TRUE(Obj("ToulanjiPage").activeSelf());
  EXPECT_EQ(Config::level, 1);
  StepSeconds(0.6f);
  EXPECT_FALSE(Obj("ToulanjiGameOverUI").activeSelf());
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 120));
  ASSERT_TRUE(RunOutTheClock());
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::GameOver; }, 4 * 60));
  StepSeconds(0.6f);
  Click("Exit");
  Step(1);
  EXPECT_EQ(engine().activeScene()->name(), "HomePage");
  EXPECT_EQ(Config::CurScreenMode, ScreenMode::HomePage);
}

}  // namespace
}  // namespace swish::testing
