// The arcade's rules in the real scene: level targets and time-out decisions,
// the countdown ticks, the hoop's motion, the HUD's count, pause pacing, and
// the answers to a continue offer.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/arcade/ArcadeFixture.h"
#include "game/arcade/ContinueUI.h"
#include "game/arcade/ToulanPageUI.h"
#include "game/screens/PauseUI.h"

namespace swish::testing {
namespace {

using ArcadeRules = ArcadeFixture;

TEST(ArcadeTargets, LevelTargetsAndTheHudAgree) {
  const int targets[] = {40, 190, 440, 690, 940, 1190};
  for (int level = 1; level <= 6; ++level) {
    Config::level = level;
    EXPECT_EQ(ToulanjiShoot::GetCompletedLevelScore(), targets[level - 1]) << level;
    EXPECT_EQ(ToulanPageUI::TargetFor(level), targets[level - 1]) << level;
  }
  Config::ResetStatics();
}

TEST_F(ArcadeRules, TimeOutDecidesByScoreLevelAndVideo) {
  struct Case {
    int level;
    int score;
    bool video;
    const char* shown;  // what shows 2.5 s after the time-out
    GameStatusMode after;
  };
  const Case cases[] = {
      {1, 40, false, "LevelUp", GameStatusMode::None},
      {1, 39, true, "ContinueUI", GameStatusMode::None},
      {1, 39, false, "TimeUp", GameStatusMode::None},
      {2, 190, false, "LevelUp", GameStatusMode::None},
      {2, 189, true, "ContinueUI", GameStatusMode::None},
      {2, 189, false, "TimeUp", GameStatusMode::None},
      {3, 440, false, "LevelUp", GameStatusMode::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.score));
    Restart();
    UseSimulatedHost({c.video ? "IsVideoAD=true" : "IsVideoAD=false"});
    LoadAndOpen();
    Config::level = c.level;
    Data::Current.scoreNum = c.score;
    shoot().second = 0.01f;
    Step(1);
    EXPECT_EQ(State(), GameStatusMode::None);
    StepSeconds(2.5f);
    EXPECT_TRUE(Obj(c.shown).activeSelf());
    EXPECT_EQ(State(), c.after);
    EXPECT_EQ(trace().Count("timeout"), 1);
    // Then the next level at the same score, or the end of the game.
    StepSeconds(1.0f);
    const bool levelUp = std::string_view(c.shown) == "LevelUp";
    const bool offer = std::string_view(c.shown) == "ContinueUI";
    EXPECT_EQ(Config::level, levelUp ? c.level + 1 : c.level);
    EXPECT_EQ(State(), levelUp ? GameStatusMode::Play
                       : offer ? GameStatusMode::None
                               : GameStatusMode::GameOver);
  }
}

TEST_F(ArcadeRules, CountdownTicksOncePerSecondThroughTheLastTen) {
  LoadAndOpen();
  shoot().second = 11.5f;
  StepSeconds(0.45f);
  EXPECT_EQ(trace().Count("sound", "clip=countdown_tick"), 0);  // 11 s left
  shoot().second = 2.0f;
  ASSERT_TRUE(RunOutTheClock());
  // At 2 s, then a little over 1 s later; the time-out comes before a third.
  EXPECT_EQ(trace().Count("sound", "clip=countdown_tick"), 2);
}

TEST_F(ArcadeRules, HoopStepGrowsWithTheLevelAndTurnsAtTheEdges) {
  LoadAndOpen();
  shoot().isMove = true;
  for (int level : {2, 5}) {
    Config::level = level;
    const float before = HoopX();
    Step(6);
    EXPECT_NEAR(before - HoopX(), 6.0f * (level - 1) / 2400, 1e-5f) << level;
  }
  // It keeps moving whatever the play state, and turns back at -0.28.
  Config::CurGameStatusMode = GameStatusMode::Pause;
  Config::level = 20;
  StepSeconds(3);
  EXPECT_GE(HoopX(), -0.28f - 19.0f / 2400 - 1e-4f);
  EXPECT_FALSE(shoot().isLeftOrRight);
  // A restart puts it back in the middle and stops it, keeping the direction.
  shoot().InitParams();
  EXPECT_FLOAT_EQ(HoopX(), 0);
  Step(5);
  EXPECT_FLOAT_EQ(HoopX(), 0);
  EXPECT_FALSE(shoot().isLeftOrRight);
}

TEST_F(ArcadeRules, TimeCountTurnsRedAndPulsesOncePerShownSecond) {
  LoadAndOpen();
  GameObject& time = Obj("TimeCount");
  Label& label = *time.GetComponent<Label>();
  shoot().second = 11.5f;
  Step(1);
  EXPECT_EQ(label.color, (Color{1, 1, 1, 1}));
  // The HUD shows what the controller counted in the frame before.
  shoot().second = 10.99f;
  Step(2);
  EXPECT_EQ(label.text, "10");
  EXPECT_EQ(label.color, (Color{1, 0, 0, 1}));
  EXPECT_GT(time.transform().localScale().x, 1.9f);
  Step(20);  // still 10: no second pulse
  EXPECT_FLOAT_EQ(time.transform().localScale().x, 1);
  shoot().second = 9.99f;
  Step(2);
  EXPECT_GT(time.transform().localScale().x, 1.9f);
  // New time above ten: white again.
  shoot().second = 45;
  Step(2);
  EXPECT_EQ(label.color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(scene().Find("Level")->GetComponent<Label>()->text, "Level-1");
  EXPECT_EQ(scene().Find("NextScore")->GetComponent<Label>()->text, "40");
}

TEST_F(ArcadeRules, PauseOnlyFromPlayAndEveryThirdPauseShowsAnInterstitial) {
  UseSimulatedHost({});
  Load();
  Click("ToulanjiPause");  // during the opening
  EXPECT_EQ(State(), GameStatusMode::None);
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 200));
  for (int i = 1; i <= 3; ++i) {
    Click("ToulanjiPause");
    ASSERT_EQ(State(), GameStatusMode::Pause);
    StepSeconds(0.6f);
    EXPECT_EQ(trace().Count("host", "method=showInterstitialNow arg=pause"), i == 3 ? 1 : 0);
    engine().input().QueueKey(Key::F12);  // the back key resumes
    Step(1);
    ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 60));
  }
  EXPECT_EQ(Config::pauseAdTimes, 3);
}

TEST_F(ArcadeRules, NativeAdvertPanelsWhenTheHostHasThem) {
  UseSimulatedHost({"IsNativeADLoaded:pause=true", "IsNativeADLoaded:failed=true"});
  LoadAndOpen();
  engine().input().QueueKey(Key::F12);
  Step(1);
  EXPECT_TRUE(Obj("PauseNativeAD").activeSelf());
  EXPECT_FALSE(Obj("PausePanel").activeSelf());
  EXPECT_EQ(trace().Count("host", "method=showPauseNativeAD"), 1);
  Click("Resume");
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 60));
  ASSERT_TRUE(RunOutTheClock());
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::GameOver; }, 4 * 60));
  EXPECT_TRUE(Obj("ToulanjiGameOverUINativeAD").activeSelf());
  EXPECT_FALSE(Obj("ToulanjiGameOverUI").activeSelf());
  EXPECT_EQ(trace().Count("host", "method=showGameOverNativeAD"), 1);
}

TEST_F(ArcadeRules, EveryThirdGameOverShowsAnInterstitial) {
  UseSimulatedHost({});
  Config::gameOverTimes = 1;  // one game over earlier in this run
  LoadAndOpen();
  for (int game = 0; game < 2; ++game) {
    ASSERT_TRUE(RunOutTheClock());
    ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::GameOver; }, 4 * 60));
    StepSeconds(0.6f);
    if (game == 0) {
      EXPECT_EQ(trace().Count("host", "method=showInterstitialNow arg=failed"), 0);
      Click("Replay");
      ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 200));
    }
  }
  EXPECT_EQ(Config::gameOverTimes, 3);
  EXPECT_EQ(trace().Count("host", "method=showInterstitialNow arg=failed"), 1);
}

// Answers that come after the offer was already answered change nothing.
TEST_F(ArcadeRules, ContinueOfferIsAnsweredOnce) {
  UseSimulatedHost({"IsVideoAD=true", "ContinueDelay=0.2"});
  LoadAndOpen();
  ASSERT_TRUE(RunOutTheClock());
  StepSeconds(1.6f);
  ContinueUI& panel = *Obj("ContinueUI").GetComponent<ContinueUI>();
  ASSERT_TRUE(panel.isOpen());
  // "OK" twice asks for two videos; the first callback grants the continue.
  Click("OK");
  Click("OK");
  EXPECT_EQ(trace().Count("host", "method=showVideoAD"), 2);
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 30));
  StepSeconds(0.3f);
  EXPECT_EQ(trace().Count("host", "message=ContinueCallback"), 2);
  EXPECT_EQ(trace().Count("level", "reason=continue"), 1);
  // A message other than "OK" is ignored.
  ASSERT_TRUE(RunOutTheClock());
  StepSeconds(1.6f);
  ASSERT_TRUE(panel.isOpen());
  engine().SendMessage("ContinueUI", "ContinueCallback", "Cancel");
  Step(1);
  EXPECT_TRUE(panel.isOpen());
  EXPECT_EQ(State(), GameStatusMode::None);
  // "Exit", then a second "Exit" and a late video during the closing: one game
  // over, and play does not start under the result panel.
  Click("OK");
  Click("Exit");
  panel.UIActive(Obj("Exit"));
  StepSeconds(0.3f);
  EXPECT_EQ(State(), GameStatusMode::GameOver);
  EXPECT_EQ(Config::gameOverTimes, 1);
  EXPECT_EQ(trace().Count("gameover"), 1);
}

TEST_F(ArcadeRules, BackKeyDuringTheResumeClosingDiscountsThePauseOnce) {
  LoadAndOpen();
  Click("ToulanjiPause");
  StepSeconds(2);
  const float start = shoot().gameTime;
  Click("Resume");
  Step(5);
  engine().input().QueueKey(Key::F12);
  Step(1);
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 60));
  StepSeconds(1);
  EXPECT_NEAR(shoot().gameTime - start, 2.55f, 0.1f);
}

TEST_F(ArcadeRules, ReplayDuringTheResumeClosingKeepsTheOpeningFrozen) {
  LoadAndOpen();
  Click("ToulanjiPause");
  Click("Resume");
  // The status is still Pause while the panel closes, so Replay answers.
  Step(5);
  Obj("PausePanel").GetComponent<PauseUI>()->UIActive(Obj("Replay"));
  StepSeconds(1);
  EXPECT_EQ(State(), GameStatusMode::None);
  EXPECT_FLOAT_EQ(shoot().second, 60);
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 120));
}

TEST_F(ArcadeRules, ContestFlagLeftOverDoesNotShutTheArcadePause) {
  Config::isGameOver = true;  // a contest left during its end sequence
  LoadAndOpen();
  Click("ToulanjiPause");
  StepSeconds(1);
  EXPECT_TRUE(Obj("PausePanel").activeSelf());
  Click("Resume");
  ASSERT_TRUE(StepUntil([&] { return State() == GameStatusMode::Play; }, 60));
}

TEST_F(ArcadeRules, TwoFingersFreezeTheHeldBall) {
  LoadAndOpen();
  engine().input().QueuePress({240, 250});
  Step(1);
  GameObject* ball = shoot().GetBasketballObj();
  ASSERT_NE(ball, nullptr);
  engine().input().QueueMove({260, 300});
  Step(1);
  const Vector3 held = ball->transform().position();
  engine().input().SetTouchCount(2);
  engine().input().QueueMove({300, 380});
  Step(10);
  EXPECT_LT(glm::length(ball->transform().position() - held), 1e-4f);
  engine().input().SetTouchCount(1);
}

// Nothing in the game calls it: it is reached by name, as the host sends it.
TEST_F(ArcadeRules, RecoveryStatusSentByNameWritesItsTwoLines) {
  LoadAndOpen();
  LogCapture log(engine().log());
  shoot().isShowFullAds = true;
  ASSERT_TRUE(engine().SendMessage("BallManager", "RecoveryStatus", ""));
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "isShowFullAds==>True");
  EXPECT_EQ(log.Lines()[1].text, "isShowFullAds11111==>False");
  EXPECT_FALSE(shoot().isShowFullAds);
}

}  // namespace
}  // namespace swish::testing
