// A scene owns its objects, its physics world, its scheduler of timed routines
// and delayed calls, and its tweens. Scenes are built by registered builders
// (SceneManager) and replaced whole when another scene loads.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"

namespace swish {

class Engine;
class PhysicsWorld;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }

  // New object at the origin, child of `parent` if given. While the scene is
  // being built, components wake when the whole scene is built; afterwards they
  // wake at once (like an instantiated prefab).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds the prefab registered under `path` (Resources) into this scene;
  // null (with a logged error) if there is none.
  GameObject* Instantiate(std::string_view path);
  // Removes the object and its children at the end of the frame, or after
  // `delay` seconds. Destroying twice, or while a delayed destroy is pending,
  // is harmless.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(const Handle<GameObject>& object, float delay = 0) { Destroy(object.get(), delay); }

  // Active objects only, like a player would see them.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  // Active or not.
  GameObject* FindIncludingInactive(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
      o->GetComponents<T>(out);
    }
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  int ObjectCount() const { return static_cast<int>(objects_.size()); }

  PhysicsWorld& physics() { return *physics_; }
  Scheduler& scheduler() { return scheduler_; }
  Tweens& tweens() { return tweens_; }

  // True until the builder has made every object.
  bool building() const { return building_; }

 private:
  // The engine's own classes drive a scene through SceneInternals
  // (engine/internal/SceneInternals.h); game code never does.
  friend class SceneInternals;
  // Frame phases, called by the Engine in this order.
  void RunStart();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunApplicationPause(bool paused);
  void FlushDestroys();
  // Called once the builder has made every object: wakes the scene.
  void FinishBuilding();
  // Objects and components report their lifecycle here: an object that
  // became active in the hierarchy wakes with its active descendants, one
  // that became inactive disables its components and its descendants'.
  void WakeObject(GameObject& object);
  void DisableObject(GameObject& object);
  void OnComponentAttached(Component& component);

  void WakeComponent(Component& component);
  void DestroyNow(GameObject* object);
  void CollectDestroyed(GameObject* object, std::vector<GameObject*>& out);
  template <class F>
  void ForEachLiveComponent(size_t pass, uint8_t skip, F&& f);
  void MarkPassesStale();

  Engine& engine_;
  std::string name_;
  bool building_ = true;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> toStart_;
  struct DelayedDestroy {
    Handle<GameObject> object;
    double at = 0;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Component*> componentScratch_;
  // The lists that the walks over a hierarchy (waking, disabling) fill, one
  // per nesting level, as a handler may start another walk; kept between
  // walks so that showing and hiding objects in steady play allocates
  // nothing. A deque, so that a deeper level never moves a shallower one.
  class WalkList;
  std::deque<std::vector<GameObject*>> walkLists_;
  size_t walkDepth_ = 0;
  // For each per-frame call (FixedUpdate, Update, LateUpdate): the objects,
  // in creation order, not yet known to have no component that takes it.
  // Rebuilt after objects come or go, or gain components.
  struct UpdatePass {
    std::vector<GameObject*> objects;
    bool stale = true;
  };
  std::array<UpdatePass, 3> passes_;
  Scheduler scheduler_;
  Tweens tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace swish
