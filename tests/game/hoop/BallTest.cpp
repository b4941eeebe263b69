// The balls' own components: sounds, spin, shadow, life time, solid switch.
#include "engine/Trace.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "game/hoop/BallRoationRandom.h"
#include "game/hoop/BasketballDestory.h"
#include "game/hoop/HoopFixture.h"
#include "game/hoop/ToulanBasketball.h"

namespace swish::testing {
namespace {

// A scene with the objects whose names the balls react to, plus a shadow prefab and a sound clip.
// The collision and trigger handlers are called directly, so no test waits for a ball to fall.
class Balls : public HoopFixture {
 protected:
  void SetUp() override {
    HoopFixture::SetUp();
    auto clip = std::make_shared<AudioClip>();
    clip->name = "clip";
    clip_ = clip;
    engine().resources().RegisterPrefab("shadow", [](Scene& s) -> GameObject& {
      GameObject& o = s.CreateObject("shadow");
      o.SetTag("Shadow");
      // The height of 0.01 is what a ball's shadow must keep wherever the ball goes.
      o.transform().SetPosition({0, 0.01f, 0});
      o.transform().SetEulerAngles({90, 0, 0});
      return o;
    });
    Load([](Scene& s) {
      for (const char* name : {"lanhuan", "lanban", "qiuchang", "dangban", "Into"})
        s.CreateObject(name);
    });
  }

  // Makes a started contest ball. The clips and the prefab name are set before the frame, because
  // the component starts in it and creates its shadow there. All five clips are the same object:
  // the tests count sounds and do not tell them apart.
  BasketballDestory& ContestBall(Vector3 at = {1, 0.3f, 2}) {
    GameObject& b = Ball(scene(), at);
    b.AddComponent<AudioSource>();
    auto& c = b.AddComponent<BasketballDestory>();
    c.toulanClip = c.lanhuanClip = c.lanwangClip = c.lanbanClip = c.luodiClip = clip_;
    c.shadowPre = "shadow";
    engine().Frame(kFrame);
    return c;
  }

  // Fills in just the other object, which the handlers need to pick their reaction.
  static Collision Touch(GameObject& other) {
    Collision c;
    c.gameObject = &other;
    return c;
  }
  int Sounds(TraceRecorder& t) { return t.Count("sound"); }

  std::shared_ptr<AudioClip> clip_;
};

TEST_F(Balls, ContestBallCastsItsShadowAtTheTemplateHeight) {
  auto& ball = ContestBall();
  GameObject* shadow = ball.shadowObj.get();
  ASSERT_NE(shadow, nullptr);
  // The shadow takes x and z from the ball at (1, 0.3, 2) and its height from the prefab.
  EXPECT_EQ(shadow->transform().position(), Vector3(1, 0.01f, 2));
  // The spin speed is drawn at random, so just its range can be checked.
  EXPECT_GE(ball.rotat, 70);
  EXPECT_LE(ball.rotat, 150);
  ball.transform().SetPosition({3, 2, -4});
  engine().Frame(kFrame);
  EXPECT_EQ(shadow->transform().position(), Vector3(3, 0.01f, -4));
}

TEST_F(Balls, ThrowSpinsEvenWithSoundOffAndPlaysOnlyWithSoundOn) {
  TraceRecorder trace(engine().trace());
  GameData::SetBool("Sound", false);
  auto& ball = ContestBall();
  ball.PlaySound(0);
  // Starting the spin must not depend on the sound setting. The comparison of rotations below
  // shows that the ball really turns while muted.
  EXPECT_TRUE(ball.isRotation);
  EXPECT_EQ(Sounds(trace), 0);
  const Quaternion before = ball.transform().rotation();
  engine().Frame(kFrame);
  EXPECT_NE(ball.transform().rotation(), before);
  GameData::SetBool("Sound", true);
  ball.PlaySound(0);
  EXPECT_EQ(Sounds(trace), 1);
}

TEST_F(Balls, ContactsPickTheirSoundByNameAndTheFloorOrNetStopTheSpin) {
  TraceRecorder trace(engine().trace());
  auto& ball = ContestBall();
  ball.PlaySound(0);
  ball.OnCollisionEnter(Touch(*scene().Find("lanban")));
  EXPECT_TRUE(ball.isRotation);
  ball.OnCollisionEnter(Touch(*scene().Find("lanhuan")));
  ball.OnCollisionEnter(Touch(*scene().Find("dangban")));
  // The count includes the throw itself. Throw and three contacts would make 4, so 3 means that
  // not every contact plays something.
  EXPECT_EQ(Sounds(trace), 3);
  ball.OnCollisionEnter(Touch(*scene().Find("qiuchang")));
  EXPECT_FALSE(ball.isRotation);
  // Sets the ball spinning again, so that the net's effect can be told from the floor's.
  ball.PlaySound(0);
  GameObject& into = *scene().Find("Into");
  into.AddComponent<SphereCollider>().isTrigger = true;
  ball.OnTriggerEnter(*into.GetComponent<SphereCollider>());
  EXPECT_FALSE(ball.isRotation);
  // Three more than before: the floor, the second throw and the net.
  EXPECT_EQ(Sounds(trace), 6);
}

TEST_F(Balls, BallAndShadowGoFiveSecondsAfterTheShot) {
  auto& ball = ContestBall();
  // Handles are kept because the objects will be destroyed: a handle can still be tested
  // afterwards, while the reference would dangle.
  Handle<GameObject> b = ball.gameObject().handle();
  Handle<GameObject> shadow = ball.shadowObj;
  ball.DestoryTime();
  // At 60 frames a second, 295 frames are about 4.92 seconds and the next 10 bring it to 5.08, one
  // on each side of the five-second limit.
  Frames(295);
  EXPECT_TRUE(b);
  Frames(10);
  EXPECT_FALSE(b);
  EXPECT_FALSE(shadow);
}

TEST_F(Balls, BallRemovedEarlyTakesItsShadowAndItsTimerHarmsNothingLater) {
  auto& ball = ContestBall();
  Handle<GameObject> b = ball.gameObject().handle();
  Handle<GameObject> shadow = ball.shadowObj;
  ball.DestoryTime();
  Frames(60);
  scene().Destroy(b);  // a rack change
  engine().Frame(kFrame);
  EXPECT_FALSE(b);
  EXPECT_FALSE(shadow);
  // Objects made since, which may reuse the freed slots, outlive the old timer.
  Handle<GameObject> later1 = scene().CreateObject("later1").handle();
  Handle<GameObject> later2 = scene().Instantiate("shadow")->handle();
  const int before = scene().ObjectCount();
  // With the 61 frames before, this passes frame 300, the moment the removed ball's timer would
  // have run out.
  Frames(300);
  EXPECT_TRUE(later1);
  EXPECT_TRUE(later2);
  EXPECT_EQ(scene().ObjectCount(), before);
}

TEST_F(Balls, ContestBallTurnsSolidAboveHalfAMetre) {
  // The start at 0.3 is below the switching height, so the first frame must leave the collider a
  // trigger. At 0.51 it must turn solid.
  auto& ball = ContestBall({0, 0.3f, 0});
  auto* collider = ball.gameObject().GetComponent<SphereCollider>();
  collider->isTrigger = true;
  engine().Frame(kFrame);
  EXPECT_TRUE(collider->isTrigger);
  ball.transform().SetPosition({0, 0.51f, 0});
  engine().Frame(kFrame);
  EXPECT_FALSE(collider->isTrigger);
}

TEST_F(Balls, ArcadeBallSoundsAndSolidSwitch) {
  TraceRecorder trace(engine().trace());
  GameObject& b = Ball(scene(), {0, 0.5f, 0});
  b.AddComponent<AudioSource>();
  auto& arcade = b.AddComponent<ToulanBasketball>();
  arcade.twoPointClip = arcade.lanhuanClip = arcade.lanwangClip = clip_;
  engine().Frame(kFrame);
  arcade.OnCollisionEnter(Touch(*scene().Find("dangban")));
  EXPECT_EQ(Sounds(trace), 0);
  arcade.OnCollisionEnter(Touch(*scene().Find("lanhuan")));
  arcade.PlaySound(0);
  arcade.PlaySound(7);
  // The backboard contact was silent. The rim contact and the two PlaySound calls together make
  // two sounds, so one of those three is silent too.
  EXPECT_EQ(Sounds(trace), 2);
  auto* collider = b.GetComponent<SphereCollider>();
  collider->isTrigger = true;
  b.transform().SetPosition({0, 0.9f, 0});
  engine().Frame(kFrame);
  EXPECT_TRUE(collider->isTrigger);  // not thrown
  // Height alone did not switch the collider at 0.9; the arcade ball also needs this flag, which
  // marks it as thrown.
  arcade.isHitButtom = true;
  engine().Frame(kFrame);
  EXPECT_FALSE(collider->isTrigger);
}

TEST_F(Balls, RandomStartingOrientationWithinNinetyDegrees) {
  GameObject& b = Ball(scene());
  b.AddComponent<BallRoationRandom>();
  engine().Frame(kFrame);
  const Vector3 e = b.transform().eulerAngles();
  // Angles are reported from 0 to 360, so a tiny negative rounding error around zero reads as
  // almost 360 and has to pass too.
  for (float a : {e.x, e.y, e.z}) EXPECT_TRUE(a <= 90.01f || a >= 359.99f) << a;
}

}  // namespace
}  // namespace swish::testing
