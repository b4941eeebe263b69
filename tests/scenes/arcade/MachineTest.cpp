#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assets/art/ArtNames.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widget.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/ToulanBasketball.h"
#include "scenes/arcade/MachineFixture.h"

namespace swish::testing {
namespace {

// The rim's inner radius less the ball's: a centre inside this passes clean.
constexpr float CLEAR_RADIUS = 0.225f - 0.12f;

bool InFlight(GameObject& ball) {
  return ball.GetComponent<ToulanBasketball>()->isHitButtom;
}

class Machine : public MachineFixture {
 protected:
  // Steps until the thrown ball has reported at the machine's bottom.
  int StepsUntilBack(GameObject& ball, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (!InFlight(ball)) return i;
      Step(1);
    }
    return -1;
  }
};

using MachineLoad = CoreFixture;

TEST_F(MachineLoad, BuildsWithoutComplaint) {
  LogCapture log(engine().log());
  RegisterScenes(engine());
  engine().LoadSceneNow("Scene1");
  for (int i = 0; i < 3; ++i) engine().Frame(1.0f / 60);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
  Scene& s = *engine().activeScene();
  for (const char* name : {"lanhuan", "lanban", "dangban", "Buttom", "Into", "Balls", "BallManager",
                           "Main Camera", "Config", "ToulanjiPage", "TimeCount"})
    EXPECT_NE(s.FindIncludingInactive(name), nullptr) << name;
  EXPECT_EQ(s.FindWithTag("BallManager"), s.Find("BallManager"));
  EXPECT_NE(s.FindWithTag("MainCamera"), nullptr);
  EXPECT_NE(s.FindObjectOfType<Light>(), nullptr);
  // One skin material for the whole machine, picked among the skins.
  auto material = [&](const char* name) {
    return s.Find(name)->GetComponent<MeshRenderer>()->material;
  };
  EXPECT_EQ(material("Buttom"), material("dangban"));
  EXPECT_EQ(material("Buttom"), material("lanban"));
  EXPECT_NE(std::find(art::MACHINE_SKINS.begin(), art::MACHINE_SKINS.end(),
                      material("Buttom")->textureName),
            art::MACHINE_SKINS.end());
  // The visible net is carried whole by the logical net.
  auto* goal = s.FindObjectOfType<BasketballTrigger>();
  ASSERT_NE(goal, nullptr);
  EXPECT_LE(goal->logicMesh.size(), 13u);
  int carried = 0;
  for (const auto& p : goal->Points()) carried += static_cast<int>(p->Indxs.size());
  EXPECT_EQ(carried, goal->totalverteces);
}

TEST_F(Machine, StrongFlickFromTheMiddleScoresTwoOnAStillHoop) {
  TraceRecorder trace(engine().trace());
  GameObject* ball = StrongFlick();
  ASSERT_NE(ball, nullptr);
  Crossing c = Follow(*ball, 90);
  ASSERT_TRUE(c.crossed);
  EXPECT_LT(glm::length(c.offset), CLEAR_RADIUS);
  EXPECT_EQ(trace.Count("throw"), 1);
  EXPECT_EQ(trace.Count("goal", "points=2"), 1);
  EXPECT_EQ(Data::Current.scoreNum, 2);
  EXPECT_EQ(Data::Current.goalsNum, 1);
  // The score pop shows "+2".
  EXPECT_EQ(scene().FindIncludingInactive("addScore")->GetComponent<Label>()->text, "+2");
}

TEST_F(Machine, StrongFlicksFromAroundTheMiddleOfTheBandScore) {
  // Held a little lower or higher than the middle still drops in.
  for (float hold : {270.0f, 285.0f, 315.0f, 330.0f}) {
    SCOPED_TRACE(hold);
    const int before = Data::Current.goalsNum;
    GameObject* ball = Throw(240, 220, hold, hold + 250);
    ASSERT_NE(ball, nullptr);
    Follow(*ball, 90);
    EXPECT_EQ(Data::Current.goalsNum, before + 1);
    StepsUntilBack(*ball, 600);
  }
}

TEST_F(Machine, WeakFlickFallsShortOfTheHoop) {
  Config::isContinue = true;
  GameObject* ball = WeakFlick();
  ASSERT_NE(ball, nullptr);
  EXPECT_FLOAT_EQ(shoot().offsetVelocityY, 3);
  Crossing c = Follow(*ball, 180);
  EXPECT_LT(c.maxHeight, RimCentre().y);
  EXPECT_EQ(Data::Current.goalsNum, 0);
  EXPECT_EQ(Data::Current.curNum, 1);
  // It reports a miss at the bottom.
  EXPECT_GE(StepsUntilBack(*ball, 600), 0);
  EXPECT_FALSE(Config::isContinue);
}

TEST_F(Machine, EighthBasketOfAStreakScoresThree) {
  TraceRecorder trace(engine().trace());
  for (int i = 1; i <= 9; ++i) {
    SCOPED_TRACE(i);
    GameObject* ball = StrongFlick();
    ASSERT_NE(ball, nullptr);
    ASSERT_GE(StepsUntilBack(*ball, 600), 0);
    EXPECT_EQ(Data::Current.continueNum, i);
    EXPECT_TRUE(Config::isContinue);
  }
  EXPECT_EQ(trace.Count("goal", "points=2"), 7);
  EXPECT_EQ(trace.Count("goal", "points=3"), 2);
  EXPECT_EQ(Data::Current.scoreNum, 7 * 2 + 3 + 3);
  // A miss ends the streak: the next goal counts 1 again.
  GameObject* weak = WeakFlick();
  ASSERT_GE(StepsUntilBack(*weak, 600), 0);
  GameObject* ball = StrongFlick();
  ASSERT_GE(StepsUntilBack(*ball, 600), 0);
  EXPECT_EQ(Data::Current.continueNum, 1);
  EXPECT_EQ(Data::Current.scoreNum, 7 * 2 + 3 + 3 + 2);
}

TEST_F(Machine, ThrownBallsComeBackToThePlayerWithinAFewSeconds) {
  struct Case {
    const char* what;
    float hold, release, dx;
  };
  for (Case c :
       {Case{"strong", 300, 560, 0}, Case{"weak", 300, 330, 0},
        Case{"strong drifting right", 300, 560, 120}, Case{"strong drifting left", 300, 560, -120},
        Case{"weak drifting", 300, 330, 90}}) {
    SCOPED_TRACE(c.what);
    GameObject* ball = Throw(240, 220, c.hold, c.release, c.dx);
    ASSERT_NE(ball, nullptr);
    // Back down in the trough within 4.5 s, and lying still there by 6.5 s,
    // where a press inside the holding band takes it.
    Step(270);
    EXPECT_FALSE(InFlight(*ball));
    EXPECT_LT(ball->transform().position().z, 1.7f);
    Step(120);
    EXPECT_LT(glm::length(ball->GetComponent<Rigidbody>()->velocity()), 0.3f);
    Vector3 screen = Camera::main(scene())->WorldToScreenPoint(ball->transform().position());
    EXPECT_GT(screen.y, shoot().BandLow());
    EXPECT_LT(screen.y, shoot().BandHigh());
    EXPECT_GT(screen.x, 0);
    EXPECT_LT(screen.x, 480);
  }
}

TEST_F(Machine, FullPoolNeverTakesBackTheScoringBall) {
  GameObject* scorer = StrongFlick();
  ASSERT_NE(scorer, nullptr);
  ASSERT_GE(StepsUntilBack(*scorer, 600), 0);
  auto* goal = scene().FindObjectOfType<BasketballTrigger>();
  ASSERT_TRUE(goal->ballObject.Is(scorer));
  std::vector<GameObject*> spawned;
  while (pool().LiveCount("ball") < 8) spawned.push_back(pool().Spawn("ball"));
  // The scorer is the oldest and lies free, but the net still follows it.
  GameObject* reused = pool().Spawn("ball");
  ASSERT_NE(reused, nullptr);
  EXPECT_NE(reused, scorer);
  EXPECT_EQ(reused, spawned.front());
}

TEST_F(Machine, APressOnABallLyingInTheTroughTakesIt) {
  GameObject* ball = StrongFlick();
  ASSERT_NE(ball, nullptr);
  Step(6 * 60);
  Camera* camera = Camera::main(scene());
  Vector3 screen = camera->WorldToScreenPoint(ball->transform().position());
  EXPECT_GT(screen.y, shoot().BandLow());
  engine().input().QueuePress({screen.x, screen.y});
  Step(1);
  EXPECT_EQ(shoot().GetBasketballObj(), ball);
  EXPECT_EQ(Spawned(), 1);
}

TEST_F(Machine, HoopMovedSidewaysTakesItsRimBoardAndVolumesAlong) {
  // As the controller moves it: the hoop object's x only.
  Vector3 p = hoop().transform().position();
  hoop().transform().SetPosition({-0.28f, p.y, p.z});
  // The pointer x that holds the ball at world x = -0.28 (x does not depend
  // on the camera's pitch).
  const float halfWidth = 1.2f * std::tan(30 * kDegToRad) * 480.0f / 800.0f;
  const float x = 240 * (1 - 0.28f / halfWidth);
  GameObject* ball = StrongFlick(x);
  ASSERT_NE(ball, nullptr);
  Crossing c = Follow(*ball, 90);
  ASSERT_TRUE(c.crossed);
  EXPECT_LT(glm::length(c.offset), CLEAR_RADIUS);
  EXPECT_EQ(Data::Current.goalsNum, 1);
  StepsUntilBack(*ball, 600);
  // The hoop's old middle place is empty now.
  ball = StrongFlick();
  Follow(*ball, 120);
  EXPECT_EQ(Data::Current.goalsNum, 1);
}

TEST_F(Machine, MovingHoopRidesKinematicBodiesOnLayersThatDoNotMeet) {
  // From level 2 on the hoop moves every physics step; a static collider
  // moved that often leaves Bullet's static tree at every move.
  std::vector<Collider*> colliders;
  hoop().GetComponentsInChildren<Collider>(colliders, true);
  ASSERT_EQ(colliders.size(), 24u + 1 + 4);  // rim spheres, board, volumes
  for (Collider* c : colliders) {
    const Rigidbody* body = nullptr;
    for (const Transform* t = &c->transform(); t && !body; t = t->parent())
      body = t->gameObject().GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr) << c->gameObject().name();
    EXPECT_TRUE(body->isKinematic) << c->gameObject().name();
  }
  // Moving side by side, the rim and the volumes are never tested against
  // each other.
  const int rim = scene().Find("lanhuan")->layer();
  for (const char* volume : {"huan", "Into", "goal", "netBottom"})
    EXPECT_TRUE(scene().physics().GetIgnoreLayerCollision(
        rim, scene().FindIncludingInactive(volume)->layer()))
        << volume;
}

TEST_F(Machine, StrongFlickFromUnderTheMovingHoopScores) {
  Config::level = 2;
  shoot().isMove = true;
  while (hoop().transform().position().x > -0.15f) Step(1);
  // The pointer x that holds the ball under the hoop, as above.
  const float halfWidth = 1.2f * std::tan(30 * kDegToRad) * 480.0f / 800.0f;
  GameObject* ball = StrongFlick(240 * (1 + hoop().transform().position().x / halfWidth));
  ASSERT_NE(ball, nullptr);
  Crossing c = Follow(*ball, 90);
  ASSERT_TRUE(c.crossed);
  EXPECT_LT(glm::length(c.offset), CLEAR_RADIUS);
  EXPECT_EQ(Data::Current.goalsNum, 1);
}

TEST_F(Machine, NetHugsTheScoringBallAndComesBackToRest) {
  Mesh* net = scene().Find("lanwang")->GetComponent<MeshRenderer>()->mesh.get();
  const std::vector<Vector3> rest = net->vertices;
  auto maxShift = [&] {
    float m = 0;
    for (size_t i = 0; i < rest.size(); ++i)
      m = std::max(m, glm::distance(rest[i], net->vertices[i]));
    return m;
  };
  GameObject* ball = StrongFlick();
  float most = 0;
  for (int i = 0; i < 90; ++i) {
    Step(1);
    most = std::max(most, maxShift());
  }
  EXPECT_GT(most, 0.02f);
  Step(8 * 60);
  EXPECT_LT(maxShift(), 0.005f);
  (void)ball;
}

TEST_F(Machine, PoolCapHoldsOverAThousandThrows) {
  Random random(7);
  int throws = 0, goals = 0, emptyPresses = 0;
  int maxLive = 0, objectsAfterWarmUp = -1;
  for (int i = 0; i < 1000; ++i) {
    const float x = random.Range(150.0f, 330.0f);
    const float hold = random.Range(260.0f, 340.0f);
    const float release = random.Range(0.0f, 1.0f) < 0.7f ? hold + 260 : hold + 70;
    const int before = Data::Current.curNum;
    GameObject* ball = Throw(x, 220, hold, release, random.Range(-100.0f, 100.0f));
    if (!ball) ++emptyPresses;
    throws += Data::Current.curNum - before;
    Step(14);
    goals = Data::Current.goalsNum;
    maxLive = std::max(maxLive, pool().LiveCount("ball"));
    if (i == 50) objectsAfterWarmUp = scene().ObjectCount();
    // Nothing leaves the machine: no ball passes through a board or the floor.
    std::vector<GameObject*> balls;
    scene().FindGameObjectsWithTag("basketball", balls);
    for (GameObject* b : balls) {
      Vector3 p = b->transform().position();
      ASSERT_LT(std::abs(p.x), 0.62f) << "throw " << i;
      ASSERT_GT(p.z, 0.25f) << "throw " << i;
      ASSERT_LT(p.z, 3.42f) << "throw " << i;
      ASSERT_GT(p.y, 0.5f) << "throw " << i;
    }
  }
  EXPECT_LE(maxLive, 8);
  EXPECT_EQ(scene().ObjectCount(), objectsAfterWarmUp);
  EXPECT_GT(throws, 600);
  EXPECT_GT(goals, 100);
  std::printf("throws %d goals %d empty presses %d\n", throws, goals, emptyPresses);
}

}  // namespace
}  // namespace swish::testing
