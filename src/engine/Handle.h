// Weak references to scene objects. Every GameObject gets a slot in the engine's
// registry; a slot's generation changes when its object is destroyed, so a Handle
// taken earlier reads as none afterwards instead of dangling.
#pragma once

#include <cstdint>
#include <vector>

namespace swish {

class GameObject;

struct ObjectId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
  bool valid() const { return index != UINT32_MAX; }
};

class ObjectRegistry {
 public:
  ObjectId Add(GameObject* object);
  void Remove(ObjectId id);
  GameObject* Get(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  // Number of objects alive in all scenes.
  int LiveCount() const { return live_; }

 private:
  struct Slot {
    GameObject* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  int live_ = 0;
};

// Weak handle to a GameObject, or to a component of one (a component lives as
// long as its object). get() is null once the object is gone.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const ObjectRegistry* registry, ObjectId id, T* ptr)
      : registry_(registry), id_(id), ptr_(ptr) {}

  T* get() const { return registry_ && registry_->Get(id_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Handle(); }
  ObjectId id() const { return id_; }
  // Same target, whether alive or not.
  bool operator==(const Handle& o) const { return ptr_ == o.ptr_ && id_ == o.id_; }
  bool Is(const T* p) const { return p != nullptr && get() == p; }

 private:
  const ObjectRegistry* registry_ = nullptr;
  ObjectId id_;
  T* ptr_ = nullptr;
};

}  // namespace swish
