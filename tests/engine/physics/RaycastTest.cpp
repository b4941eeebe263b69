/*
 * Casts rays into small scenes and checks which collider answers, at what distance and with what
 * normal, then checks that ignored layer pairs fall through each other. The fixture supplies the
 * empty scene and each test places its own objects. Some tests cast with no frame run in between,
 * so queries must already see new objects, layers and moved parents; others step the simulation
 * first.
 */
#include "PhysicsFixture.h"

namespace swish::testing {
namespace {

using RaycastTest = PhysicsFixture;

TEST_F(RaycastTest, RespectsLayerMaskAndSkipsTriggersUnlessAsked) {
  GameObject& trigger = Box("Goal", {0, 0, 1}, {1, 1, 0.1f}, true);
  GameObject& board = Box("guanggao", {0, 0, 2}, {1, 1, 0.1f});
  board.SetLayer(11);
  GameObject& ball = Ball("Ball", {0, 0, 4});
  ball.SetLayer(10);
  trigger.SetLayer(10);
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  struct Case {
    int mask;
    bool triggers;
    const GameObject* expected;
  };
  // Bit n of the mask admits layer n. Along the ray stand the trigger at z = 1, the board at 2 and
  // the ball at 4, so mask 1 << 10 reaches the ball only while triggers are skipped.
  for (Case c :
       {Case{~0, false, &board}, Case{1 << 11, false, &board}, Case{1 << 10, false, &ball},
        Case{1 << 10, true, &trigger}, Case{1 << 3, false, nullptr}, Case{0, true, nullptr}}) {
    SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " triggers " << c.triggers);
    RaycastHit hit;
    bool found = physics().Raycast(ray, 50, hit, c.mask, c.triggers);
    EXPECT_EQ(found, c.expected != nullptr);
    if (found) {
      EXPECT_EQ(&hit.collider->gameObject(), c.expected);
    }
  }
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(ray, 50, hit, 1 << 10));
  EXPECT_NEAR(hit.distance, 4 - 0.12f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4 - 0.12f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  EXPECT_FALSE(physics().Raycast(ray, 3, hit, 1 << 10));  // beyond maxDistance
}

TEST_F(RaycastTest, StaticColliderWhoseParentMovedIsHitWhereItNowIs) {
  GameObject& hoop = scene->CreateObject("Hoop");
  Box("Board", {0, 0, 5}, {1, 1, 0.1f}, false, &hoop);
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  EXPECT_TRUE(physics().Raycast(ray, 50, hit));
  // No frame runs between this move and the next cast, so the query itself has to pick up the
  // parent's new position.
  hoop.transform().SetPosition({3, 0, 0});
  EXPECT_FALSE(physics().Raycast(ray, 50, hit));
  ASSERT_TRUE(physics().Raycast({{3, 0, 0}, {0, 0, 1}}, 50, hit));
  EXPECT_NEAR(hit.distance, 4.95f, 1e-4f);
  hoop.transform().SetLocalEulerAngles({0, 90, 0});  // the board now stands at x = 8, thin along X
  ASSERT_TRUE(physics().Raycast({{3, 0, 0}, {1, 0, 0}}, 50, hit));
  // The turn carries the board's local (0, 0, 5) to (5, 0, 0), and the parent adds 3. Half its 0.1
  // thickness puts the near face at 7.95.
  EXPECT_NEAR(hit.point.x, 8 - 0.05f, 1e-3f);
}

TEST_F(RaycastTest, HitsBallsWhereTheyMovedTo) {
  GameObject& ball = Ball("Ball", {0, 0, 3}, {2, 0, 0});
  Run(30);  // now near x = 1
  RaycastHit hit;
  EXPECT_FALSE(physics().Raycast({{0, 0, 0}, {0, 0, 1}}, 50, hit));
  ASSERT_TRUE(physics().Raycast({{1, 0, 0}, {0, 0, 1}}, 50, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &ball);
}

TEST_F(RaycastTest, IgnoredLayersDoNotCollide) {
  physics().IgnoreLayerCollision(8, 9);
  // Asked in the opposite order to show that the pair is symmetric.
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(9, 8));
  GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  floor.SetLayer(8);
  GameObject& ghost = Ball("Ghost", {0, 0.5f, 0}, {0, 0, 0}, true);
  ghost.SetLayer(9);
  GameObject& ball = Ball("Ball", {2, 0.5f, 0}, {0, 0, 0}, true);
  Run(60);
  // Below -1 the ghost's centre has passed the floor's underside, while the ball on its original
  // layer rests one radius above the top.
  EXPECT_LT(ghost.transform().position().y, -1);
  EXPECT_NEAR(ball.transform().position().y, 0.12f, 0.01f);
}

}  // namespace
}  // namespace swish::testing
