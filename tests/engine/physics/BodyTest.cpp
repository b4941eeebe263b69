/*
 * Runs rigid bodies and colliders through small scenes and checks their motion against figures
 * that can be worked out by hand. Fixture helpers create balls and boxes whose logs collect "hit:"
 * events for solid contacts and "enter:" events for triggers. A test sets components or
 * transforms, calls Run with a number of 1/60 s frames, and then reads positions, velocities and
 * logs. Changes to bodies show up in the next run, while raycasts see collider changes without a
 * step in between.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace swish::testing {
namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, BallLandingOnFloorReportsOneCollisionToBoth) {
  GameObject& floor = Box("qiuchang", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& ball = Ball("Ball", {0, 1, 0}, {0, 0, 0}, true);
  Run(120);
  // The ball stays on the floor for the rest of the 120 frames, and still only the first touch is
  // reported.
  EXPECT_EQ(Log(ball).events, (std::vector<std::string>{"hit:qiuchang"}));
  EXPECT_EQ(Log(floor).events, (std::vector<std::string>{"hit:Ball"}));
  // The floor's top is at -0.5 + 0.5 = 0, so a resting ball has its centre one radius, 0.12 m,
  // above that.
  EXPECT_NEAR(ball.transform().position().y, 0.12f, 0.01f);
  const Collision& c = Log(ball).last;
  EXPECT_EQ(c.gameObject, &floor);
  // The floor has no Rigidbody, so the ball's report carries none; the floor's report names the
  // ball's body.
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-3);  // away from the floor, towards the ball
  EXPECT_NEAR(c.GetContact(0).point.y, 0, 0.02);
  // Fell 0.88 m: about 4.2 m/s, the floor rising towards the ball.
  EXPECT_NEAR(c.relativeVelocity.y, 4.15f, 0.2f);
  // The floor gets the same speed with the opposite sign, since each side sees the other one
  // approach.
  EXPECT_NEAR(Log(floor).last.relativeVelocity.y, -4.15f, 0.2f);
  EXPECT_EQ(Log(floor).last.rigidbody, &Body(ball));
}

TEST_F(BodyTest, BouncinessComesFromBothMaterials) {
  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  floor.GetComponent<BoxCollider>()->material.bounciness = 0.8f;
  GameObject& ball = Ball("Ball", {0, 1, 0}, {0, 0, 0}, true);
  ball.GetComponent<SphereCollider>()->material.bounciness = 0.8f;
  float highest = 0;
  bool landed = false;
  for (int i = 0; i < 90; ++i) {
    Run(1);
    float y = ball.transform().position().y;
    if (!Log(ball).events.empty()) landed = true;
    // Heights count only after the landing; otherwise the starting height of 1 m would pass the
    // check by itself.
    if (landed) highest = std::max(highest, y);
  }
  // Rebound height goes with the square of the speed kept, 0.8 * 0.8 = 0.64. That puts the centre
  // at about 0.12 + 0.64 * 0.88 = 0.68 m.
  EXPECT_GT(highest, 0.5f);  // bounced back up to about 0.64 of its 0.88 m drop
}

TEST_F(BodyTest, FastBallDoesNotTunnelThroughThinBoard) {
  for (auto mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
    // At 12 m/s the ball covers 0.2 m in a frame, ten times the thickness of the board.
    for (float speed : {8.0f, 11.0f, 12.0f}) {
      SCOPED_TRACE(::testing::Message() << "speed " << speed << " ccd " << int(mode));
      GameObject& board = Box("Board", {0, 0, 0}, {3, 3, 0.02f});
      GameObject& ball = Ball("Ball", {0, 0, -1}, {0, 0, speed});
      Body(ball).collisionDetectionMode = mode;
      Run(30);
      EXPECT_LT(ball.transform().position().z, 0);
      EXPECT_EQ(Log(ball).Count("hit:Board"), 1);
      // The next round uses the same names at the same place, so both objects are removed and a
      // frame is run to carry that out.
      scene->Destroy(&board);
      scene->Destroy(&ball);
      Run(1);
    }
  }
}

TEST_F(BodyTest, ConstraintsHoldTheBodyUntilReleased) {
  GameObject& ball = Ball("Ball", {0, 2, 0}, {1, 0, 0}, true);
  Rigidbody& rb = Body(ball);
  rb.constraints = RigidbodyConstraints::FreezeAll;
  Run(60);
  // An exact comparison: under gravity and with a starting velocity, a fully frozen body must not
  // drift at all.
  EXPECT_EQ(ball.transform().position(), Vector3(0, 2, 0));

  rb.constraints = RigidbodyConstraints::FreezePositionY;
  rb.SetVelocity({1, 0, 0});
  Run(60);
  // One second at 1 m/s moves it 1 m along x, while the frozen y axis ignores gravity.
  EXPECT_NEAR(ball.transform().position().x, 1, 0.02f);
  EXPECT_NEAR(ball.transform().position().y, 2, 1e-5f);

  // The throw: constraints released, then the velocity set, in one frame.
  rb.constraints = RigidbodyConstraints::None;
  rb.SetVelocity({0, 3, 0});
  Run(1);
  // One frame at 3 m/s rises about 0.048 m after gravity, so passing 2.04 shows the new velocity
  // acted in that very frame.
  EXPECT_GT(ball.transform().position().y, 2.04f);
}

TEST_F(BodyTest, FrozenBodyStaysWhereTheTransformPutsIt) {
  GameObject& ball = Ball("Ball", {0, 2, 0}, {0, 0, 0}, true);
  Body(ball).constraints = RigidbodyConstraints::FreezePosition;
  Run(2);
  // Freezing stops the simulation from moving the body, but a move made through the transform must
  // still be taken over and kept.
  ball.transform().SetPosition({1, 3, 0});
  Run(30);
  EXPECT_NEAR(glm::length(ball.transform().position() - Vector3(1, 3, 0)), 0, 1e-5f);
}

TEST_F(BodyTest, TeleportKeepsVelocity) {
  GameObject& ball = Ball("Ball", {0, 0, 0}, {2, 0, 0});
  Run(30);
  ball.transform().SetPosition({-5, 0, 0});
  Run(30);
  // From -5, half a second at 2 m/s ends at -4; the jump itself adds no velocity.
  EXPECT_NEAR(ball.transform().position().x, -4, 0.02f);
  EXPECT_NEAR(Body(ball).velocity().x, 2, 1e-4f);
}

TEST_F(BodyTest, KinematicBodyFollowsTheTransformOnly) {
  GameObject& ball = Ball("Ball", {0, 1, 0}, {0, 0, 0}, true);
  Body(ball).isKinematic = true;
  Run(30);
  EXPECT_EQ(ball.transform().position(), Vector3(0, 1, 0));
  // The zone is placed where the ball has just been moved, so the enter event shows that the
  // physics side followed the transform.
  ball.transform().SetPosition({0, 0, 0});
  GameObject& zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
  Run(2);
  EXPECT_EQ(Log(zone).Count("enter:Ball"), 1);
  Body(ball).isKinematic = false;
  Run(30);
  // Once dynamic, the ball falls for half a second, about 1.2 m from a height of 0.
  EXPECT_LT(ball.transform().position().y, -1);
}

TEST_F(BodyTest, DragDividesTheVelocityByOnePlusDragTimesEachSubStep) {
  struct Case {
    float drag;
    float seconds;
  };
  for (Case c : {Case{0, 1}, Case{0.05f, 1}, Case{0.5f, 2}, Case{5, 0.5f}}) {
    SCOPED_TRACE(::testing::Message() << "drag " << c.drag);
    GameObject& ball = Ball("Ball", {0, 0, 0}, {10, 0, 0});
    Body(ball).drag = c.drag;
    // Rounded, since a plain cast could drop a frame if the product came out just under a whole
    // number.
    int frames = static_cast<int>(std::lround(c.seconds * 60));
    Run(frames);
    // 1 / (1 + drag h) per 1/120 s sub-step.
    float expected = 10 * std::pow(1 / (1 + c.drag / 120), 2.0f * frames);
    // For drag 5 over 0.5 s the 60 sub-steps leave about 0.86 m/s, while smooth exponential decay
    // would leave 0.82. The tolerance of 0.01 tells the two apart.
    EXPECT_NEAR(Body(ball).velocity().x, expected, 1e-3f * 10);
    scene->Destroy(&ball);
    Run(1);
  }
}

TEST_F(BodyTest, GravityPullsOnlyBodiesThatUseIt) {
  GameObject& falling = Ball("Falling", {0, 0, 0}, {0, 0, 0}, true);
  GameObject& floating = Ball("Floating", {5, 0, 0}, {0, 0, 0}, false);
  Run(60);
  EXPECT_NEAR(Body(falling).velocity().y, -9.81f, 0.05f);
  EXPECT_EQ(floating.transform().position(), Vector3(5, 0, 0));
  Body(floating).useGravity = true;
  physics().SetGravity({0, -1, 0});
  Run(60);
  // The body starts this second at rest, so its speed shows the new gravity of 1 m/s² alone.
  EXPECT_NEAR(Body(floating).velocity().y, -1, 0.01f);
}

TEST_F(BodyTest, SwitchingToTriggerAtRunTimePassesThroughThenLandsWhenSolid) {
  // The arcade throw: the ball turns into a trigger, rises through a board, and
  // is solid again when it comes down on the floor.
  GameObject& board = Box("dangban", {0, 1, 0}, {2, 0.05f, 2});
  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& ball = Ball("Ball", {0, 0.5f, 0}, {0, 0, 0}, true);
  auto& sphere = *ball.GetComponent<SphereCollider>();
  Run(60);  // lands on the floor as a solid ball
  EXPECT_EQ(Log(ball).Count("hit:Floor"), 1);
  sphere.isTrigger = true;
  Body(ball).SetVelocity({0, 6, 0});
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    Run(1);
    highest = std::max(highest, ball.transform().position().y);
  }
  // The board is at height 1, so this shows the ball went through it and was not stopped below.
  EXPECT_GT(highest, 1.5f);
  EXPECT_EQ(Log(board).Count("enter:Ball"), 1);
  EXPECT_EQ(Log(board).Count("hit:Ball"), 0);
  sphere.isTrigger = false;  // above the board now: lands on top of it
  Run(90);
  // The board's top is at 1 + 0.025, and the ball's radius of 0.12 comes on top.
  EXPECT_NEAR(ball.transform().position().y, 1.025f + 0.12f, 0.02f);
  EXPECT_EQ(Log(board).Count("hit:Ball"), 1);
  // The ball was resting on the floor when it became a trigger, and that contact must not be
  // reported as an entry.
  EXPECT_EQ(Log(floor).Count("enter:Ball"), 0);
}

TEST_F(BodyTest, DisabledColliderIsOutOfTheWorld) {
  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& ball = Ball("Ball", {0, 0.12f, 0}, {0, 0, 0}, true);
  Run(30);
  EXPECT_NEAR(ball.transform().position().y, 0.12f, 0.01f);
  floor.GetComponent<BoxCollider>()->SetEnabled(false);
  Run(30);
  // A ball that has come to rest must start falling again when its support is switched off.
  EXPECT_LT(ball.transform().position().y, -0.5f);
  RaycastHit hit;
  // The ray goes down at x = 3, away from the ball, so the floor is the only thing it could hit.
  EXPECT_FALSE(physics().Raycast({{3, 5, 0}, {0, -1, 0}}, 10, hit));
  floor.GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(physics().Raycast({{3, 5, 0}, {0, -1, 0}}, 10, hit));
  floor.SetActive(false);
  EXPECT_FALSE(physics().Raycast({{3, 5, 0}, {0, -1, 0}}, 10, hit));
}

TEST_F(BodyTest, BallRestsOnMeshAndCapsule) {
  GameObject& ground = scene->CreateObject("Ground");
  // Two triangles share the edge from vertex 0 to vertex 2, both wound so that their normals point
  // up.
  ground.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                              {0, 2, 1, 0, 3, 2});
  ground.AddComponent<EventLog>();
  GameObject& ball = Ball("Ball", {0, 1, 0}, {0, 0, 0}, true);
  Run(90);
  EXPECT_NEAR(ball.transform().position().y, 0.12f, 0.01f);
  EXPECT_EQ(Log(ground).Count("hit:Ball"), 1);

  GameObject& rim = scene->CreateObject("lanhuan");
  rim.transform().SetPosition({3, 0.5f, 0});
  auto& capsule = rim.AddComponent<CapsuleCollider>();
  capsule.radius = 0.02f;
  capsule.height = 1;
  capsule.direction = 2;
  GameObject& second = Ball("Second", {3, 1, 0}, {0, 0, 0}, true);
  Run(20);
  EXPECT_EQ(Log(second).Count("hit:lanhuan"), 1);
}

TEST_F(BodyTest, MeshWithBadIndicesIsLeftOutAndLogged) {
  LogCapture log(engine.log());
  GameObject& ground = scene->CreateObject("Ground");
  // Index 7 points past the three vertices, so the mesh gets no shape at all and the ball falls
  // through.
  ground.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
  GameObject& ball = Ball("Ball", {0.2f, 1, 0.2f}, {0, 0, 0}, true);
  Run(60);
  EXPECT_LT(ball.transform().position().y, 0);
  EXPECT_TRUE(log.Contains("outside the vertex array"));
}

TEST_F(BodyTest, ScaledColliderGrowsWithItsObject) {
  GameObject& parent = scene->CreateObject("Parent");
  parent.transform().SetLocalScale(Vector3(2));
  Box("Box", {0, 0, 0}, {1, 1, 1}, false, &parent);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({{0, 5, 0}, {0, -1, 0}}, 10, hit));
  // The box is 0.5 high above its centre, times the parent's scale of 2. At scale 4 the top is at
  // 2, and the second ray finds it there without a step between.
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);
  parent.transform().SetLocalScale(Vector3(4));
  ASSERT_TRUE(physics().Raycast({{0, 5, 0}, {0, -1, 0}}, 10, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-4f);
}

TEST_F(BodyTest, AColliderIsAttachedToTheNearestBodyAboveItOnceInTheWorld) {
  GameObject& ball = Ball("Ball", {0, 0, 0});
  // The handle has no Rigidbody of its own, so it has to be attached to the one on its parent, the
  // ball.
  GameObject& child = Box("Handle", {0, 0.3f, 0}, {0.1f, 0.1f, 0.1f}, false, &ball);
  GameObject& wall = Box("Wall", {5, 0, 0}, {1, 1, 1});
  Collider& handle = *child.GetComponent<Collider>();
  EXPECT_EQ(handle.attachedRigidbody(), nullptr);  // not in the world before a step
  Run(1);
  EXPECT_EQ(ball.GetComponent<Collider>()->attachedRigidbody(), &Body(ball));
  EXPECT_EQ(handle.attachedRigidbody(), &Body(ball));
  EXPECT_EQ(wall.GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST_F(BodyTest, SceneWithBodiesUnloadsCleanly) {
  Ball("Ball", {0, 1, 0}, {0, 0, 0}, true);
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Run(30);
  engine.scenes().Register("Other", [](Scene& s) {
    GameObject& o = s.CreateObject("Ball");
    o.AddComponent<Rigidbody>();
    o.AddComponent<SphereCollider>();
  });
  engine.LoadSceneNow("Other");
  Run(5);
  // The body and its collider make one Bullet object together, and nothing from the unloaded scene
  // is counted in the new world.
  EXPECT_EQ(PhysicsWorld::Impl::Of(engine.activeScene()->physics()).BulletObjectCount(), 1);
}

}  // namespace
}  // namespace swish::testing
