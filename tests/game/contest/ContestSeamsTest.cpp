// The seams of a contest turn in the real court, frame by frame: what the
// turn still had scheduled when it ended, the camera of a replayed turn, and
// the HUD's score across the buzzer and a pause.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/contest/ContestFixture.h"
#include "game/core/Params.h"

namespace swish::testing {
namespace {

Vector3 StationCamera(int station) {
  const Params& p = Config::paramList[static_cast<size_t>(station - 1)];
  return {p.cameraPositionX, p.cameraPositionY, p.cameraPositionZ};
}

class ContestSeamFixture : public ContestFixture {
 public:
  // For the tables' cases.
  using ContestFixture::BallWaiting;
  using ContestFixture::Click;
  using ContestFixture::EnterAndOpen;
  using ContestFixture::shoot;
  using ContestFixture::Step;
  using ContestFixture::StepUntil;
  using ContestFixture::Swipe;

  // Round one won, round two's player turn shot: the first computer throws.
  void ReachComputerTurn() {
    EnterAndOpen(PlayMode::PlayerToComputer);
    ASSERT_EQ(ShootTurn(), 25);
    ASSERT_TRUE(UntilResults());
    Click("NextBtn");
    ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
    ASSERT_EQ(ShootTurn(), 25);
    ASSERT_TRUE(
        StepUntil([this] { return shoot().nextOne == 2 && State() == GameStatusMode::Play; }, 600));
  }
  // Player 1's turn shot: player 2 is up.
  void ReachPlayerTwo() {
    EnterAndOpen(PlayMode::PlayerToPlayer);
    ASSERT_EQ(ShootTurn(), 25);
    ASSERT_TRUE(
        StepUntil([this] { return shoot().nextOne == 2 && State() == GameStatusMode::Play; }, 600));
  }
  // The rack of the current station thrown, by the swipe or by the computer;
  // then `wait` seconds.
  void ThrowRack(float wait) {
    const bool computer = Config::CurPlayMode == PlayMode::PlayerToComputer && shoot().nextOne > 1;
    for (int frames = 0; Data::Current.curNum < Data::Current.totalNum; ++frames) {
      ASSERT_LT(frames, 20 * 60) << "the rack was not thrown";
      if (computer) {
        Step(1);
      } else {
        ASSERT_TRUE(StepUntil([this] { return BallWaiting(); }, 600));
        Swipe();
      }
    }
    StepSeconds(wait);
  }
  float CameraOffStation(int station) {
    return glm::distance(Camera::main(scene())->transform().position(), StationCamera(station));
  }
  std::string HudScore() { return Obj("scoreValue").GetComponent<Label>()->text; }
  std::string PlayerRowScore() {
    for (int row = 0; row < 6; ++row)
      if (Cell(row, "name") == "Player") return Cell(row, "score");
    return "no row";
  }
};

// --- A station change pending when the turn ends -----------------------------

struct TurnEnd {
  const char* name;
  // Reaches a turn, throws a station's rack and ends the turn while its
  // station change is still pending.
  std::function<void(ContestSeamFixture&)> run;
};
void PrintTo(const TurnEnd& c, std::ostream* os) {
  *os << c.name;
}

class ContestTurnEnds : public ContestSeamFixture, public ::testing::WithParamInterface<TurnEnd> {};

const TurnEnd TURN_ENDS[] = {
    {"TimeUp",
     [](ContestSeamFixture& f) {
       f.EnterAndOpen(PlayMode::PlayerToComputer);
       f.ThrowRack(0.6f);  // the rack is found used up; its station change is 3 s away
       f.shoot().gameTime -= static_cast<float>(Data::Current.second);
       f.Step(1);
     }},
    {"SkipOfAComputerTurn",
     [](ContestSeamFixture& f) {
       f.ReachComputerTurn();
       f.ThrowRack(0.6f);
       f.Click("Skip");
     }},
};

TEST_P(ContestTurnEnds, TheEndedTurnsStationChangeNeverActs) {
  GetParam().run(*this);
  if (HasFatalFailure()) return;
  ASSERT_EQ(Config::isGameOver, true) << "the turn has ended";
  const int stations = trace().Count("station");
  const int results = trace().Count("result");
  ASSERT_TRUE(UntilResults(5));
  StepSeconds(3);
  EXPECT_EQ(trace().Count("station"), stations);
  EXPECT_EQ(trace().Count("result"), results + 1);
  EXPECT_EQ(Data::Current.viewIndex, 1);
  EXPECT_FALSE(shoot().isSwitch);
  EXPECT_LT(CameraOffStation(1), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Contest, ContestTurnEnds, ::testing::ValuesIn(TURN_ENDS),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Replay from the pause menu during a glide between stations -------------

struct GlideReplay {
  const char* name;
  PlayMode mode;
};
void PrintTo(const GlideReplay& c, std::ostream* os) {
  *os << c.name;
}

class ContestGlideReplay : public ContestSeamFixture,
                           public ::testing::WithParamInterface<GlideReplay> {};

const GlideReplay GLIDE_REPLAYS[] = {
    {"PlayerTwo", PlayMode::PlayerToPlayer},
    {"Computer", PlayMode::PlayerToComputer},
};

TEST_P(ContestGlideReplay, TheReplayedTurnStartsAtStationOneWithTheBallInView) {
  if (GetParam().mode == PlayMode::PlayerToPlayer)
    ReachPlayerTwo();
  else
    ReachComputerTurn();
  if (HasFatalFailure()) return;
  // Paused just before the station change, which comes all the same and
  // starts the glide to station 2 under the open menu.
  ThrowRack(2.9f);
  Click("Pause");
  ASSERT_TRUE(StepUntil([this] { return shoot().isSwitch; }, 120));
  const int shooter = shoot().nextOne;
  Click("Replay");
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
  EXPECT_EQ(shoot().nextOne, shooter);
  EXPECT_EQ(Data::Current.viewIndex, 1);
  EXPECT_FALSE(shoot().isSwitch);
  EXPECT_LT(CameraOffStation(1), 0.01f);
  GameObject* ball = shoot().basketballObj.get();
  ASSERT_NE(ball, nullptr);
  const Vector3 seen = Camera::main(scene())->WorldToScreenPoint(ball->transform().position());
  EXPECT_GT(seen.z, 0) << "in front of the camera";
  EXPECT_GT(seen.x, 0);
  EXPECT_LT(seen.x, 480);
  EXPECT_GT(seen.y, 0);
  EXPECT_LT(seen.y, 800);
  // It stays so: no glide of the replayed turn arrives later.
  StepSeconds(1);
  EXPECT_LT(CameraOffStation(1), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Contest, ContestGlideReplay, ::testing::ValuesIn(GLIDE_REPLAYS),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The HUD's score and the results -------------------------------------------

struct LateGoal {
  const char* name;
  // Throws a ball that goes in while play is not running.
  std::function<void(ContestSeamFixture&)> run;
};
void PrintTo(const LateGoal& c, std::ostream* os) {
  *os << c.name;
}

class ContestHudScore : public ContestSeamFixture,
                        public ::testing::WithParamInterface<LateGoal> {};

const LateGoal LATE_GOALS[] = {
    {"InAfterTheBuzzer",
     [](ContestSeamFixture& f) {
       ASSERT_TRUE(f.StepUntil([] { return Data::Current.second == 1; }, 61 * 60));
       f.Swipe();
     }},
    {"InDuringAPause",
     [](ContestSeamFixture& f) {
       ASSERT_TRUE(f.StepUntil([&f] { return f.BallWaiting(); }, 60));
       f.Swipe();
       f.Click("Pause");
     }},
};

TEST_P(ContestHudScore, ShowsWhatTheResultsCountAtEveryFrame) {
  EnterAndOpen(PlayMode::PlayerToComputer);
  GetParam().run(*this);
  if (HasFatalFailure()) return;
  ASSERT_EQ(Data::Current.curNum, 1) << "one ball in the air";
  ASSERT_TRUE(StepUntil([this] { return State() != GameStatusMode::Play; }, 120));
  for (int frame = 0; frame < 3 * 60; ++frame) {
    Step(1);
    ASSERT_EQ(HudScore(), std::to_string(Data::Current.scoreNum)) << "frame " << frame;
  }
  EXPECT_EQ(trace().Count("goal"), 1);
  EXPECT_EQ(HudScore(), "1");
}

INSTANTIATE_TEST_SUITE_P(Contest, ContestHudScore, ::testing::ValuesIn(LATE_GOALS),
                         [](const auto& info) { return std::string(info.param.name); });

using ContestBuzzer = ContestSeamFixture;

// After the buzzer the results count the late ball too: the HUD's last
// number is the table's.
TEST_F(ContestBuzzer, TheTableCountsTheBallTheHudShowedAfterTheBuzzer) {
  EnterAndOpen(PlayMode::PlayerToComputer);
  ASSERT_TRUE(StepUntil([] { return Data::Current.second == 1; }, 61 * 60));
  Swipe();
  ASSERT_TRUE(StepUntil([this] { return trace().Count("goal") == 1; }, 3 * 60));
  EXPECT_EQ(trace().Count("timeout"), 1) << "the ball went in after the buzzer";
  const std::string shown = HudScore();
  ASSERT_TRUE(UntilResults(5));
  EXPECT_EQ(shown, "1");
  EXPECT_EQ(PlayerRowScore(), shown);
}

}  // namespace
}  // namespace swish::testing
