/*
 * Keeps each object's cached active state in step with its ancestors and passes real changes on to
 * the scene. SetActive and OnParentChanged both note the old cached value, refresh the subtree,
 * then let ApplyActiveChange compare old with new. The constructor takes a registry slot and the
 * destructor gives it back, after which handles to the object read as null.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/internal/SceneInternals.h"

namespace swish {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {
  id_ = scene.engine().registry().Add(this);
  registry_ = &scene.engine().registry();
}

GameObject::~GameObject() {
  scene_.engine().registry().Remove(id_);
}

Engine& GameObject::engine() const {
  return scene_.engine();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // An unchanged result ends the walk, since descendants derive their state from this value.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  ApplyActiveChange(was);
}

void GameObject::OnParentChanged() {
  bool was = activeInHierarchy();
  RefreshActiveInHierarchy();
  ApplyActiveChange(was);
}

void GameObject::ApplyActiveChange(bool wasActive) {
  // During a scene build or a pending destroy the flags still change, but no wake or disable goes
  // out.
  if (scene_.building() || destroyPending_) return;
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  if (now) {
    SceneInternals::WakeObject(scene_, *this);
    return;
  }
  SceneInternals::DisableObject(scene_, *this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  componentSkips_ = 0;
  // Taken before the move empties the pointer; it stays valid because the vector holds pointers,
  // not the components themselves.
  Component& ref = *component;
  components_.push_back(std::move(component));
  SceneInternals::OnComponentAttached(scene_, ref);
}

}  // namespace swish
