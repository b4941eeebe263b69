#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "game/core/PlayerPrefs.h"
#include "game/shooting/ArcadeSwipe.h"
#include "scenes/arcade/SwipeFixture.h"
#include "support/ScriptTrace.h"

namespace swish::testing {
namespace {

Vector3 VelocityOf(GameObject& ball) {
  return ball.GetComponent<Rigidbody>()->velocity();
}

using ArcadeSwipe = SwipeFixture;

TEST_F(ArcadeSwipe, ScaleFollowsTheScreen) {
  Build(720, 1280, 4);
  EXPECT_FLOAT_EQ(shoot().scaleX, 1.5f);
  EXPECT_FLOAT_EQ(shoot().scaleY, 1.6f);
  engine().platform().SetScreenSize(240, 400);
  shoot().InitScale();
  EXPECT_FLOAT_EQ(shoot().scaleX, 0.5f);
  EXPECT_FLOAT_EQ(shoot().scaleY, 0.5f);
}

TEST_F(ArcadeSwipe, PressOnEmptySpaceSpawnsOnlyInsideTheBand) {
  // 800 / 1.7 = 470.6: the band is 140 < y < 470.6 on a 480 × 800 screen.
  struct Case {
    float y;
    bool spawns;
  };
  for (Case c : {Case{140, false}, Case{141, true}, Case{470, true}, Case{471, false},
                 Case{60, false}, Case{700, false}}) {
    SCOPED_TRACE(c.y);
    Build(480, 800, 4);
    Press({240, c.y});
    EXPECT_EQ(Spawned(), c.spawns ? 1 : 0);
    GameObject* held = shoot().GetBasketballObj();
    ASSERT_EQ(held != nullptr, c.spawns);
    if (held) {
      Vector3 expected = camera().ScreenToWorldPoint({240, c.y, 1.2f});
      EXPECT_NEAR(glm::distance(held->transform().position(), expected), 0, 1e-4f);
    }
  }
}

TEST_F(ArcadeSwipe, BandEdgesScaleWithTheScreen) {
  Build(720, 1280, 4);
  // 140 × 1.6 = 224; 1280 / 1.7 = 752.9.
  Press({360, 224});
  EXPECT_EQ(Spawned(), 0);
  Release({360, 224});
  Press({360, 225});
  EXPECT_EQ(Spawned(), 1);
  Release({360, 225});
  Press({360, 753});
  EXPECT_EQ(Spawned(), 1);
}

TEST_F(ArcadeSwipe, PressOnALyingBallTakesItAnywhereAndDropsItAtOnceBelowTheBand) {
  GameObject& high = LayBall({240, 650});
  Press({240, 650});
  EXPECT_EQ(shoot().GetBasketballObj(), &high);
  EXPECT_EQ(Spawned(), 0);
  Release({240, 650});

  GameObject& low = LayBall({100, 100});
  Press({100, 100});
  // The press frame counts as held: below the band the ball is let go at once.
  EXPECT_EQ(shoot().GetBasketballObj(), nullptr);
  EXPECT_TRUE(shoot().isGrab);
  EXPECT_NEAR(
      glm::distance(low.transform().position(), camera().ScreenToWorldPoint({100, 100, 1.2f})), 0,
      0.01f);
  Release({100, 400});
  EXPECT_EQ(Data::Current.curNum, 0);
  EXPECT_FALSE(shoot().isGrab);
  EXPECT_EQ(Spawned(), 0);
}

TEST_F(ArcadeSwipe, HeldBallFollowsTheFingerInsideTheBand) {
  Press({240, 200});
  GameObject* ball = shoot().GetBasketballObj();
  ASSERT_NE(ball, nullptr);
  Move({300, 400}, 30);
  Vector3 expected = camera().ScreenToWorldPoint({300, 400, 1.2f});
  EXPECT_NEAR(glm::distance(shoot().tempPostion, expected), 0, 1e-4f);
  // Carried, not falling: it gathers no speed while held.
  EXPECT_NEAR(glm::length(VelocityOf(*ball)), 0, 1e-4f);
}

TEST_F(ArcadeSwipe, LingeringAboveTheBandFumblesTheBall) {
  Press({240, 300});
  GameObject* ball = shoot().GetBasketballObj();
  ASSERT_NE(ball, nullptr);
  // Up to 0.5 s above the band it is still held; past that it is let go.
  Move({240, 600}, 29);
  EXPECT_EQ(shoot().GetBasketballObj(), ball);
  Move({240, 600}, 2);
  EXPECT_EQ(shoot().GetBasketballObj(), nullptr);
  float x = ball->transform().position().x;
  Vector3 v = VelocityOf(*ball);
  EXPECT_NEAR(v.x, x, 1e-3f);
  EXPECT_NEAR(v.y, 0.1f, 1e-3f);
  EXPECT_NEAR(v.z, 0.1f, 1e-3f);
  EXPECT_FLOAT_EQ(shoot().grabTime, 0);
  Release({240, 700});
  EXPECT_EQ(Data::Current.curNum, 0);
  EXPECT_FALSE(shoot().isGrab);
}

TEST_F(ArcadeSwipe, TimeAboveTheBandAddsUpWithinATouchOnly) {
  // Each touch presses in the band at y 300, moves through `path` (a height
  // held for some frames), and lets go at the last height.
  struct Leg {
    float y;
    int frames;
  };
  struct Case {
    const char* what;
    std::vector<std::vector<Leg>> touches;
    int throws;
  };
  const Case cases[] = {
      // 0.3 s above the band, twice: each flick throws.
      {"two touches", {{{600, 18}}, {{600, 18}}}, 2},
      // Nine quick flicks that each pass 0.1 s above the band.
      {"nine touches", std::vector<std::vector<Leg>>(9, {{600, 6}}), 9},
      // 0.3 s above, back into the band, 0.3 s above: one touch fumbles.
      {"one touch", {{{600, 18}, {300, 5}, {600, 18}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(480, 800, 10);  // a ball for every flick: none comes back here
    for (const std::vector<Leg>& path : c.touches) {
      Press({240, 300});
      for (const Leg& leg : path) Move({240, leg.y}, leg.frames);
      Release({240, path.back().y});
    }
    EXPECT_EQ(Data::Current.curNum, c.throws);
  }
}

TEST_F(ArcadeSwipe, ADropWhoseReleaseCameOutsidePlayLeavesTheNextTouchItsThrow) {
  Press({240, 300});
  Move({240, 120});  // below the band: dropped
  ASSERT_TRUE(shoot().isGrab);
  Config::CurGameStatusMode = GameStatusMode::Pause;
  Release({240, 120});
  Config::CurGameStatusMode = GameStatusMode::Play;
  Swipe({240, 300}, {240, 300}, {240, 600});
  EXPECT_EQ(Data::Current.curNum, 1);
}

TEST_F(ArcadeSwipe, MovingBelowTheBandDropsTheBall) {
  Press({240, 300});
  GameObject* ball = shoot().GetBasketballObj();
  ASSERT_NE(ball, nullptr);
  Move({240, 120});
  EXPECT_EQ(shoot().GetBasketballObj(), nullptr);
  Release({240, 500});
  EXPECT_EQ(Data::Current.curNum, 0);
  EXPECT_NEAR(glm::length(VelocityOf(*ball)), 0, 1e-4f);
}

TEST_F(ArcadeSwipe, FlickLengthPicksNoThrowOrOneOfTwoSpeeds) {
  struct Case {
    float up;
    bool throws;
    float vy;
  };
  for (Case c : {Case{40, false, 0}, Case{50, false, 0}, Case{51, true, 3}, Case{100, true, 3},
                 Case{101, true, 4.8f}, Case{300, true, 4.8f}}) {
    SCOPED_TRACE(c.up);
    Build(480, 800, 4);
    Swipe({240, 200}, {240, 200}, {240, 200 + c.up});
    EXPECT_EQ(Data::Current.curNum, c.throws ? 1 : 0);
    EXPECT_EQ(shoot().GetBasketballObj(), nullptr);
    EXPECT_FALSE(shoot().isShoot);
    std::vector<GameObject*> balls;
    scene().FindGameObjectsWithTag("basketball", balls);
    ASSERT_EQ(balls.size(), 1u);
    Vector3 v = VelocityOf(*balls[0]);
    if (c.throws) {
      EXPECT_FLOAT_EQ(v.y, c.vy);
      EXPECT_NEAR(v.z, 1 / 0.16f / 2.4f, 1e-4f);
      EXPECT_TRUE(balls[0]->GetComponent<SphereCollider>()->isTrigger);
    } else {
      // Released without a throw: it stays where the finger left it.
      EXPECT_NEAR(glm::length(v), 0, 1e-4f);
      EXPECT_FALSE(balls[0]->GetComponent<SphereCollider>()->isTrigger);
    }
  }
}

TEST_F(ArcadeSwipe, WorkedThrowGoesOutWithTheWorldVelocityAndATraceLine) {
  TraceRecorder trace(engine().trace());
  Swipe({240, 200}, {240, 200}, {300, 500});
  ASSERT_EQ(trace.Count("throw"), 1);
  EXPECT_NEAR(shoot().offsetVelocityX, 60.0f / 500, 1e-5f);
  EXPECT_FLOAT_EQ(shoot().offsetVelocityY, 4.8f);
  EXPECT_NEAR(shoot().offsetVelocityZ, 2.6042f, 1e-3f);
  std::vector<GameObject*> balls;
  scene().FindGameObjectsWithTag("basketball", balls);
  ASSERT_EQ(balls.size(), 1u);
  Vector3 v = VelocityOf(*balls[0]);
  EXPECT_NEAR(v.x, 0.12f, 1e-5f);
  EXPECT_FLOAT_EQ(v.y, 4.8f);
}

TEST_F(ArcadeSwipe, SidewaysDivisorByReleasePlace) {
  struct Case {
    float x, divisor;
  };
  for (Case c : {Case{-0.5f, 200}, Case{-0.2f, 200}, Case{-0.19f, 250}, Case{-0.1f, 250},
                 Case{-0.05f, 500}, Case{0, 500}, Case{0.05f, 500}, Case{0.06f, 300},
                 Case{0.19f, 300}, Case{0.2f, 1000}, Case{0.21f, 500}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(swish::ArcadeSwipe::SidewaysDivisor(c.x), c.divisor);
  }
}

// The pointer x that holds a ball at world x (1.2 in front of the camera).
float ScreenXFor(float worldX) {
  const float halfWidth = 1.2f * std::tan(30 * kDegToRad) * 480.0f / 800.0f;
  return 240 * (1 + worldX / halfWidth);
}

TEST_F(ArcadeSwipe, MediumSwipesFromTheLeftSnapToFixedSpeeds) {
  struct Case {
    float ballX, dx, vx;
  };
  for (Case c : {Case{-0.3f, 150, 110.0f / 200}, Case{-0.3f, -150, -110.0f / 200},
                 Case{-0.3f, 100, 100.0f / 200}, Case{-0.3f, 240, 240.0f / 200},
                 Case{-0.1f, 150, 160.0f / 250}, Case{-0.1f, 100, 100.0f / 250},
                 Case{0.1f, 150, 150.0f / 300}, Case{0.3f, 150, 150.0f / 500}}) {
    SCOPED_TRACE(::testing::Message() << c.ballX << " " << c.dx);
    Build(480, 800, 4);
    const float x = ScreenXFor(c.ballX);
    Swipe({x, 200}, {x, 200}, {x + c.dx, 500});
    EXPECT_NEAR(shoot().offsetVelocityX, c.vx, 1e-4f);
  }
}

TEST_F(ArcadeSwipe, TheSameSidewaysGestureAimsTheSameAtEveryScreenSize) {
  // A gesture in pixels of the 480 × 800 reference screen, made on a screen of
  // another size: the sideways speed is the reference swipe over the divisor,
  // snapped or not, whatever the size.
  struct Gesture {
    float ballX, dx, vx;
  };
  const Gesture gestures[] = {{0, 30, 30.0f / 500},         {0, -60, -60.0f / 500},
                              {-0.3f, 150, 110.0f / 200},   {-0.3f, 100, 100.0f / 200},
                              {-0.1f, -150, -160.0f / 250}, {0.1f, 150, 150.0f / 300}};
  struct Size {
    int width, height;
  };
  for (Size size : {Size{480, 800}, Size{720, 1280}, Size{1080, 1920}, Size{1080, 2400}}) {
    const float sx = static_cast<float>(size.width) / 480;
    const float sy = static_cast<float>(size.height) / 800;
    // The pointer x that holds a ball at world x, 1.2 in front of the camera.
    const float halfWidth = 1.2f * std::tan(30 * kDegToRad) * sx * 480 / (sy * 800);
    for (Gesture g : gestures) {
      SCOPED_TRACE(::testing::Message()
                   << size.width << "x" << size.height << " " << g.ballX << " " << g.dx);
      Build(size.width, size.height, 4);
      const float x = static_cast<float>(size.width) / 2 * (1 + g.ballX / halfWidth);
      Swipe({x, 200 * sy}, {x, 200 * sy}, {x + g.dx * sx, 500 * sy});
      EXPECT_NEAR(shoot().offsetVelocityX, g.vx, 1e-4f);
      EXPECT_FLOAT_EQ(shoot().offsetVelocityY, 4.8f);
    }
  }
}

// The flick's upward length in pixels of the screen's short side against 480,
// times the player's sensitivity: the same gesture throws or not, weakly or
// strongly, on every screen.
TEST_F(ArcadeSwipe, FlickLengthIsReadOnTheShortSideTimesTheSensitivity) {
  struct Case {
    int width, height;
    float sensitivity, up, dx;
    float vy, vx;  // vy 0: no throw
  };
  const Case cases[] = {
      {1080, 1920, 1, 112, 0, 0, 0},
      {1080, 1920, 1, 113, 0, 3, 0},
      {1080, 1920, 1, 225, 0, 3, 0},
      {1080, 1920, 1, 227, 0, 4.8f, 0},
      {1080, 1920, 1, 300, 135, 4.8f, 0.12f},
      {800, 480, 1, 101, 0, 4.8f, 0},
      {800, 480, 1, 50, 0, 0, 0},
      {480, 800, 1.3f, 39, 0, 3, 0},
      {480, 800, 1.3f, 38, 0, 0, 0},
      {480, 800, 1.3f, 77, 100, 4.8f, 0.26f},
      {480, 800, 0.7f, 143, 0, 4.8f, 0},
      {480, 800, 0.7f, 142, 0, 3, 0},
      {480, 800, 5, 39, 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " sensitivity "
                                      << c.sensitivity << " up " << c.up);
    Build(c.width, c.height, 4);
    PlayerPrefs::Current().swipeSensitivity = c.sensitivity;
    const Vector2 start{static_cast<float>(c.width) / 2, 0.3f * static_cast<float>(c.height)};
    Swipe(start, start, start + Vector2(c.dx, c.up));
    ASSERT_EQ(Data::Current.curNum, c.vy > 0 ? 1 : 0);
    if (c.vy == 0) continue;
    EXPECT_FLOAT_EQ(shoot().offsetVelocityY, c.vy);
    EXPECT_NEAR(shoot().offsetVelocityX, c.vx, 1e-4f);
  }
}

TEST_F(ArcadeSwipe, ThrowStartsAStreakOnlyAfterAMiss) {
  Data::Current.continueNum = 5;
  Config::isContinue = true;
  Swipe({240, 200}, {240, 200}, {240, 500});
  EXPECT_EQ(Data::Current.continueNum, 5);
  Config::isContinue = false;
  Swipe({240, 200}, {240, 200}, {240, 500});
  EXPECT_EQ(Data::Current.continueNum, 1);
  EXPECT_EQ(Data::Current.curNum, 2);
}

TEST_F(ArcadeSwipe, FullPoolWithNothingReusableGivesNoBallForThatTouch) {
  Build(480, 800, 1);
  Press({240, 300});
  GameObject* first = shoot().GetBasketballObj();
  ASSERT_NE(first, nullptr);
  pool().SetReuseTest([](GameObject&) { return false; });
  Release({240, 320});  // put down without a throw, away from the next press
  Press({400, 300});
  EXPECT_EQ(shoot().GetBasketballObj(), nullptr);
  Move({240, 320});
  Release({240, 600});
  EXPECT_EQ(Data::Current.curNum, 0);
  EXPECT_EQ(pool().LiveCount("ball"), 1);
}

TEST_F(ArcadeSwipe, FullPoolReusesTheOldestFreeBall) {
  Build(480, 800, 2);
  Swipe({240, 300}, {240, 300}, {240, 310});  // ball A, put down without a throw
  GameObject* a = scene().FindWithTag("basketball");
  Press({100, 300});  // ball B, kept in hand
  GameObject* b = shoot().GetBasketballObj();
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  Release({100, 310});
  Press({380, 300});
  EXPECT_EQ(shoot().GetBasketballObj(), a);
  EXPECT_EQ(pool().LiveCount("ball"), 2);
}

TEST_F(ArcadeSwipe, TwoFingersHoldTheBallAtItsLastDraggedPlace) {
  Press({240, 300});
  GameObject* ball = shoot().GetBasketballObj();
  Move({240, 350}, 3);
  const Vector3 kept = shoot().tempPostion;
  engine().input().SetTouchCount(2);
  Move({100, 450}, 10);
  EXPECT_NEAR(glm::distance(ball->transform().position(), kept), 0, 1e-4f);
  engine().input().SetTouchCount(1);
  Move({100, 450});
  EXPECT_NEAR(
      glm::distance(ball->transform().position(), camera().ScreenToWorldPoint({100, 450, 1.2f})), 0,
      1e-4f);
}

TEST_F(ArcadeSwipe, NothingIsReadOutsidePlay) {
  Config::CurGameStatusMode = GameStatusMode::Pause;
  Press({240, 300});
  EXPECT_EQ(Spawned(), 0);
}

TEST_F(ArcadeSwipe, MissingCameraIsLoggedOnceAndTouchesDoNothing) {
  LogCapture log(engine().log());
  scene().Find("Main Camera")->SetActive(false);
  Swipe({240, 300}, {240, 300}, {240, 600});
  Swipe({240, 300}, {240, 300}, {240, 600});
  EXPECT_EQ(log.Count(LogLevel::Error, "MainCamera"), 1);
  EXPECT_EQ(Data::Current.curNum, 0);
}

}  // namespace
}  // namespace swish::testing

namespace swish::testing {
namespace {

TEST_F(ArcadeSwipe, SceneWithoutThePoolSaysSoOnceAndTakesOnlyLyingBalls) {
  LogCapture log(engine().log());
  engine().scenes().Register("NoPool", [](Scene& s) {
    GameObject& cam = s.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().nearClipPlane = 0.05f;
    s.CreateObject("BallManager").AddComponent<ToulanjiShoot>();
  });
  engine().LoadSceneNow("NoPool");
  engine().Frame(kFrame);
  Press({240, 300});
  EXPECT_EQ(shoot().GetBasketballObj(), nullptr);
  Release({240, 600});
  GameObject& lying = LayBall({240, 300});
  Press({240, 300});
  EXPECT_EQ(shoot().GetBasketballObj(), &lying);
  EXPECT_EQ(log.Count(LogLevel::Error, "\"Balls\""), 1);
}

TEST_F(ArcadeSwipe, ThrowMarksTheBallInFlightAndThePoolKeepsItUntilItIsBack) {
  Build(480, 800, 1);
  Press({240, 300});
  GameObject* ball = shoot().GetBasketballObj();
  ASSERT_NE(ball, nullptr);
  auto* flags = ball->GetComponent<ToulanBasketball>();
  flags->isInLanwang = true;
  Move({240, 320});
  Release({240, 600});
  EXPECT_TRUE(flags->isHitButtom);
  EXPECT_FALSE(flags->isInLanwang);
  // The only ball is in flight: a press in the band takes nothing.
  Press({240, 300});
  EXPECT_EQ(shoot().GetBasketballObj(), nullptr);
  Release({240, 600});
  EXPECT_EQ(Data::Current.curNum, 1);
  // Back at the machine's bottom it may be taken again.
  flags->isHitButtom = false;
  Press({240, 300});
  EXPECT_EQ(shoot().GetBasketballObj(), ball);
}

}  // namespace
}  // namespace swish::testing

namespace swish::testing {
namespace {

// The real machine played by the real binary: a flick 6 % of the screen width
// to the right of the middle goes in on a small screen and on a phone's.
TEST(ArcadeSwipeOnScreen, TheSameFlickScoresAtEverySize) {
  const std::string binary = SWISH_BINARY_DIR "/swish";
  ASSERT_EQ(::access(binary.c_str(), X_OK), 0) << "build the swish target first";
  struct Case {
    const char* size;
    float sx, sy;
  };
  for (Case c : {Case{"480x800", 1, 1}, Case{"1080x1920", 2.25f, 2.4f}}) {
    SCOPED_TRACE(c.size);
    // The arcade flick (take, hold, let go higher), 30 reference pixels right.
    std::ostringstream script;
    script << "3.0 press " << 240 * c.sx << " " << 250 * c.sy << "\n"
           << "3.034 move " << 250 * c.sx << " " << 300 * c.sy << "\n"
           << "3.068 release " << 270 * c.sx << " " << 560 * c.sy << "\n";
    ScriptOptions options;
    options.deviceId = "arcade-sizes";
    options.args = {"--size", c.size, "--seconds", "5"};
    const ScriptRun run = RunSwishScriptText(binary, script.str(), options);
    ASSERT_TRUE(run.Succeeded()) << run.out.substr(0, 2000);
    const std::vector<TraceLine> lines = ParseTrace(run.out);
    size_t at = 0;
    const TraceLine* thrown = NextLine(lines, at, "throw", "mode=arcade");
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(FieldOf(*thrown, "vx"), "0.060");
    EXPECT_NE(NextLine(lines, at, "goal", "mode=arcade"), nullptr);
  }
}

}  // namespace
}  // namespace swish::testing
