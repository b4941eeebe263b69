/*
 * Checks that the pool hands released blocks out again and that steady use stops asking the heap
 * for memory. The tests compare block addresses, or the heap counter after a warm-up round with
 * its value many rounds later. Both rest on kept blocks, so they depend on KEEPS_BLOCKS. The
 * routine test reaches the allocator through the engine, by starting a coroutine and running
 * frames until it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace swish::testing {
namespace {

TEST(BlockPool, BlocksAreAlignedWritableAndComeBackBySize) {
  BlockPool pool;
  // What the second allocation gets when the pool keeps blocks.
  enum class Second { TheFirstBlock, AnotherBlock, Either };
  struct Case {
    size_t first;
    size_t second;
    Second expect;
  };
  const Case cases[] = {
      {24, 24, Second::TheFirstBlock},      // the same size
      {33, 64, Second::TheFirstBlock},      // the same class
      {64, 65, Second::AnotherBlock},       // the next class: the first stays kept
      {8192, 8000, Second::TheFirstBlock},  // the largest class
      {9000, 9000, Second::Either},         // too large to keep: back to malloc
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    void* a = pool.Allocate(c.first);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    // Writing every requested byte shows the block is as large as asked for, also when it was
    // first handed out for a smaller size, as with 33 and then 64.
    std::memset(a, 0xab, c.first);
    pool.Release(a);
    void* b = pool.Allocate(c.second);
    ASSERT_NE(b, nullptr);
    std::memset(b, 0xcd, c.second);
    if (BlockPool::KEEPS_BLOCKS && c.expect == Second::TheFirstBlock) {
      EXPECT_EQ(a, b);
    } else if (BlockPool::KEEPS_BLOCKS && c.expect == Second::AnotherBlock) {
      EXPECT_NE(a, b);
    }
    pool.Release(b);
  }
  pool.Release(nullptr);
}

TEST(BlockPool, SteadyUseStopsReachingTheHeap) {
  if (!BlockPool::KEEPS_BLOCKS) GTEST_SKIP() << "sanitizer builds keep no blocks";
  BlockPool pool;
  std::vector<void*> live;
  // Sizes 48 and 16 come twice, so two blocks of one class are live together and both must be
  // kept.
  auto cycle = [&] {
    for (size_t size : {16, 48, 200, 1000, 4000, 48, 16}) live.push_back(pool.Allocate(size));
    for (void* p : live) pool.Release(p);
    live.clear();
  };
  cycle();
  const size_t warm = pool.heapAllocations();
  for (int i = 0; i < 100; ++i) cycle();
  EXPECT_EQ(pool.heapAllocations(), warm);
}

// Starts a short routine on demand, as a goal starts its pop-up.
class Popper : public Component {
 public:
  int finished = 0;
  Routine Pop() {
    co_await Wait(0.1f);
    ++finished;
  }
  void Go() { StartCoroutine(Pop()); }
};

TEST(BlockPool, RoutineFramesAreReused) {
  if (!BlockPool::KEEPS_BLOCKS) GTEST_SKIP() << "sanitizer builds keep no blocks";
  Engine engine;
  Popper* popper = nullptr;
  engine.scenes().Register("T",
                           [&](Scene& s) { popper = &s.CreateObject("p").AddComponent<Popper>(); });
  engine.LoadSceneNow("T");
  auto popAndFinish = [&] {
    popper->Go();
    // Ten frames are about 0.167 s, past the 0.1 s wait, so each routine ends before the next one
    // starts.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
  };
  popAndFinish();
  const size_t warm = RoutineFrameHeapAllocations();
  for (int i = 0; i < 20; ++i) popAndFinish();
  // One warm-up round plus twenty more.
  EXPECT_EQ(popper->finished, 21);
  EXPECT_EQ(RoutineFrameHeapAllocations(), warm);
}

}  // namespace
}  // namespace swish::testing
