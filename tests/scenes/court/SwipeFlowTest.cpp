// The whole path of a contest throw in the real court: a ball placed at a
// station, a swipe with pointer input, the launch, the goal, the trace.
#include "engine/Trace.h"
#include "game/hoop/BasketballDestory.h"
#include "scenes/court/CourtFixture.h"

namespace swish::testing {
namespace {

using SwipeFlow = CourtFixture;

// The ball goes in at the last rack position, counted from 0, while the trace and curIndex count
// from 1, so 4 comes back as 5. That position holds the colour ball, hence one goal makes the
// score 2.
TEST_F(SwipeFlow, SwipeThrowsTheWaitingBallAndTheTraceShowsThrowThenGoal) {
  TraceRecorder trace(engine().trace());
  GameObject& ball = PlaceBall(3, 4);
  Swipe(400);
  ASSERT_EQ(trace.Count("throw", "station=3"), 1);
  EXPECT_EQ(trace.Count("throw", "index=5"), 1);
  EXPECT_TRUE(shoot().isNeedGeneration);
  EXPECT_EQ(ball.GetComponent<BasketballDestory>()->curIndex, 5);
  EXPECT_TRUE(ball.GetComponent<BasketballDestory>()->isRotation);
  Run(3);
  ASSERT_EQ(trace.Count("goal"), 1);
  EXPECT_EQ(trace.Count("goal", "points=2"), 1);
  // Both indices start at 0, so if either event kind were absent from the list the strict
  // comparison below could not pass by accident for the goal.
  size_t throwAt = 0, goalAt = 0;
  for (size_t i = 0; i < trace.Events().size(); ++i) {
    if (trace.Events()[i].kind == "throw") throwAt = i;
    if (trace.Events()[i].kind == "goal") goalAt = i;
  }
  EXPECT_LT(throwAt, goalAt);
  EXPECT_EQ(Data::Current.scoreNum, 2);
}

// The ball and its shadow are followed through handles, because the plain reference may not be
// used once the ball is destroyed. The two runs add up to 4.8 and then 5.1 seconds, which bracket
// the five-second lifetime.
TEST_F(SwipeFlow, ThrownBallAndItsShadowAreGoneFiveSecondsAfterTheShot) {
  GameObject& ball = PlaceBall(1);
  Handle<GameObject> h = ball.handle();
  engine().Frame(kFrame);
  Handle<GameObject> shadow = ball.GetComponent<BasketballDestory>()->shadowObj;
  ASSERT_TRUE(shadow);
  EXPECT_TRUE(shadow->CompareTag("Shadow"));
  Swipe(300);
  Run(4.8f);
  EXPECT_TRUE(h);
  Run(0.3f);
  EXPECT_FALSE(h);
  EXPECT_FALSE(shadow);
}

// The limit is exclusive: 50 is refused and 51 throws. All three swipes act on the same ball and
// share one trace, so a final count of 1 also shows that the refused swipes left it throwable.
TEST_F(SwipeFlow, ShortOrDownwardSwipeLeavesTheBallWaiting) {
  TraceRecorder trace(engine().trace());
  PlaceBall(1);
  Swipe(50);
  Swipe(-200);
  EXPECT_EQ(trace.Count("throw"), 0);
  EXPECT_FALSE(shoot().isNeedGeneration);
  Swipe(51);
  EXPECT_EQ(trace.Count("throw"), 1);
}

TEST_F(SwipeFlow, SceneHasTheObjectsTheContestLooksUp) {
  for (const char* name : {"qiuchang",       "lanban",         "lanhuan",
                           "Into",           "huan",           "BasketballTrigger",
                           "OutTrigger",     "lanwang",        "ThreePointBallManager",
                           "Main Camera",    "Config",         "TimeFrontText",
                           "TimeFrontCount", "TimeLeftText",   "TimeLeftCount",
                           "TimeRightText",  "TimeRightCount", "nameValue",
                           "scoreValue",     "Pause",          "guanggao1",
                           "Rack5"})
    EXPECT_NE(scene().FindIncludingInactive(name), nullptr) << name;
  // These are looked up with inactive objects included, so the check is for existence and says
  // nothing about being visible.
  for (const char* name :
       {"Skip", "RoundOne", "RoundTwo", "Go", "Finish", "TimeUp", "NextOne", "PausePanel",
        "PauseNativeAD", "ThreePoingGameOverUI", "NextBtn", "ReplayBtn", "ExitBtn", "Item5"})
    EXPECT_NE(scene().FindIncludingInactive(name), nullptr) << name;
  EXPECT_TRUE(scene().Find("ThreePointBallManager")->CompareTag("BallManager"));
  EXPECT_TRUE(scene().Find("Main Camera")->CompareTag("MainCamera"));
  EXPECT_EQ(scene().Find("guanggao1")->layer(), 11);
}

}  // namespace
}  // namespace swish::testing
