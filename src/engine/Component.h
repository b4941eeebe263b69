// Base of every behaviour attached to a GameObject. All lifecycle hooks are
// optional. A component lives exactly as long as its object.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"

namespace swish {

class Collider;
class Engine;
class GameObject;
class Scene;
class Transform;
struct Collision;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Called once when the object first becomes active in a running scene.
  virtual void Awake() {}
  virtual void OnEnable() {}
  // Called once, at the start of the first frame after Awake.
  virtual void Start() {}
  // The scene stops calling these on a component whose class does not
  // override them, so an override must not call Component's own.
  virtual void FixedUpdate() { skips_ |= kSkipsFixedUpdate; }
  virtual void Update() { skips_ |= kSkipsUpdate; }
  virtual void LateUpdate() { skips_ |= kSkipsLateUpdate; }
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A message sent by name (from the host or SendMessage). Returns true when
  // the component handles `method`.
  virtual bool OnMessage(std::string_view /*method*/, std::string_view /*text*/) { return false; }

 protected:
  // The routine has already run its first step; the scheduler runs the rest.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  bool IsCoroutineRunning(RoutineId id) const;

  template <class C>
  void Invoke(void (C::*method)(), float delay) {
    InvokeMethod(static_cast<Scheduler::Method>(method), delay);
  }
  template <class C>
  void CancelInvoke(void (C::*method)()) {
    CancelInvokeMethod(static_cast<Scheduler::Method>(method));
  }
  void CancelInvoke();
  template <class C>
  bool IsInvoking(void (C::*method)()) const {
    return IsInvokingMethod(static_cast<Scheduler::Method>(method));
  }

 private:
  friend class GameObject;
  friend class Scene;
  void InvokeMethod(Scheduler::Method method, float delay);
  void CancelInvokeMethod(Scheduler::Method method);
  bool IsInvokingMethod(Scheduler::Method method) const;

  enum : uint8_t { kSkipsFixedUpdate = 1, kSkipsUpdate = 2, kSkipsLateUpdate = 4 };

  GameObject* owner_ = nullptr;
  uint8_t skips_ = 0;  // the per-frame calls found empty
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace swish
