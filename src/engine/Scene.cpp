/*
 * Takes objects through their life: creation, waking, Start, the per-frame calls and destruction.
 * The waking paths end in WakeComponent, which queues components in toStart_; RunStart drains that
 * queue, and the update passes call only components that have started. Destroy just marks a
 * subtree and queues its root, so objects stay in memory while the loops walk them, and
 * FlushDestroys does the removal. objects_ owns the objects, while toStart_ and the pass lists
 * hold raw pointers that must be purged or marked stale when it changes.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace swish {

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), physics_(std::make_unique<PhysicsWorld>(*this)) {
  objects_.reserve(256);
}

Scene::~Scene() {
  // OnDisable reaches the whole scene before the first OnDestroy, and each handler in both loops
  // runs with every object still in memory.
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (auto& o : objects_) {
    o->destroyPending_ = true;
    for (auto& c : o->components_)
      if (c->awoken_) c->OnDestroy();
  }
  // Timed work and the start queue refer to objects, so they are emptied before the objects go.
  // The physics world goes last, so component destructors still find it.
  scheduler_.Clear();
  tweens_.Clear();
  toStart_.clear();
  MarkPassesStale();
  objects_.clear();
  physics_.reset();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  MarkPassesStale();
  GameObject& obj = *objects_.back();
  if (parent) obj.transform().SetParent(&parent->transform(), false);
  return obj;
}

GameObject* Scene::Instantiate(std::string_view path) {
  return engine_.resources().Instantiate(*this, path);
}

// A delay of zero or less queues at once, even while a delayed destroy is pending; FlushDestroys
// then discards the delayed entry.
void Scene::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyPending_ || &object->scene() != this) return;
  if (delay > 0) {
    for (const DelayedDestroy& d : delayedDestroys_)
      if (d.object.Is(object)) return;  // one delayed destroy per object is enough
    delayedDestroys_.push_back({object->handle(), engine_.time().time + delay});
    return;
  }
  // The whole subtree is marked now, which hides it from the Find methods and the update passes at
  // once. Only the root is queued, as DestroyNow gathers the children again.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
  }
  destroyQueue_.push_back(object->handle());
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->name() == name) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

void Scene::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
}

// May run again for the same component on a later activation. Each flag is set before its handler
// runs, so a handler that leads back here is not called twice.
void Scene::WakeComponent(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Checked after Awake, which may have disabled the component or its object.
  if (c.enabled() && !c.onEnableCalled_ && c.gameObject().activeInHierarchy()) {
    c.onEnableCalled_ = true;
    c.OnEnable();
  }
  // An object switched off and on before its first RunStart comes here twice; the search keeps its
  // component queued once.
  if (!c.started_ && std::find(toStart_.begin(), toStart_.end(), &c) == toStart_.end())
    toStart_.push_back(&c);
}

void Scene::OnComponentAttached(Component& c) {
  MarkPassesStale();
  if (building_ || c.gameObject().destroyPending_ || !c.gameObject().activeInHierarchy()) return;
  WakeComponent(c);
}

// One level's list for a walk over a hierarchy, empty on entry and emptied
// on leaving.
class Scene::WalkList {
 public:
  explicit WalkList(Scene& scene) : scene_(scene) {
    // A depth reached for the first time gets a new list; later walks at that depth reuse it with
    // its capacity.
    if (scene.walkDepth_ == scene.walkLists_.size()) scene.walkLists_.emplace_back();
    list_ = &scene.walkLists_[scene.walkDepth_++];
  }
  ~WalkList() {
    list_->clear();
    --scene_.walkDepth_;
  }
  WalkList(const WalkList&) = delete;
  WalkList& operator=(const WalkList&) = delete;
  std::vector<GameObject*>& operator*() { return *list_; }

 private:
  Scene& scene_;
  std::vector<GameObject*>* list_;
};

void Scene::WakeObject(GameObject& object) {
  // The object and every active descendant, parents first, listed before
  // any of them wakes.
  WalkList walk(*this);
  std::vector<GameObject*>& order = *walk;
  order.push_back(&object);
  // The list grows while it is read, giving breadth-first order. An inactive child is left out
  // with its whole branch.
  for (size_t i = 0; i < order.size(); ++i)
    for (Transform* child : order[i]->transform().children())
      if (child->gameObject().activeSelf()) order.push_back(&child->gameObject());
  for (GameObject* o : order) {
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component& c = *o->components_[k];
      if (o->destroyPending_ || !o->activeInHierarchy()) break;
      WakeComponent(c);
    }
  }
}

void Scene::DisableObject(GameObject& object) {
  // OnDisable on every component that had OnEnable, children too.
  WalkList walk(*this);
  std::vector<GameObject*>& stack = *walk;
  stack.push_back(&object);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) {
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
    }
    for (Transform* child : o->transform_.children()) stack.push_back(&child->gameObject());
  }
}

void Scene::FinishBuilding() {
  // Cleared first, so components that Awake attaches to active objects wake at once. The index
  // loops also reach objects and components added meanwhile.
  building_ = false;
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (o.destroyPending_ || !o.activeInHierarchy()) continue;
    for (size_t k = 0; k < o.components_.size(); ++k) {
      Component& c = *o.components_[k];
      WakeComponent(c);
    }
  }
}

void Scene::RunStart() {
  // Start may wake further components; they start next frame.
  componentScratch_.swap(toStart_);
  toStart_.clear();
  for (Component* c : componentScratch_) {
    if (c->gameObject().destroyPending_) continue;
    if (!c->isActiveAndEnabled()) {
      toStart_.push_back(c);  // starts when it is first enabled
      continue;
    }
    // The update passes test started_, so a component gets no Update before its turn here.
    c->started_ = true;
    c->Start();
  }
  componentScratch_.clear();
}

void Scene::MarkPassesStale() {
  for (UpdatePass& pass : passes_) pass.stale = true;
}

// Objects made during the pass are left for the next one: their components
// have not started yet.
template <class F>
void Scene::ForEachLiveComponent(size_t passIndex, uint8_t skip, F&& f) {
  UpdatePass& pass = passes_[passIndex];
  if (pass.stale) {
    pass.objects.clear();
    for (const auto& o : objects_)
      if (!(o->componentSkips_ & skip)) pass.objects.push_back(o.get());
    // Reset before the walk, so a stale mark made by a callback that creates an object survives
    // until the next pass.
    pass.stale = false;
  }
  bool learned = false;
  for (size_t i = 0; i < pass.objects.size(); ++i) {
    GameObject* o = pass.objects[i];
    if (o->destroyPending_ || !o->activeInHierarchy() || (o->componentSkips_ & skip)) continue;
    uint8_t skippedByAll = 0xff;
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component& c = *o->components_[k];
      if (c.started_ && c.enabled_ && !(c.skips_ & skip)) f(c);
      // Intersects the skip bits: components with 011 and 110 leave 010, so only the pass of that
      // bit may drop the object. Read after the call, so a bit set during it counts.
      skippedByAll &= c.skips_;
      if (o->destroyPending_ || !o->activeInHierarchy()) {
        // The remaining components were not looked at, so nothing is concluded about the object.
        skippedByAll = 0;
        break;
      }
    }
    // Components added later clear it again.
    if (skippedByAll & skip) {
      o->componentSkips_ |= skip;
      learned = true;
    }
  }
  if (learned) pass.stale = true;
}

void Scene::RunFixedUpdate() {
  ForEachLiveComponent(0, Component::kSkipsFixedUpdate, [](Component& c) { c.FixedUpdate(); });
}
void Scene::RunUpdate() {
  ForEachLiveComponent(1, Component::kSkipsUpdate, [](Component& c) { c.Update(); });
}
void Scene::RunLateUpdate() {
  ForEachLiveComponent(2, Component::kSkipsLateUpdate, [](Component& c) { c.LateUpdate(); });
}

void Scene::RunApplicationPause(bool paused) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o->destroyPending_ || !o->activeInHierarchy()) continue;
    // On an active object this also reaches disabled components and those not yet started; having
    // had Awake is enough.
    for (size_t k = 0; k < o->components_.size(); ++k)
      if (o->components_[k]->awoken_) o->components_[k]->OnApplicationPause(paused);
  }
}

void Scene::FlushDestroys() {
  double now = engine_.time().time;
  for (size_t i = 0; i < delayedDestroys_.size();) {
    DelayedDestroy& d = delayedDestroys_[i];
    GameObject* o = d.object.get();
    if (!o || o->destroyPending_) {
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      continue;
    }
    // The margin absorbs rounding: with d.at 10.5 and now 10.4999995 the object goes this frame.
    // Destroy queues it, and the loop below removes it in the same call.
    if (now + 1e-6 >= d.at) {
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      Destroy(o);
      continue;
    }
    ++i;
  }
  // OnDestroy may destroy more; those join the queue and go in this pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i)
    if (GameObject* o = destroyQueue_[i].get()) DestroyNow(o);
  destroyQueue_.clear();
}

void Scene::CollectDestroyed(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  // Starts at the object just added, so earlier content of out is not walked again. Parents come
  // before children: A with children B and C, and D under B, gives A, B, C, D.
  for (size_t i = out.size() - 1; i < out.size(); ++i)
    for (Transform* c : out[i]->transform().children()) out.push_back(&c->gameObject());
}

void Scene::DestroyNow(GameObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const auto& p) { return p.get() == object; });
  if (it == objects_.end()) return;
  std::vector<GameObject*> subtree;
  CollectDestroyed(object, subtree);
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_)
      if (c->awoken_) c->OnDestroy();
    scheduler_.DropObject(o->id());
    tweens_.DropObject(o->id());
    // toStart_ holds raw pointers, so the entries of this object must go before it is freed.
    std::erase_if(toStart_, [&](Component* c) { return &c->gameObject() == o; });
  }
  // Detaches the root from a parent that survives, whose child list would otherwise keep a dead
  // pointer.
  object->transform().SetParent(nullptr, false);
  // Children first, so no parent pointer outlives its parent.
  for (auto r = subtree.rbegin(); r != subtree.rend(); ++r) {
    GameObject* o = *r;
    auto pos =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == o; });
    if (pos != objects_.end()) objects_.erase(pos);
    MarkPassesStale();
  }
}

}  // namespace swish
