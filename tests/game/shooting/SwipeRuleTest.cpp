// The contest swipe's thresholds, read through the controller on the real
// court with pointer input (screen 480 × 800, so lengths are pixels).
#include <cmath>

#include "engine/Trace.h"
#include "engine/physics/Rigidbody.h"
#include "game/hoop/BasketballDestory.h"
#include "scenes/court/CourtFixture.h"

namespace swish::testing {
namespace {

using SwipeRule = CourtFixture;

TEST_F(SwipeRule, LengthAndDriftThresholds) {
  struct Case {
    float length, drift;
    bool throws;
    float up, sideways;
  };
  const float banded = (120.0f / 260 - 1) * 0.6f;
  const Case cases[] = {
      {50, 0, false, 0, 0},
      {51, 0, true, (51.0f / 260 - 1) * 0.6f, 0},
      {200, 0, true, (200.0f / 260 - 1) * 0.6f, 0},
      {249, 0, true, (249.0f / 260 - 1) * 0.6f, 0},
      {250, 0, true, banded, 0},
      {550, 0, true, banded, 0},
      {551, 0, true, (551.0f / 260 - 1) * 0.6f, 0},
      {300, 50, true, banded, 0},
      {300, -50, true, banded, 0},
      {300, 51, true, banded, 0.051f},
      {300, 200, true, banded, 0.2f},
  };
  for (const Case& c : cases) {
    Build();
    TraceRecorder trace(engine().trace());
    GameObject& ball = PlaceBall(1);
    Swipe(c.length, c.drift);
    EXPECT_EQ(trace.Count("throw"), c.throws ? 1 : 0) << c.length;
    EXPECT_NEAR(shoot().offsetVelocityX, c.sideways, 1e-5f) << c.length << " " << c.drift;
    if (!c.throws) continue;
    EXPECT_NEAR(shoot().offsetVelocityY, c.up, 1e-5f) << c.length;
    EXPECT_GE(shoot().offsetVelocityZ, -0.15f);
    EXPECT_LE(shoot().offsetVelocityZ, -0.1f);
    // Station 1's frame is the world's: X = 0 - sideways, Y = 9.5 + up.
    engine().Frame(kFrame);
    const Vector3 v = ball.GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, -c.sideways, 0.02f) << c.length;
    EXPECT_NEAR(v.y, 9.5f + c.up - 9.81f * kFrame, 0.05f) << c.length;
  }
}

TEST_F(SwipeRule, LaunchTurnsTheLocalVelocityByTheBallsRotation) {
  // Station 4's balls face 90.5 degrees about Y: forward -3.95 becomes -X.
  GameObject& ball = PlaceBall(4);
  shoot().LaunchBall(ball, Vector3(0));
  engine().Frame(kFrame);
  const Vector3 v = ball.GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(v.x, -3.95f * std::sin(glm::radians(90.5f)), 0.02f);
  EXPECT_NEAR(v.z, -3.95f * std::cos(glm::radians(90.5f)), 0.02f);
}

TEST_F(SwipeRule, FifthBallOfTheRackIsTheColourBall) {
  for (int thrown = 0; thrown < 5; ++thrown) {
    GameObject& ball = PlaceBall(2, thrown);
    Swipe(300);
    EXPECT_EQ(ball.GetComponent<BasketballDestory>()->curIndex, thrown + 1);
    EXPECT_EQ(Data::Current.curNum, thrown + 1);
  }
}

TEST_F(SwipeRule, NoSwipeIsReadWhilePlayIsStoppedOrTheNextBallIsDue) {
  TraceRecorder trace(engine().trace());
  PlaceBall(1);
  Config::CurGameStatusMode = GameStatusMode::Pause;
  Swipe(300);
  // Just thrown: the next ball is due half a second later.
  shoot().isNeedGeneration = true;
  shoot().generationTime = static_cast<float>(engine().time().time);
  Config::CurGameStatusMode = GameStatusMode::Play;
  Swipe(300);
  EXPECT_EQ(trace.Count("throw"), 0);
}

TEST_F(SwipeRule, ScaleFollowsTheScreen) {
  engine().platform().SetScreenSize(960, 1200);
  shoot().InitScale();
  EXPECT_FLOAT_EQ(shoot().scaleX, 2);
  EXPECT_FLOAT_EQ(shoot().scaleY, 1.5f);
}

}  // namespace
}  // namespace swish::testing
