/*
 * Serves each request from the free list of its size class and turns to malloc when that list is
 * empty. Allocate writes the class just in front of the block, and Release reads it back to choose
 * the list. One mutex guards the lists and the counter; malloc and free run outside it.
 */
#include "engine/BlockPool.h"

#include <cstdlib>
#include <cstring>

namespace swish {

namespace {

constexpr size_t HEADER = 16;
constexpr int LARGE = -1;

}  // namespace

BlockPool::~BlockPool() {
  for (FreeBlock* head : free_) {
    while (head) {
      FreeBlock* next = head->next;
      std::free(reinterpret_cast<unsigned char*>(head) - HEADER);
      head = next;
    }
  }
}

void* BlockPool::Allocate(size_t size) {
  int sizeClass = LARGE;
  for (size_t c = 0; c < CLASSES; ++c) {
    // The first class that fits wins: 100 bytes passes over 32 and 64 and takes 128, class 2.
    if (size <= size_t{1} << (SMALLEST_SHIFT + c)) {
      sizeClass = static_cast<int>(c);
      break;
    }
  }
  {
    std::lock_guard lock(mutex_);
    if (sizeClass != LARGE) {
      if (FreeBlock* block = free_[static_cast<size_t>(sizeClass)]) {
        free_[static_cast<size_t>(sizeClass)] = block->next;
        // The header still holds this class from the first allocation.
        return block;
      }
    }
    ++heapAllocations_;
  }
  const size_t bytes =
      sizeClass == LARGE ? size : size_t{1} << (SMALLEST_SHIFT + static_cast<size_t>(sizeClass));
  auto* raw = static_cast<unsigned char*>(std::malloc(bytes + HEADER));
  if (!raw) return nullptr;
  std::memcpy(raw, &sizeClass, sizeof sizeClass);
  return raw + HEADER;
}

void BlockPool::Release(void* block) {
  if (!block) return;
  unsigned char* raw = static_cast<unsigned char*>(block) - HEADER;
  int sizeClass;
  std::memcpy(&sizeClass, raw, sizeof sizeClass);
  if (sizeClass == LARGE || !KEEPS_BLOCKS) {
    std::free(raw);
    return;
  }
  // The link overwrites the start of the released block.
  auto* free = static_cast<FreeBlock*>(block);
  std::lock_guard lock(mutex_);
  free->next = free_[static_cast<size_t>(sizeClass)];
  free_[static_cast<size_t>(sizeClass)] = free;
}

size_t BlockPool::heapAllocations() const {
  std::lock_guard lock(mutex_);
  return heapAllocations_;
}

}  // namespace swish
