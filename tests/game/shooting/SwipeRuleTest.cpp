// The contest swipe's thresholds, read through the controller on the real
// court with pointer input (screen 480 × 800, so lengths are pixels).
#include <cmath>

#include "engine/Trace.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PlayerPrefs.h"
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

// Lengths in pixels of the screen's short side against 480, times the
// player's sensitivity (kept to 0.7..1.3): the same gesture throws the same on
// every screen, and 480 × 800 at 1 reads raw pixels.
TEST_F(SwipeRule, LengthsAreReadOnTheShortSideTimesTheSensitivity) {
  struct Case {
    int width, height;
    float sensitivity, length, drift;
    // What the rules read: no throw (-1), or the vertical reference length.
    float reads, sideways;
  };
  const float noThrow = -1;
  const Case cases[] = {
      // 2.25 pixels to the reference pixel: the medium swipe stays medium.
      {1080, 1920, 1, 720, 0, 320, 0},
      {1080, 1920, 1, 112, 0, noThrow, 0},
      {1080, 1920, 1, 113, 0, 113 / 2.25f, 0},
      {1080, 1920, 1, 1240, 0, 1240 / 2.25f, 0},
      {1080, 1920, 1, 300, 112, 300 / 2.25f, 0},
      {1080, 1920, 1, 300, 450, 300 / 2.25f, 0.2f},
      // Landscape: the short side is the height.
      {800, 480, 1, 300, 0, 300, 0},
      {800, 480, 1, 600, 0, 600, 0},
      // A tablet: 1.6 pixels to the reference pixel.
      {768, 1024, 1, 400, 0, 250, 0},
      {768, 1024, 1, 398, 0, 398 / 1.6f, 0},
      // Sensitivity, and values beyond its range.
      {480, 800, 1.3f, 200, 0, 260, 0},
      {480, 800, 1.3f, 39, 0, 39 * 1.3f, 0},
      {480, 800, 1.3f, 38, 0, noThrow, 0},
      {480, 800, 1.3f, 300, 40, 390, 0.052f},
      {480, 800, 0.7f, 300, 0, 210, 0},
      {480, 800, 2, 200, 0, 260, 0},
      {480, 800, 0.1f, 357, 0, 357 * 0.7f, 0},
      {480, 800, 0.1f, 358, 0, 358 * 0.7f, 0},
      {480, 800, std::nanf(""), 249, 0, 249, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " sensitivity "
                                      << c.sensitivity << " length " << c.length);
    Build();
    engine().platform().SetScreenSize(c.width, c.height);
    PlayerPrefs::Current().swipeSensitivity = c.sensitivity;
    TraceRecorder trace(engine().trace());
    PlaceBall(1);
    Swipe(c.length, c.drift);
    EXPECT_NEAR(shoot().offsetVelocityX, c.sideways, 1e-5f);
    ASSERT_EQ(trace.Count("throw"), c.reads == noThrow ? 0 : 1);
    if (c.reads == noThrow) continue;
    const float banded = c.reads >= 250 && c.reads <= 550 ? 120 : c.reads;
    EXPECT_NEAR(shoot().offsetVelocityY, (banded / 260 - 1) * 0.6f, 1e-5f);
  }
}

TEST_F(SwipeRule, ScaleFollowsTheScreen) {
  engine().platform().SetScreenSize(960, 1200);
  shoot().InitScale();
  EXPECT_FLOAT_EQ(shoot().scaleX, 2);
  EXPECT_FLOAT_EQ(shoot().scaleY, 1.5f);
  EXPECT_FLOAT_EQ(shoot().swipeScale, 2);
}

}  // namespace
}  // namespace swish::testing
