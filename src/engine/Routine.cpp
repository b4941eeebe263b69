#include "engine/Routine.h"

#include <new>

#include "engine/BlockPool.h"

namespace swish {

namespace {

// Never destroyed: a routine held by a static may be freed after exit begins.
BlockPool& FramePool() {
  static BlockPool* pool = new BlockPool;
  return *pool;
}

}  // namespace

void* AllocateRoutineFrame(size_t size) {
  if (void* frame = FramePool().Allocate(size)) return frame;
  throw std::bad_alloc();
}

void ReleaseRoutineFrame(void* frame) {
  FramePool().Release(frame);
}

size_t RoutineFrameHeapAllocations() {
  return FramePool().heapAllocations();
}

}  // namespace swish
