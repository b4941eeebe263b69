#include "PhysicsFixture.h"
#include "engine/BlockPool.h"
#include "engine/physics/BulletMemory.h"

namespace swish::testing {
namespace {

using MemoryTest = PhysicsFixture;

// Each time a ball comes near a body of several colliders Bullet builds a
// fresh compound pair with arrays of its own; a ball that stops and starts
// moves between the broadphase's trees. Once the game is warm, none of that
// reaches the heap.
TEST_F(MemoryTest, BallsPassingARingStopReachingTheHeap) {
  if (!BlockPool::KEEPS_BLOCKS) GTEST_SKIP() << "sanitizer builds keep no blocks";
  Ring("Ring", {0, 2, 0});
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& ball = Ball("Ball", {0, 0, 0}, {0, 0, 0}, true);
  auto pass = [&](int i) {
    // Through the ring or onto its edge, then down to the floor.
    ball.transform().SetPosition({0.2f * static_cast<float>(i % 3), 3.5f, 0});
    Body(ball).SetVelocity({0, -4, 0});
    Run(90);
  };
  for (int i = 0; i < 6; ++i) pass(i);
  const size_t warm = bullet_memory::HeapAllocations();
  EXPECT_GT(warm, 0u);  // Bullet's memory goes through the pool
  for (int i = 0; i < 30; ++i) pass(i);
  EXPECT_EQ(bullet_memory::HeapAllocations(), warm);
}

}  // namespace
}  // namespace swish::testing
