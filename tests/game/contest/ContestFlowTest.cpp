// Whole contests in the real court, driven by pointer input frame by frame.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/contest/ContestFixture.h"
#include "game/core/ComponentFactory.h"
#include "game/core/Params.h"

namespace swish::testing {
namespace {

using ContestFlow = ContestFixture;

// Tells the kinds of ball apart by what is drawn: "ball_color" is the texture of the colour ball.
std::string TextureOf(GameObject& ball) {
  return ball.GetComponent<MeshRenderer>()->material->textureName;
}

Vector3 CameraPosition(Scene& scene) {
  return Camera::main(scene)->transform().position();
}

// Stations count from 1 but the list from 0, so station 1 reads entry 0. A station of 0 would
// index far outside the list.
Vector3 StationCamera(int station) {
  const Params& p = Config::paramList[static_cast<size_t>(station - 1)];
  return {p.cameraPositionX, p.cameraPositionY, p.cameraPositionZ};
}

// Plays both rounds in one run, because round two takes its shooters from the round-one ranking.
// The player makes every ball, so first place is certain whatever the computers score.
TEST_F(ContestFlow, AgainstTheComputerFromRoundOneToTheTrophy) {
  Enter(PlayMode::PlayerToComputer);
  EXPECT_EQ(State(), GameStatusMode::None);
  // The player and five computers. Before any ball is thrown the player stands last, at position
  // 5.
  ASSERT_EQ(Config::threePointDic.size(), 6u);
  EXPECT_EQ(Config::threePointDic.At(5).first, "Player");
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
  EXPECT_NEAR(Now(), 1.9, 0.05);  // the ready/go banners
  EXPECT_EQ(Data::Current.second, 60);
  EXPECT_EQ(Obj("nameValue").GetComponent<Label>()->text, "Player");

  // Round one: every ball of every rack; the colour ball is the fifth of
  // each, and the camera glides from station to station.
  std::string textures;
  std::set<int> stations;
  const double turnStart = Now();
  // The wait ends on a ready ball or on the end of play, so the state is tested again to leave the
  // loop without swiping at nothing.
  while (StepUntil([this] { return BallWaiting() || State() != GameStatusMode::Play; }, 600) &&
         State() == GameStatusMode::Play) {
    // The texture and the station are read before the swipe, while the ball is still the one
    // waiting at this station.
    textures += TextureOf(*shoot().basketballObj) == "ball_color" ? 'C' : 'n';
    stations.insert(Data::Current.viewIndex);
    EXPECT_LT(glm::distance(CameraPosition(scene()), StationCamera(Data::Current.viewIndex)),
              0.06f);
    Swipe();
  }
  EXPECT_EQ(textures, "nnnnCnnnnCnnnnCnnnnCnnnnC");
  EXPECT_EQ(stations.size(), 5u);
  // Five stations need only four moves; the opening at station 1 is not traced as one.
  EXPECT_EQ(trace().Count("station"), 4);
  ASSERT_TRUE(UntilResults());
  EXPECT_LT(Now() - turnStart, 60) << "the turn was shot in time";
  EXPECT_EQ(trace().Count("timeout"), 0);
  EXPECT_EQ(trace().Count("goal"), 25);
  // Twenty normal balls at 1 point and five colour balls at 2 make 30, the highest score possible.
  EXPECT_EQ(Data::Current.scoreNum, 30);
  // Ranked: the player's 30 beats every computer's roster result.
  EXPECT_EQ(Cell(0, "name"), "Player");
  EXPECT_EQ(Cell(0, "score"), "30");
  EXPECT_EQ(Cell(0, "ratio"), "100%");
  for (int row = 1; row < 6; ++row) {
    // Rows are ranked, so each one is matched to its record by the name it shows rather than by
    // position.
    const auto* record = Config::threePointDic.Find(Cell(row, "name"));
    ASSERT_NE(record, nullptr) << Cell(row, "name");
    EXPECT_EQ(Cell(row, "score"), std::to_string((*record)->curScore));
    EXPECT_EQ((*record)->curScore, (*record)->shootNormalCount + 2 * (*record)->shootColorCount);
  }
  EXPECT_TRUE(Obj("NextBtn").GetComponent<Button>()->isEnabled);
  EXPECT_FALSE(Obj("ThreePointPage").activeSelf());
  EXPECT_EQ(trace().Count("result", "round=1 rank=1 advance=true"), 1);
  // The player is at position 0 by now, so 1 and 2 are the best computers. Their names are copied
  // before the click to compare with the list that round two builds.
  const std::string first = Config::threePointDic.At(1).first;
  const std::string second = Config::threePointDic.At(2).first;

  // Round two: the player, then the two best computers on the court.
  Click("NextBtn");
  EXPECT_EQ(Config::CurRoundMode, RoundMode::RoundTwo);
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
  EXPECT_TRUE(Obj("ThreePointPage").activeSelf());
  EXPECT_FALSE(Obj("ThreePoingGameOverUI").activeSelf());
  ASSERT_EQ(Config::threePointRoundTwoDic.size(), 3u);
  EXPECT_EQ(Config::threePointRoundTwoDic.At(1).first, first);
  EXPECT_EQ(Config::threePointRoundTwoDic.At(2).first, second);
  const int firstRoundOne = (*Config::threePointDic.Find(first))->curScore;
  EXPECT_EQ(ShootTurn(), 25);
  EXPECT_EQ(Data::Current.scoreNum, 30);
  // The computers throw by themselves, and the skip button shows.
  ASSERT_TRUE(
      StepUntil([this] { return shoot().nextOne == 2 && State() == GameStatusMode::Play; }, 600));
  EXPECT_TRUE(Obj("Skip").activeInHierarchy());
  EXPECT_EQ(Config::curPlayerName, first);
  // Two whole computer turns have to run out here, hence a longer limit than the default 80 s.
  ASSERT_TRUE(UntilResults(200));
  EXPECT_EQ(shoot().nextOne, 3);
  EXPECT_EQ(trace().Count("plan", "shooter=2 last=30"), 1);
  // The second computer's plan is drawn against the round-one score of the first computer, not
  // against what that one has just thrown.
  EXPECT_EQ(trace().Count("plan", "shooter=3 last=" + std::to_string(firstRoundOne)), 1);
  // Each computer made exactly the planned balls it threw: planned makes go
  // in, planned misses stay out.
  ASSERT_EQ(shoot().AICacheList.size(), 2u);
  // AICacheList keeps the plans as drawn while the shots use up AIList, so the difference is the
  // makes really thrown. With 15 normal makes drawn and 4 left, the record must show 11.
  for (size_t k = 0; k < 2; ++k) {
    const AIModel& drawn = shoot().AICacheList[k];
    const AIModel& left = shoot().AIList[k];
    const int normal = drawn.NormalTotal() - left.NormalTotal();
    const int color = drawn.indexColorRandom - left.indexColorRandom;
    const auto& record = *Config::threePointRoundTwoDic.Find(k == 0 ? first : second);
    EXPECT_EQ(record->shootNormalCount, normal) << record->playerName;
    EXPECT_EQ(record->shootColorCount, color) << record->playerName;
    EXPECT_EQ(record->curScore, normal + 2 * color);
    EXPECT_GT(record->curScore, 0);
  }
  EXPECT_EQ(Cell(0, "name"), "Player");
  EXPECT_TRUE(Obj("Congratulation").activeSelf());
  EXPECT_FALSE(Obj("NextBtn").activeSelf());
  EXPECT_FALSE(Obj("ReplayBtn").activeSelf());
  EXPECT_FALSE(Obj("Item3").activeSelf());
  EXPECT_EQ(trace().Count("result", "round=2 rank=1 advance=false trophy=true"), 1);
  // Each round's result counts as one end, so a full contest adds two.
  EXPECT_EQ(Config::gameOverTimes, 2);

  // The trophy and the best scores are in the save file.
  std::map<std::string, int> best;
  // The scores are copied out first, because Restart clears the statics that hold them. The new
  // engine on the same folder then shows what reached the disk.
  for (const auto& [name, record] : Config::threePointRoundTwoDic) best[name] = record->curScore;
  Restart();
  EXPECT_EQ(GameData::GetInt("CupCount"), 1);
  EXPECT_EQ(GameData::GetInt("Player"), 30);
  for (const auto& [name, score] : best) {
    // A computer may have scored higher in round one than in round two, so the stored best can be
    // above the score compared here.
    EXPECT_GE(GameData::GetInt(name), score) << name;
  }
}

}  // namespace
}  // namespace swish::testing

namespace swish::testing {
namespace {

using ContestPlay = ContestFixture;

// With two players there is no ranking round: threePointDic stays empty and the scores go straight
// into threePointRoundTwoDic.
TEST_F(ContestPlay, TwoPlayersTakeOneTurnEachAndTheHigherScoreWins) {
  EnterAndOpen(PlayMode::PlayerToPlayer);
  EXPECT_EQ(Data::Current.second, 9999);
  EXPECT_EQ(Config::curPlayerName, "Player1");
  EXPECT_EQ(Config::threePointDic.size(), 0u);
  EXPECT_EQ(ShootTurn(), 25);
  EXPECT_EQ(Data::Current.scoreNum, 30);
  // The hand-over: the camera glides back to station 1, player 2 shoots.
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 600));
  EXPECT_EQ(shoot().nextOne, 2);
  EXPECT_EQ(Config::curPlayerName, "Player2");
  EXPECT_EQ(Data::Current.second, 9999);
  EXPECT_EQ(Data::Current.scoreNum, 0);
  EXPECT_FALSE(Obj("Skip").activeSelf());
  EXPECT_EQ(Config::threePointRoundTwoDic.size(), 1u);
  // Player 2 throws every third ball wide.
  EXPECT_EQ(ShootTurn([](int k) { return k % 3 == 0; }), 25);
  ASSERT_TRUE(UntilResults());
  EXPECT_EQ(Cell(0, "name"), "Player1");
  EXPECT_EQ(Cell(0, "score"), "30");
  EXPECT_EQ(Cell(1, "name"), "Player2");
  EXPECT_LT(std::stoi(Cell(1, "score")), 30);
  EXPECT_FALSE(Obj("DrawGame").activeSelf());
  EXPECT_FALSE(Obj("Item2").activeSelf());
  EXPECT_FALSE(Obj("NextBtn").activeSelf());
  EXPECT_FALSE(Obj("ReplayBtn").activeSelf());
  EXPECT_TRUE(Obj("ExitBtn").activeInHierarchy());
  EXPECT_EQ(trace().Count("result", "mode=players"), 1);
  Click("ExitBtn");
  // The click only asks for the home page; the change of scene needs frames to take place.
  Step(2);
  EXPECT_EQ(scene().name(), "HomePage");
  EXPECT_EQ(Config::CurScreenMode, ScreenMode::HomePage);
}

// The 20 s pause is far longer than the tolerance of one second, so a clock that ran on during it
// would show at once.
TEST_F(ContestPlay, APauseDoesNotCostTime) {
  EnterAndOpen(PlayMode::PlayerToComputer);
  StepSeconds(5);
  const int before = Data::Current.second;
  Click("Pause");
  EXPECT_EQ(State(), GameStatusMode::Pause);
  EXPECT_TRUE(Obj("PausePanel").activeSelf());
  StepSeconds(20);
  EXPECT_EQ(Data::Current.second, before);
  Click("Resume");
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 60));
  Step(2);
  EXPECT_NEAR(Data::Current.second, before, 1);
  EXPECT_FALSE(Obj("PausePanel").activeSelf());
  // Play goes on: the waiting ball still takes a swipe.
  ASSERT_TRUE(StepUntil([this] { return BallWaiting(); }, 60));
  // A clock that resumes is not enough: the ball that was waiting before the pause must also still
  // answer to input.
  Swipe();
  EXPECT_EQ(Data::Current.curNum, 1);
}

// The replay comes at an awkward moment, with a ball in flight and the rack partly used, so that
// leftovers of the old turn would show in the new one.
TEST_F(ContestPlay, ReplayFromThePauseMenuStartsTheTurnAfresh) {
  EnterAndOpen(PlayMode::PlayerToComputer);
  // Into station 2 with a ball in the air.
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(StepUntil([this] { return BallWaiting(); }, 600));
    Swipe();
  }
  EXPECT_EQ(Data::Current.viewIndex, 2);
  StepSeconds(0.2f);
  Click("Pause");
  Click("Replay");
  EXPECT_EQ(Data::Current.scoreNum, 0);
  EXPECT_EQ(Data::Current.viewIndex, 1);
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
  // The ball in flight has to be gone too; if it stayed, two objects would carry the tag.
  std::vector<GameObject*> balls;
  scene().FindGameObjectsWithTag("basketball", balls);
  EXPECT_EQ(balls.size(), 1u) << "only the new turn's first ball";
  EXPECT_EQ(Data::Current.second, 60);
  EXPECT_EQ(Config::threePointDic.size(), 6u);
  const Params& p = Config::paramList[0];
  EXPECT_LT(glm::distance(Camera::main(scene())->transform().position(),
                          Vector3(p.cameraPositionX, p.cameraPositionY, p.cameraPositionZ)),
            0.01f);
  // The old turn's pending station change does not move the new turn on.
  StepSeconds(5);
  EXPECT_EQ(Data::Current.viewIndex, 1);
  EXPECT_FALSE(shoot().isSwitch);
}

// With no ball thrown the player scores 0 and ranks last, which covers both the end by time and
// the closed way to round two.
TEST_F(ContestPlay, TimeUpEndsRoundOneAndALowRankCannotGoOn) {
  EnterAndOpen(PlayMode::PlayerToComputer);
  const double open = Now();
  // Nobody shoots: the counts turn red at 10 and tick once a second.
  ASSERT_TRUE(StepUntil([] { return Data::Current.second == 11; }, 61 * 60));
  auto* count = Obj("TimeFrontCount").GetComponent<TextMesh>();
  EXPECT_EQ(count->color.g, 1.0f);
  ASSERT_TRUE(StepUntil([] { return Data::Current.second == 10; }, 120));
  EXPECT_EQ(count->color.g, 0.0f);
  EXPECT_EQ(count->text, "10");
  ASSERT_TRUE(StepUntil([this] { return State() != GameStatusMode::Play; }, 12 * 60));
  EXPECT_NEAR(Now() - open, 59.5, 0.05);  // halves round to even: 0.5 left shows 0
  EXPECT_EQ(trace().Count("timeout"), 1);
  // The banner needs a moment to appear. It must say that time is up, not that all the balls were
  // thrown.
  StepSeconds(1);
  EXPECT_TRUE(Obj("TimeUp").activeSelf());
  EXPECT_FALSE(Obj("Finish").activeSelf());
  ASSERT_TRUE(UntilResults(5));
  // Row 5 is the last of the six contestants.
  EXPECT_EQ(Cell(5, "name"), "Player");
  EXPECT_FALSE(Obj("NextBtn").GetComponent<Button>()->isEnabled);
  // "ReplayBtn" plays round one again with a fresh draw.
  Click("ReplayBtn");
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
  EXPECT_EQ(Config::CurRoundMode, RoundMode::RoundOne);
  EXPECT_EQ(Data::Current.second, 60);
  EXPECT_FALSE(Obj("ThreePoingGameOverUI").activeSelf());
  // The failed try switched this button off. The new round has to switch it on again, or a good
  // second try could not go on.
  EXPECT_TRUE(Obj("NextBtn").GetComponent<Button>()->isEnabled);
  EXPECT_EQ(Obj("Item0").transform().Find("name")->gameObject().GetComponent<Label>()->text,
            Cell(0, "name"));
}

// A skipped turn shows the plan as drawn, as if every ball had been thrown, even though the first
// computer was already part of the way through its rack.
TEST_F(ContestPlay, SkipDuringTheFirstComputerTurnShowsThePlannedResults) {
  EnterAndOpen(PlayMode::PlayerToComputer);
  EXPECT_EQ(ShootTurn(), 25);
  ASSERT_TRUE(UntilResults());
  Click("NextBtn");
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
  // Skip is offered only on the computers' turns, so it stays hidden while the player shoots.
  EXPECT_FALSE(Obj("Skip").activeSelf());
  EXPECT_EQ(ShootTurn(), 25);
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 600));
  ASSERT_EQ(shoot().nextOne, 2);
  // Some balls are thrown before the skip, so a result built from the part-used plan would differ
  // from the full one.
  StepSeconds(4);
  Click("Skip");
  // One click passes over both computers: `nextOne` moves to the last shooter at once and the
  // results follow within 5 s.
  EXPECT_EQ(shoot().nextOne, 3);
  ASSERT_EQ(shoot().AICacheList.size(), 2u);
  ASSERT_TRUE(UntilResults(5));
  EXPECT_TRUE(trace().Count("result", "round=2") == 1);
  for (size_t k = 0; k < 2; ++k) {
    const AIModel& plan = shoot().AICacheList[k];
    // Plans 0 and 1 belong to the computers at positions 1 and 2 of the round-one ranking;
    // position 0 is the player.
    const std::string name =
        k == 0 ? Config::threePointDic.At(1).first : Config::threePointDic.At(2).first;
    bool found = false;
    // The final rows are ordered by score, which may swap the two computers, so each is looked up
    // by name.
    for (int row = 0; row < 3; ++row) {
      if (Cell(row, "name") != name) continue;
      found = true;
      EXPECT_EQ(Cell(row, "score"), std::to_string(plan.score));
      EXPECT_EQ(Cell(row, "colorCount"), std::to_string(plan.indexColorRandom));
      EXPECT_EQ(Cell(row, "normalCount"), std::to_string(plan.NormalTotal()));
    }
    EXPECT_TRUE(found) << name;
  }
  // The flag must be down again, or it would carry over into a later contest.
  EXPECT_FALSE(shoot().isSkip);
}

TEST_F(ContestPlay, TheAdvertBoardOpensTheStorePageOnlyDuringPlay) {
  Enter(PlayMode::PlayerToComputer);
  // Aim at the board behind the hoop through the camera of station 1.
  GameObject& board = Obj("guanggao2");
  Camera* camera = Camera::main(scene());
  // The board's screen position is worked out anew for each tap, because the camera may have moved
  // in between.
  auto tap = [&] {
    const Vector3 screen = camera->WorldToScreenPoint(board.transform().position());
    engine().input().QueuePress({screen.x, screen.y});
    Step(1);
    engine().input().QueueRelease({screen.x, screen.y});
    Step(1);
  };
  // The first tap falls in the ready/go banners, where the state is None, and must open nothing.
  tap();
  EXPECT_TRUE(engine().platform().openedUrls().empty());
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
  tap();
  // Exactly one page also shows that the early tap was dropped and not kept until play began.
  ASSERT_EQ(engine().platform().openedUrls().size(), 1u);
  EXPECT_EQ(engine().platform().openedUrls()[0], "market://details?id=com.swish.basketball");
}

}  // namespace
}  // namespace swish::testing

namespace swish::testing {
namespace {

using ContestGuards = ContestFixture;

TEST_F(ContestGuards, TheBackKeyPausesPlayButNotTheReadyGoBanners) {
  Enter(PlayMode::PlayerToComputer);
  // One second is inside the banners, which last about 1.9 s, so the key arrives before play has
  // opened.
  StepSeconds(1);
  engine().input().QueueKey(Key::F12);
  Step(1);
  EXPECT_EQ(State(), GameStatusMode::None);
  EXPECT_FALSE(Obj("PausePanel").activeSelf());
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 120));
  // The full 60 s show that the ignored key did not disturb the start of the turn.
  EXPECT_EQ(Data::Current.second, 60);
  engine().input().QueueKey(Key::F12);
  Step(1);
  EXPECT_EQ(State(), GameStatusMode::Pause);
  EXPECT_TRUE(Obj("PausePanel").activeSelf());
}

// The button can still be hit while its screen closes. The second click has to be received yet
// change nothing, or two turns would run over each other.
TEST_F(ContestGuards, ASecondClickDuringTheClosingSetsUpNoSecondTurn) {
  EnterAndOpen(PlayMode::PlayerToComputer);
  ShootTurn();
  ASSERT_TRUE(UntilResults());
  Click("NextBtn");
  // Again while the screen closes.
  Step(3);
  const Vector2 p = ScreenPointOf(Obj("NextBtn"));
  engine().input().QueuePress(p);
  Step(1);
  engine().input().QueueRelease(p);
  Step(1);
  // Two traced clicks show that the second one did reach the button; without this the single turn
  // below would prove nothing.
  EXPECT_EQ(trace().Count("click", "button=NextBtn"), 2);
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
  EXPECT_EQ(trace().Count("turn", "round=2"), 1);
  std::vector<GameObject*> balls;
  scene().FindGameObjectsWithTag("basketball", balls);
  // A second setup would have left another ball on the court.
  EXPECT_EQ(balls.size(), 1u);
}

// The clock runs out just after a rack's last ball, with the station change
// still pending: the next shooter starts at station 1 all the same.
TEST_F(ContestGuards, AHandOverByTimeStartsTheNextShooterAtStationOne) {
  EnterAndOpen(PlayMode::PlayerToComputer);
  ShootTurn();
  ASSERT_TRUE(UntilResults());
  Click("NextBtn");
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
  // Five balls use up the first rack, which is what makes a station change pending.
  for (int k = 0; k < 5; ++k) {
    ASSERT_TRUE(StepUntil([this] { return BallWaiting(); }, 600));
    Swipe();
  }
  StepSeconds(0.55f);  // the rack is found used up; its station change is 3 s away
  // Taking off the whole seconds shown leaves less than about half a second, which rounds to 0, so
  // the next frame ends the turn. With 50.3 s left and 50 shown, 0.3 s remains.
  shoot().gameTime -= static_cast<float>(Data::Current.second);
  Step(1);
  EXPECT_EQ(trace().Count("timeout", "shooter=1"), 1);
  ASSERT_TRUE(
      StepUntil([this] { return shoot().nextOne == 2 && State() == GameStatusMode::Play; }, 600));
  // These 3 s take the test past the moment when the old station change was due.
  StepSeconds(3);
  ASSERT_GE(trace().Count("throw", "station=1 index=1"), 2) << "the computer's first ball";
  EXPECT_EQ(Data::Current.viewIndex, 1);
  const Params& p = Config::paramList[0];
  EXPECT_LT(glm::distance(Camera::main(scene())->transform().position(),
                          Vector3(p.cameraPositionX, p.cameraPositionY, p.cameraPositionZ)),
            0.06f);
}

TEST_F(ContestGuards, EveryThirdContestEndAsksForAnInterstitial) {
  UseSimulatedHost();
  // Starting from 1, the first result makes the count 2 and asks for nothing; the second makes it
  // 3 and does ask.
  Config::gameOverTimes = 1;
  EnterAndOpen(PlayMode::PlayerToComputer);
  ShootTurn();
  ASSERT_TRUE(UntilResults());
  EXPECT_EQ(trace().Count("host", "method=showInterstitialNow"), 0);
  Click("ReplayBtn");
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
  ShootTurn();
  ASSERT_TRUE(UntilResults());
  EXPECT_EQ(trace().Count("host", "method=showInterstitialNow arg=failed"), 1);
  EXPECT_EQ(Config::gameOverTimes, 3);
  EXPECT_EQ(Config::reviewTimes, 2);
}

}  // namespace
}  // namespace swish::testing

namespace swish::testing {
namespace {

using ContestReplay = ContestFixture;

// Shots use up the plan as they go, so a replay has to fill it again from the copy in AICacheList.
// Otherwise the computer would start over with only the makes it had left.
TEST_F(ContestReplay, ReplayingAComputerTurnThrowsByTheWholePlanAgain) {
  EnterAndOpen(PlayMode::PlayerToComputer);
  ShootTurn();
  ASSERT_TRUE(UntilResults());
  Click("NextBtn");
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
  ShootTurn();
  ASSERT_TRUE(
      StepUntil([this] { return shoot().nextOne == 2 && State() == GameStatusMode::Play; }, 600));
  StepSeconds(8);
  // Some makes must be gone by now, or the comparison after the replay would hold without anything
  // being restored.
  ASSERT_LT(shoot().AIList[0].NormalTotal(), shoot().AICacheList[0].NormalTotal());
  Click("Pause");
  Click("Replay");
  ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 300));
  // The replay repeats the turn of the same computer and does not go back to the player.
  EXPECT_EQ(shoot().nextOne, 2);
  EXPECT_EQ(Data::Current.scoreNum, 0);
  EXPECT_EQ(Data::Current.viewIndex, 1);
  EXPECT_EQ(shoot().AIList[0].NormalTotal(), shoot().AICacheList[0].NormalTotal());
  EXPECT_EQ(shoot().AIList[0].indexColorRandom, shoot().AICacheList[0].indexColorRandom);
  // The computer throws again from station 1.
  const int before = trace().Count("throw", "station=1 index=1");
  StepSeconds(3);
  EXPECT_EQ(trace().Count("throw", "station=1 index=1"), before + 1);
}

}  // namespace
}  // namespace swish::testing

namespace swish::testing {
namespace {

using ContestRegistry = ContestFixture;

// The scene's configuration object refreshes the component registry, which
// finds the contest controller through the "BallManager" tag.
TEST_F(ContestRegistry, TheRegistryFindsTheContestController) {
  // Entering the scene is enough; the registry is filled before play opens.
  Enter(PlayMode::PlayerToComputer);
  ASSERT_TRUE(ComponentFactory::threePointShoot);
  // Comparing addresses shows that the registry holds this scene's own controller, not another
  // object of the same type.
  EXPECT_EQ(ComponentFactory::threePointShoot.get(), &shoot());
}

}  // namespace
}  // namespace swish::testing
