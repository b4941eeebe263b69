// The goal rule of both modes and its pop-ups, on a goal volume with the
// feedback widgets and an arcade controller to ask whether the hoop moves.
#include <string>

#include "engine/Trace.h"
#include "engine/ui/Widget.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/hoop/BasketballDestory.h"
#include "game/hoop/HoopFixture.h"
#include "game/hoop/ToulanBasketball.h"

namespace swish::testing {
namespace {

// Sets up the goal volume with all its feedback widgets. A test chooses the mode through
// Config::CurScreenMode, sends a ball in with Enter, then reads the counters in Data::Current and
// the state of the widgets.
class GoalRule : public HoopFixture {
 protected:
  void SetUp() override {
    HoopFixture::SetUp();
    Load([](Scene& s) {
      auto& goal = s.CreateObject("goal").AddComponent<BasketballTrigger>();
      // Makes a widget in its closed state: inactive and at scale 0.01. A pop has to return to
      // this state when it closes, which the streak test checks.
      auto widget = [&](const char* name, bool sprite) {
        GameObject& o = s.CreateObject(name);
        if (sprite)
          o.AddComponent<Sprite>();
        else
          o.AddComponent<Label>();
        o.transform().SetLocalScale(Vector3(0.01f));
        o.SetActive(false);
        return &o;
      };
      // The score display is no pop that opens and closes: it stays active at scale 1 and just
      // swells on a goal.
      goal.scoreObj = &s.CreateObject("Score");
      goal.addScoreObj = widget("addScore", false);
      goal.comboObj = widget("combo", false);
      goal.num1Obj = widget("num1", true);
      goal.num2Obj = widget("num2", true);
      goal.num3Obj = widget("num3", true);
      goal.coolObj = widget("cool", true);
      goal.goodObj = widget("good", true);
      goal.greatObj = widget("great", true);
      goal.perfectObj = widget("perfect", true);
      GameObject& manager = s.CreateObject("BallManager");
      manager.SetTag("BallManager");
      manager.AddComponent<ToulanjiShoot>();
    });
  }

  BasketballTrigger& goal() { return *scene().FindObjectOfType<BasketballTrigger>(); }
  // The widgets start inactive, so the search has to include inactive objects.
  GameObject& Named(const char* name) { return *scene().FindIncludingInactive(name); }
  const std::string& SpriteOf(const char* name) {
    return Named(name).GetComponent<Sprite>()->spriteName;
  }

  // curIndex is the ball's place in its rack, from 1 to 5 in these tests, and decides whether it
  // counts as a colour ball.
  GameObject& ContestBall(int curIndex) {
    GameObject& b = Ball(scene());
    b.AddComponent<BasketballDestory>().curIndex = curIndex;
    return b;
  }
  GameObject& ArcadeBall() {
    GameObject& b = Ball(scene());
    b.AddComponent<ToulanBasketball>();
    return b;
  }
  // Calls the handler with the ball's collider directly, so the ball's position and the physics
  // play no part.
  void Enter(GameObject& ball) { goal().OnTriggerEnter(*ball.GetComponent<SphereCollider>()); }
};

TEST_F(GoalRule, ContestColourBallScoresTwoAndOthersOneWithTheScorePop) {
  Config::CurScreenMode = ScreenMode::ThreePoint;
  // One ball of each index: four normal ones at 1 point and one colour ball at 2 make 4 + 2 = 6.
  for (int index = 1; index <= 5; ++index) Enter(ContestBall(index));
  EXPECT_EQ(Data::Current.scoreNum, 6);
  EXPECT_EQ(Data::Current.shootNormalNum, 4);
  EXPECT_EQ(Data::Current.shootColorNum, 1);
  // The goal and streak counters belong to the arcade rule and must stay untouched in the contest.
  EXPECT_EQ(Data::Current.goalsNum, 0);
  EXPECT_EQ(Data::Current.continueNum, 0);
  // The score doubles in size at once and is back to 1 after 31 frames, a little over half a
  // second.
  EXPECT_EQ(Named("Score").transform().localScale(), Vector3(2));
  Frames(31);
  EXPECT_EQ(Named("Score").transform().localScale(), Vector3(1));
}

TEST_F(GoalRule, OnlyBallsCountAndAnyGoalRecordsTheBallAndResetsTheNet) {
  Config::CurScreenMode = ScreenMode::ThreePoint;
  GameObject& other = Ball(scene());
  other.SetTag("Untagged");
  Enter(other);
  EXPECT_EQ(Data::Current.scoreNum, 0);
  // An object without the ball tag must not be handed to the net either.
  EXPECT_FALSE(goal().ballObject);
  // Outside both play modes nothing is counted, but the net still takes the ball.
  Config::CurScreenMode = ScreenMode::HomePage;
  GameObject& ball = ContestBall(1);
  Enter(ball);
  EXPECT_EQ(Data::Current.scoreNum, 0);
  EXPECT_TRUE(goal().ballObject.Is(&ball));
  // Together these two flags say that a ball is in the net and that its shape is not restored yet.
  EXPECT_TRUE(BasketballTrigger::onHit);
  EXPECT_FALSE(BasketballTrigger::isRestore);
}

TEST_F(GoalRule, ArcadeStreakPointsAndPraise) {
  Config::CurScreenMode = ScreenMode::Toulanji;
  // Stays set for the whole run, so each goal extends the streak by one.
  Config::isContinue = true;
  struct Step {
    int streak;
    int points;
    const char* praise;  // null: none
  };
  // Streaks 2, 4 and 6 earn praise at the normal 2 points; from 8 on each goal gives 3 points and
  // "perfect". The odd streaks below 8 show no praise, which proves that an earlier praise is not
  // simply left standing.
  const Step steps[] = {{1, 2, nullptr},   {2, 2, "cool"},     {3, 2, nullptr},   {4, 2, "good"},
                        {5, 2, nullptr},   {6, 2, "great"},    {7, 2, nullptr},   {8, 3, "perfect"},
                        {9, 3, "perfect"}, {10, 3, "perfect"}, {11, 3, "perfect"}};
  Data::Current.continueNum = 0;
  for (const Step& s : steps) {
    // The score keeps adding up over the steps, so the points of one goal are taken as a
    // difference.
    const int before = Data::Current.scoreNum;
    GameObject& ball = ArcadeBall();
    Enter(ball);
    EXPECT_EQ(Data::Current.continueNum, s.streak);
    EXPECT_EQ(Data::Current.scoreNum - before, s.points) << "streak " << s.streak;
    EXPECT_TRUE(ball.GetComponent<ToulanBasketball>()->isInLanwang);
    // Checks all four widgets, so that a second praise showing beside the right one would fail.
    // The null test comes first because a std::string must not be built from a null pointer.
    for (const char* name : {"cool", "good", "great", "perfect"})
      EXPECT_EQ(Named(name).activeSelf(), s.praise && std::string(s.praise) == name)
          << "streak " << s.streak << " " << name;
    EXPECT_TRUE(Named("combo").activeSelf());
    EXPECT_EQ(Named("addScore").GetComponent<Label>()->text, "+" + std::to_string(s.points));
    // The cast cuts off a fraction of a frame; the two extra frames make up for it. Each step thus
    // starts with no pop on screen.
    Frames(static_cast<int>(BasketballTrigger::POP_HOLD_SECONDS * 60) + 2);  // every pop has closed
    EXPECT_EQ(Named("perfect").transform().localScale(), Vector3(0.01f));
  }
  EXPECT_EQ(Data::Current.goalsNum, 11);
  EXPECT_EQ(Data::Current.progressNum, 11);
  // Where the points label has to rest after its last pop.
  EXPECT_EQ(Named("addScore").transform().localPosition(), Vector3(132, 340, 0));
}

// A second goal while the first one's pops are still up: the new streak and
// praise pops take their place at once and then stay their own full hold,
// never cut short by the first pops' closing steps.
TEST_F(GoalRule, ANewArcadePopReplacesOneStillShowing) {
  Config::CurScreenMode = ScreenMode::Toulanji;
  Config::isContinue = true;
  struct Case {
    int firstStreak, secondStreak;
    const char *firstPraise, *secondPraise;
  };
  const int hold = static_cast<int>(BasketballTrigger::POP_HOLD_SECONDS * 60);
  // The first case reuses the same praise widget, the second changes from one widget to another.
  // The two need different handling when a pop is replaced.
  for (Case c : {Case{8, 9, "perfect", "perfect"}, Case{2, 4, "cool", "good"}}) {
    SCOPED_TRACE(c.secondPraise);
    // A new recorder for each case, so that the counts of 1 below cover this case alone.
    TraceRecorder trace(engine().trace());
    // The goal adds one, so the counter is set one below the wanted streak: 7 gives 8.
    Data::Current.continueNum = c.firstStreak - 1;
    Enter(ArcadeBall());
    // Halfway through the hold the first pops are still up when the second goal comes.
    Frames(hold / 2);
    Data::Current.continueNum = c.secondStreak - 1;
    Enter(ArcadeBall());
    // When both goals share a widget it is now showing the second pop, so it can't be expected to
    // be closed.
    if (std::string(c.firstPraise) != c.secondPraise) {
      EXPECT_FALSE(Named(c.firstPraise).activeSelf());
      EXPECT_EQ(Named(c.firstPraise).transform().localScale(), Vector3(0.01f));
    }
    // The trace names the pop being replaced, which shows that the second goal took over a running
    // pop and did not open beside it.
    EXPECT_EQ(trace.Count("pop", std::string("kind=praise text=") + c.secondPraise +
                                     " replaces=" + c.firstPraise),
              1);
    EXPECT_EQ(
        trace.Count("pop", "kind=combo text=" + std::to_string(c.secondStreak) + " replaces=combo"),
        1);
    // Past the first goal's closing time the new pops are still up, and they
    // close a full hold after their own goal.
    Frames(hold / 2 + 5);
    EXPECT_TRUE(Named(c.secondPraise).activeSelf());
    EXPECT_TRUE(Named("combo").activeSelf());
    Frames(hold / 2 + 5);
    EXPECT_FALSE(Named(c.secondPraise).activeSelf());
    EXPECT_FALSE(Named("combo").activeSelf());
  }
}

TEST_F(GoalRule, ArcadeStreakRestartsAfterAMissUnlessTheHoopMoves) {
  Config::CurScreenMode = ScreenMode::Toulanji;
  Config::isContinue = false;
  Data::Current.continueNum = 5;
  Enter(ArcadeBall());
  // The streak of 5 is dropped and this goal counts as the first of a new one.
  EXPECT_EQ(Data::Current.continueNum, 1);
  // While the hoop moves the throw has set the streak; the goal leaves it.
  scene().Find("BallManager")->GetComponent<ToulanjiShoot>()->isMove = true;
  Data::Current.continueNum = 1;
  Enter(ArcadeBall());
  // A 2 here would mean that the throw and the goal had both counted the same ball.
  EXPECT_EQ(Data::Current.continueNum, 1);
}

TEST_F(GoalRule, ABallThrownBeforeARestartScoresNothingButTheNetTakesIt) {
  Config::CurScreenMode = ScreenMode::Toulanji;
  auto& shoot = *scene().Find("BallManager")->GetComponent<ToulanjiShoot>();
  // Puts the controller in its second game, so a ball marked 1 belongs to the game before.
  shoot.gameNumber = 2;
  struct Case {
    int throwGame;
    int points;
  };
  // Never thrown, thrown in this game, thrown in the game before.
  for (Case c : {Case{0, 2}, Case{2, 2}, Case{1, 0}}) {
    SCOPED_TRACE(c.throwGame);
    // New data for each case, so that the expected points are totals and not differences.
    Data::New();
    GameObject& ball = ArcadeBall();
    ball.GetComponent<ToulanBasketball>()->throwGame = c.throwGame;
    Enter(ball);
    EXPECT_EQ(Data::Current.scoreNum, c.points);
    // A goal here is worth 2 points, so halving gives the number of goals: 2 / 2 = 1, or 0 for the
    // old ball.
    EXPECT_EQ(Data::Current.goalsNum, c.points / 2);
    // The old ball is not marked as scored, although the net takes it.
    EXPECT_EQ(ball.GetComponent<ToulanBasketball>()->isInLanwang, c.points > 0);
    EXPECT_TRUE(goal().ballObject.Is(&ball));
  }
}

TEST_F(GoalRule, StreakDigits) {
  struct Case {
    const char* text;
    bool second, third;
    const char *d1, *d2, *d3;
  };
  // A number with more than three digits shows as 99 on two sprites. As "1000" comes right after
  // "105", it also checks that the third digit is switched off again.
  for (Case c : {Case{"7", false, false, "ts_combo_7", nullptr, nullptr},
                 Case{"12", true, false, "ts_combo_1", "ts_combo_2", nullptr},
                 Case{"105", true, true, "ts_combo_1", "ts_combo_0", "ts_combo_5"},
                 Case{"1000", true, false, "ts_combo_9", "ts_combo_9", nullptr}}) {
    goal().ComboShow(c.text);
    EXPECT_EQ(Named("num2").activeSelf(), c.second) << c.text;
    EXPECT_EQ(Named("num3").activeSelf(), c.third) << c.text;
    EXPECT_EQ(SpriteOf("num1"), c.d1) << c.text;
    // A hidden digit may keep an old sprite, so its name is not compared.
    if (c.d2) {
      EXPECT_EQ(SpriteOf("num2"), c.d2) << c.text;
    }
    if (c.d3) {
      EXPECT_EQ(SpriteOf("num3"), c.d3) << c.text;
    }
  }
}

TEST_F(GoalRule, MissingFeedbackObjectIsLoggedOnceAndPlayGoesOn) {
  LogCapture log(engine().log());
  // Clears one reference as if it had not been assigned in the scene.
  goal().comboObj = nullptr;
  Config::CurScreenMode = ScreenMode::Toulanji;
  Enter(ArcadeBall());
  Enter(ArcadeBall());
  EXPECT_EQ(log.Count(LogLevel::Error, "comboObj"), 1);
  // Both goals count, so the missing widget does not stop the rule, while the error is logged for
  // the first one alone.
  EXPECT_EQ(Data::Current.goalsNum, 2);
}

}  // namespace
}  // namespace swish::testing
