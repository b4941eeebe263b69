/*
 * Hands out registry slots, reusing the most recently freed one first.
 */
#include "engine/Handle.h"

namespace swish {

ObjectId ObjectRegistry::Add(GameObject* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
  // A stale or repeated id stops here; otherwise its slot could enter the free list twice.
  if (Get(id) == nullptr) return;
  Slot& s = slots_[id.index];
  s.object = nullptr;
  // Outdates earlier ids: once {3, 1} is removed, slot 3 is next handed out as {3, 2}.
  ++s.generation;
  free_.push_back(id.index);
  --live_;
}

}  // namespace swish
