#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include "engine/BlockPool.h"

namespace swish::bullet_memory {

namespace {

// Never destroyed: Bullet objects that live until exit free into it late.
BlockPool& Pool() {
  static BlockPool* pool = new BlockPool;
  return *pool;
}

void* Allocate(size_t size) {
  return Pool().Allocate(size);
}
void Release(void* block) {
  Pool().Release(block);
}

// Before main, so no block of Bullet's is ever taken from malloc and given
// back to the pool.
[[maybe_unused]] const bool installed = [] {
  btAlignedAllocSetCustom(Allocate, Release);
  return true;
}();

}  // namespace

size_t HeapAllocations() {
  return Pool().heapAllocations();
}

}  // namespace swish::bullet_memory
