#include <cmath>

#include "PhysicsFixture.h"

namespace swish::testing {
namespace {

using TriggerTest = PhysicsFixture;

TEST_F(TriggerTest, EnterOncePerEntryToBothObjectsAndAgainAfterLeaving) {
  GameObject& goal = Box("Goal", {0, 0, 0}, {1, 0.2f, 1}, true);
  GameObject& ball = Ball("Ball", {0, 1, 0}, {0, -3, 0});
  Run(40);  // through the volume and out below it
  EXPECT_EQ(Log(goal).events, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
  EXPECT_EQ(Log(ball).events, (std::vector<std::string>{"enter:Goal", "exit:Goal"}));

  Body(ball).SetVelocity({0, 3, 0});
  Run(40);
  EXPECT_EQ(Log(goal).Count("enter:Ball"), 2);
  EXPECT_EQ(Log(ball).Count("enter:Goal"), 2);
  EXPECT_EQ(Log(ball).Count("exit:Goal"), 2);
}

TEST_F(TriggerTest, BallStayingInsideEntersOnce) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& ball = Ball("Ball", {0, 0, 0}, {0.2f, 0, 0});
  Run(120);
  EXPECT_EQ(Log(zone).events, (std::vector<std::string>{"enter:Ball"}));
  EXPECT_EQ(Log(ball).events, (std::vector<std::string>{"enter:Zone"}));
}

TEST_F(TriggerTest, BallGrazingAVolumeDoesNotEnter) {
  // The sphere passes 5 mm above the box: Bullet keeps manifold points at that
  // distance, which must not count as an overlap.
  GameObject& zone = Box("Zone", {0, 0, 0}, {1, 0.02f, 1}, true);
  Ball("Ball", {-1, 0.01f + 0.12f + 0.005f, 0}, {2, 0, 0});
  Run(60);
  EXPECT_TRUE(Log(zone).events.empty());
}

// A 0.12 ball crossing a 2 cm volume at throw speeds and well beyond (at 20 and
// 25 m/s a single 1/60 s step would jump it), at several angles and with the
// crossing falling at different points between sub-steps.
TEST_F(TriggerTest, FastBallCrossingThinVolumeIsAlwaysDetected) {
  for (float speed : {4.0f, 8.0f, 11.0f, 12.0f, 20.0f, 25.0f}) {
    for (float angle : {0.0f, 30.0f, 60.0f, 75.0f}) {
      for (float phase : {0.0f, 0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(::testing::Message()
                     << "speed " << speed << " angle " << angle << " phase " << phase);
        GameObject& goal = Box("Goal", {0, 0, 0}, {3, 0.02f, 3}, true);
        float a = angle * kDegToRad;
        Vector3 dir(std::sin(a), -std::cos(a), 0);
        float start = 0.5f + phase * speed / 120.0f;
        GameObject& ball = Ball("Ball", -dir * start, dir * speed);
        Run(20);
        EXPECT_EQ(Log(goal).Count("enter:Ball"), 1);
        EXPECT_EQ(Log(ball).Count("enter:Goal"), 1);
        scene->Destroy(&goal);
        scene->Destroy(&ball);
        Run(1);
      }
    }
  }
}

TEST_F(TriggerTest, TriggerMovedByGameCodeIsWhereItNowIs) {
  GameObject& hoop = scene->CreateObject("Hoop");
  GameObject& goal = Box("Goal", {0, 0, 0}, {0.4f, 0.05f, 0.4f}, true, &hoop);
  Ball("Ball", {2, 0, 0});  // resting in the air, no gravity
  Run(5);
  EXPECT_TRUE(Log(goal).events.empty());
  hoop.transform().SetPosition({2, 0, 0});
  Run(2);
  EXPECT_EQ(Log(goal).events, (std::vector<std::string>{"enter:Ball"}));
  hoop.transform().SetPosition({0, 0, 0});
  Run(2);
  EXPECT_EQ(Log(goal).events, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
}

TEST_F(TriggerTest, StaticVolumesDoNotReportEachOther) {
  GameObject& a = Box("A", {0, 0, 0}, {1, 1, 1}, true);
  Box("B", {0.2f, 0, 0}, {1, 1, 1});
  Run(5);
  EXPECT_TRUE(Log(a).events.empty());
}

// Destroys the object it sits on at its first trigger enter.
class DestroySelfOnEnter : public Component {
 public:
  void OnTriggerEnter(Collider&) override {
    ++calls;
    scene().Destroy(&gameObject());
  }
  int calls = 0;
};

// Hides the other object at its first trigger enter.
class HideOtherOnEnter : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(TriggerTest, HandlerDestroyingItsObjectStopsLaterEvents) {
  // Two overlapping volumes: the ball enters both in the same sub-step.
  Box("First", {0, 0, 0}, {1, 0.1f, 1}, true);
  Box("Second", {0, 0, 0}, {1, 0.1f, 1}, true);
  GameObject& ball = Ball("Ball", {0, 0.5f, 0}, {0, -6, 0});
  auto& killer = ball.AddComponent<DestroySelfOnEnter>();
  Handle<GameObject> handle = ball.handle();
  engine.Frame(1.0f / 60.0f);
  int frames = 0;
  while (handle && frames++ < 30) {
    EXPECT_LE(killer.calls, 1);
    engine.Frame(1.0f / 60.0f);
  }
  EXPECT_FALSE(handle);
  Run(5);  // the world carries on without the ball
}

TEST_F(TriggerTest, HandlerHidingTheOtherObjectStopsItsEvents) {
  GameObject& goal = Box("Goal", {0, 0, 0}, {1, 0.1f, 1}, true);
  goal.AddComponent<HideOtherOnEnter>();
  GameObject& ball = Ball("Ball", {0, 0.5f, 0}, {0, -6, 0});
  Run(20);
  EXPECT_FALSE(ball.activeSelf());
  // Depending on the order of the pair, the ball heard of it before it was
  // hidden or not at all; never afterwards, and it never exits.
  EXPECT_LE(Log(ball).events.size(), 1u);
  EXPECT_EQ(Log(goal).Count("exit:Ball"), 0);
}

TEST_F(TriggerTest, DisabledTriggerReportsNothingUntilEnabled) {
  GameObject& into = Box("Into", {0, 0, 0}, {1, 0.1f, 1}, true);
  into.GetComponent<BoxCollider>()->SetEnabled(false);
  GameObject& ball = Ball("Ball", {0, 0.5f, 0}, {0, -3, 0});
  Run(40);
  EXPECT_TRUE(Log(into).events.empty());
  into.GetComponent<BoxCollider>()->SetEnabled(true);
  ball.transform().SetPosition({0, 0.5f, 0});
  Run(40);
  EXPECT_EQ(Log(into).Count("enter:Ball"), 1);
}

TEST_F(TriggerTest, RigidbodyObjectHearsItsChildCollidersEvents) {
  GameObject& goal = Box("Goal", {0, 0, 0}, {1, 0.1f, 1}, true);
  GameObject& body = scene->CreateObject("Body");
  body.transform().SetPosition({0, 1, 0});
  auto& rb = body.AddComponent<Rigidbody>();
  rb.useGravity = false;
  rb.SetVelocity({0, -4, 0});
  body.AddComponent<EventLog>();
  GameObject& child = scene->CreateObject("Child", &body);
  child.AddComponent<SphereCollider>().radius = 0.1f;
  child.AddComponent<EventLog>();
  Run(30);
  EXPECT_EQ(Log(child).Count("enter:Goal"), 1);
  EXPECT_EQ(Log(body).Count("enter:Goal"), 1);
  EXPECT_EQ(Log(goal).Count("enter:Child"), 1);
}

// Two still, solid things never pair, but a kinematic body still meets the
// static volumes it overlaps, and a volume that was solid when they began to
// overlap, once it is made a trigger.
TEST_F(TriggerTest, KinematicBodyMeetsStaticVolumesEvenOnesThatWereSolid) {
  GameObject& ring = Ring("Ring", {0, 2, 0});
  GameObject& volume = Box("Volume", {0, 2, 0}, {0.6f, 0.1f, 0.6f}, true);
  GameObject& plate = Box("Plate", {0, 2, 0}, {0.6f, 0.1f, 0.6f}, false);
  const int spheres = static_cast<int>(ring.components().size()) - 2;  // and body, log
  Run(3);
  // Once for each of the ring's colliders.
  EXPECT_EQ(Log(volume).Count("enter:Ring"), spheres);
  EXPECT_EQ(Log(volume).events.size(), static_cast<size_t>(spheres));
  EXPECT_TRUE(Log(plate).events.empty());

  plate.GetComponent<BoxCollider>()->isTrigger = true;
  Run(3);
  EXPECT_EQ(Log(plate).Count("enter:Ring"), spheres);
  EXPECT_EQ(Log(ring).Count("enter:Plate"), spheres);

  // A ball dropped onto the ring still hits it.
  GameObject& ball = Ball("Ball", {0.27f, 2.5f, 0}, {0, -3, 0});
  Run(20);
  EXPECT_EQ(Log(ball).Count("hit:Ring"), 1);
}

}  // namespace
}  // namespace swish::testing
