/*
 * Gives a behaviour its surroundings through its owner, and hands coroutines and delayed calls to
 * the scene's scheduler with this component as their key. The owner must therefore be set before
 * these calls are made.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace swish {

Transform& Component::transform() const {
  return owner_->transform();
}
Scene& Component::scene() const {
  return owner_->scene();
}
Engine& Component::engine() const {
  return owner_->engine();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_->activeInHierarchy();
}

// Before Awake only the flag is stored. Afterwards onEnableCalled_ pairs the hooks, so disabling a
// component whose OnEnable never ran calls no OnDisable.
void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!awoken_ || owner_->destroyPending()) return;
  if (enabled && owner_->activeInHierarchy() && !onEnableCalled_) {
    // Set before the hook, so that SetEnabled(false) inside OnEnable still reaches OnDisable.
    onEnableCalled_ = true;
    OnEnable();
  } else if (!enabled && onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

RoutineId Component::StartCoroutine(Routine routine) {
  return scene().scheduler().Start(*this, std::move(routine), engine().time().time);
}

void Component::StopCoroutine(RoutineId id) {
  scene().scheduler().Stop(id);
}
void Component::StopAllCoroutines() {
  scene().scheduler().StopAll(*this);
}
bool Component::IsCoroutineRunning(RoutineId id) const {
  return scene().scheduler().IsRunning(id);
}

void Component::InvokeMethod(Scheduler::Method method, float delay) {
  // Due times are absolute game time: at 10 s, a delay of 2 gives 12 and a negative one gives 10.
  scene().scheduler().Invoke(*this, method, engine().time().time + (delay < 0 ? 0 : delay));
}
void Component::CancelInvokeMethod(Scheduler::Method method) {
  scene().scheduler().CancelInvoke(*this, method);
}
void Component::CancelInvoke() {
  scene().scheduler().CancelAllInvokes(*this);
}
bool Component::IsInvokingMethod(Scheduler::Method method) const {
  return scene().scheduler().IsInvoking(*this, method);
}

}  // namespace swish
