// A pool of small heap blocks for memory that is taken and given back all
// through play: a freed block is kept on a list by its size class and handed
// out again, so a steady game reaches the heap only while it is warming up.
// Blocks over the largest class go straight to malloc and back.
//
// Release takes only the pointer: each block carries its class in a 16-byte
// header, which also keeps the blocks 16-byte aligned. Safe to use from
// several threads. Memory on the lists is never given back to the system.
//
// Sanitizer builds keep nothing: every block goes back to free at once, so
// the sanitizer sees each use after release.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define SWISH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define SWISH_SANITIZED 1
#endif
#endif

namespace swish {

class BlockPool {
 public:
  static constexpr size_t LARGEST_BLOCK = 8192;
#ifdef SWISH_SANITIZED
  static constexpr bool KEEPS_BLOCKS = false;
#else
  static constexpr bool KEEPS_BLOCKS = true;
#endif

  BlockPool() = default;
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  void* Allocate(size_t size);
  void Release(void* block);

  // Blocks taken from the heap so far (a block kept and handed out again
  // counts once).
  size_t heapAllocations() const;

 private:
  static constexpr size_t SMALLEST_SHIFT = 5;  // 32 bytes
  static constexpr size_t CLASSES = 9;         // 32 .. 8192 bytes
  struct FreeBlock {
    FreeBlock* next;
  };

  mutable std::mutex mutex_;
  std::array<FreeBlock*, CLASSES> free_{};
  size_t heapAllocations_ = 0;
};

}  // namespace swish
