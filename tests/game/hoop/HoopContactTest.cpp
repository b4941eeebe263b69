// The net swing, the rim shakes, the ring trigger and the machine's bottom.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/core/Config.h"
#include "game/hoop/ButtomTrigger.h"
#include "game/hoop/HoopFixture.h"
#include "game/hoop/IntoHuan.h"
#include "game/hoop/LanhuanHit.h"
#include "game/hoop/ToulanBasketball.h"
#include "game/hoop/ToulanjiLanHuan.h"

namespace swish::testing {
namespace {

using HoopContacts = HoopFixture;

// The contact handlers are called directly, and the other object is all they are given.
Collision Touch(GameObject& other) {
  Collision c;
  c.gameObject = &other;
  return c;
}

TEST_F(HoopContacts, SwingWaitsForTheRestoredNetThenStepsOncePerFrame) {
  Load([](Scene& s) {
    // The smallest net that can swing: a vertex at the top and one 0.2 below it, which the test
    // bends sideways.
    GameObject& net = MeshObject(s, "lanwang", {{0, 0, 0}, {0, -0.2f, 0}});
    s.CreateObject("bottom").AddComponent<OutTrigger>().netObject = &net;
  });
  auto& swing = *scene().FindObjectOfType<OutTrigger>();
  Mesh& mesh = *swing.netObject->GetComponent<MeshRenderer>()->mesh;
  // The rest shape has to be stored before the vertex is bent, since the swing returns the mesh to
  // it.
  OutTrigger::originalNetMeshvertices = mesh.vertices;
  mesh.vertices[1] = {0.1f, -0.2f, 0};  // the shape the ball left behind
  GameObject& ball = Ball(scene());
  // The net is still held by the ball. The trigger arms the swing, but for 30 frames neither the
  // progress nor the mesh may change.
  BasketballTrigger::isRestore = false;
  swing.OnTriggerEnter(*ball.GetComponent<SphereCollider>());
  EXPECT_TRUE(OutTrigger::isSwing);
  Frames(30);
  EXPECT_EQ(swing.restoreRate1, 0);
  EXPECT_EQ(mesh.vertices[1], Vector3(0.1f, -0.2f, 0));

  BasketballTrigger::isRestore = true;
  engine().Frame(kFrame);
  // The first step is 1/60 * 5 + 0.12, about 0.203.
  EXPECT_NEAR(swing.restoreRate1, kFrame * 5 + 0.12f, 1e-5f);
  EXPECT_EQ(swing.curCount, 1);
  // The in-phase of a cycle takes about eleven frames at 60 per second.
  int frames = 1;
  while (swing.restoreRate1 <= 0.9f) {
    engine().Frame(kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 11);
  // Five cycles, then the closing phase ends the swing at rest, leaving the
  // in-progress above 0.9 for the next swing.
  for (int i = 0; i < 400 && OutTrigger::isSwing; ++i) engine().Frame(kFrame);
  // The loop stops at 400 frames, so a swing that does not end fails here and does not hang the
  // test.
  EXPECT_FALSE(OutTrigger::isSwing);
  // The count was already 1 in the first cycle, so five cycles leave it at 6.
  EXPECT_EQ(swing.curCount, 6);
  EXPECT_GT(swing.restoreRate1, 0.9f);
  EXPECT_NEAR(mesh.vertices[1].x, 0, 1e-3f);
  // The next swing goes straight to its out-step.
  mesh.vertices[1] = {0.1f, -0.2f, 0};
  swing.OnTriggerEnter(*ball.GetComponent<SphereCollider>());
  engine().Frame(kFrame);
  EXPECT_GT(swing.restoreRate2, 0);
}

TEST_F(HoopContacts, ContestRimShakesHalfASecondAndRestsAtExactly270) {
  Load([](Scene& s) {
    GameObject& rim = s.CreateObject("lanhuan");
    // The contest rim is modelled lying down: its rest tilt is 270 degrees about x, not zero.
    rim.transform().SetLocalEulerAngles({270, 0, 0});
    rim.AddComponent<LanhuanHit>();
  });
  auto& shake = *scene().FindObjectOfType<LanhuanHit>();
  GameObject& ball = Ball(scene());
  shake.OnCollisionEnter(Touch(ball));
  bool moved = false;
  // 25 frames are about 0.42 seconds, still inside the half-second shake. The 10 frames after the
  // loop bring it to 0.58, past the end.
  for (int i = 0; i < 25; ++i) {
    engine().Frame(kFrame);
    // Multiplying by the inverse of the rest tilt leaves just the deviation from it. The extra
    // 0.001 degree in the limit allows for rounding.
    const Quaternion q = shake.transform().localRotation();
    // Within 2 degrees of the rest tilt, about x only.
    EXPECT_LE(glm::degrees(glm::angle(q * glm::inverse(Euler(270, 0, 0)))), 2.001f);
    // Collected over all frames, because a single frame of the shake may happen to lie close to
    // the rest tilt.
    moved |= glm::angle(q * glm::inverse(Euler(270, 0, 0))) > 1e-4f;
  }
  EXPECT_TRUE(moved);
  Frames(10);
  // Cleared when the shake is over, so that the next contact can start a new one.
  EXPECT_FALSE(shake.isFirst);
  EXPECT_NEAR(glm::angle(shake.transform().localRotation() * glm::inverse(Euler(270, 0, 0))), 0,
              1e-5f);
}

TEST_F(HoopContacts, ArcadeRimShakesAroundLevel) {
  Load([](Scene& s) { s.CreateObject("lanhuan").AddComponent<ToulanjiLanHuan>(); });
  auto& shake = *scene().FindObjectOfType<ToulanjiLanHuan>();
  shake.OnCollisionEnter(Touch(Ball(scene())));
  Frames(10);
  EXPECT_TRUE(shake.isFirst);
  // This rim rests at no rotation at all, so its own angle is already the deviation.
  EXPECT_LE(glm::degrees(glm::angle(shake.transform().rotation())), 2.001f);
  Frames(30);
  // 40 frames after the contact, about 0.67 seconds, the rim must be level again and not stay at
  // its last random tilt.
  EXPECT_NEAR(glm::angle(shake.transform().rotation()), 0, 1e-5f);
}

TEST_F(HoopContacts, RingTriggerArmsTheNetVolumeBesideIt) {
  Load([](Scene& s) {
    GameObject& hoop = s.CreateObject("hoop");
    // The ring and the net volume are siblings under one hoop, and the ring has to find the volume
    // from there.
    s.CreateObject("huan", &hoop).AddComponent<IntoHuan>();
    auto& box = s.CreateObject("Into", &hoop).AddComponent<BoxCollider>();
    box.isTrigger = true;
    // Starts switched off, so that a ball can't enter the net volume without having passed the
    // ring.
    box.SetEnabled(false);
  });
  auto* box = scene().FindIncludingInactive("Into")->GetComponent<BoxCollider>();
  GameObject& other = Ball(scene());
  // Without the ball tag the object must not arm the volume.
  other.SetTag("Untagged");
  auto& ring = *scene().FindObjectOfType<IntoHuan>();
  ring.OnTriggerEnter(*other.GetComponent<SphereCollider>());
  EXPECT_FALSE(box->enabled());
  ring.OnTriggerEnter(*Ball(scene()).GetComponent<SphereCollider>());
  EXPECT_TRUE(box->enabled());
}

TEST_F(HoopContacts, MachineBottomReportsEachThrownBallOnce) {
  Load([](Scene& s) { s.CreateObject("bottom").AddComponent<ButtomTrigger>(); });
  auto& bottom = *scene().FindObjectOfType<ButtomTrigger>();
  GameObject& ball = Ball(scene());
  auto& arcade = ball.AddComponent<ToulanBasketball>();
  // Never thrown: nothing.
  Config::isContinue = true;
  bottom.OnCollisionEnter(Touch(ball));
  EXPECT_TRUE(Config::isContinue);
  // Thrown and missed.
  arcade.isHitButtom = true;
  // The first report for a thrown ball: not in the net, so the streak ends. Clearing isHitButtom
  // uses the throw up.
  bottom.OnCollisionEnter(Touch(ball));
  EXPECT_FALSE(Config::isContinue);
  EXPECT_FALSE(arcade.isHitButtom);
  // Thrown and scored; the second touch reports nothing more.
  arcade.isHitButtom = true;
  arcade.isInLanwang = true;
  bottom.OnCollisionEnter(Touch(ball));
  EXPECT_TRUE(Config::isContinue);
  // Would turn a second report into a miss and clear isContinue. It stays true because the touch
  // before has already used the throw up.
  arcade.isInLanwang = false;
  bottom.OnCollisionEnter(Touch(ball));
  EXPECT_TRUE(Config::isContinue);
}

TEST_F(HoopContacts, MachineBottomTakesNoStreakFromABallThrownBeforeARestart) {
  Load([](Scene& s) {
    s.CreateObject("bottom").AddComponent<ButtomTrigger>();
    GameObject& manager = s.CreateObject("BallManager");
    manager.SetTag("BallManager");
    manager.AddComponent<ToulanjiShoot>();
  });
  // The game number is now 2, so a ball thrown in game 1 is from before the restart.
  scene().Find("BallManager")->GetComponent<ToulanjiShoot>()->gameNumber = 2;
  auto& bottom = *scene().FindObjectOfType<ButtomTrigger>();
  GameObject& ball = Ball(scene());
  auto& arcade = ball.AddComponent<ToulanBasketball>();
  // Starts false because the ball below is marked as scored: if its report counted, it would turn
  // this true.
  Config::isContinue = false;
  arcade.isHitButtom = true;
  arcade.isInLanwang = true;
  arcade.throwGame = 1;
  bottom.OnCollisionEnter(Touch(ball));
  EXPECT_FALSE(Config::isContinue);
  // Back at the bottom all the same: the pool may take it again.
  EXPECT_FALSE(arcade.isHitButtom);
  arcade.isHitButtom = true;
  // The same ball, still marked as scored, now thrown in the current game: this time its report
  // counts.
  arcade.throwGame = 2;
  bottom.OnCollisionEnter(Touch(ball));
  EXPECT_TRUE(Config::isContinue);
}

}  // namespace
}  // namespace swish::testing
