// Runs the timed routines and delayed calls of one scene. Entries are owned by a
// component and dropped when that component's object is destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace swish {

class Component;
using RoutineId = uint32_t;

class Scheduler {
 public:
  using Method = void (Component::*)();

  RoutineId Start(Component& owner, Routine routine, double now);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;

  void Invoke(Component& owner, Method method, double at);
  void CancelInvoke(const Component& owner, Method method);
  void CancelAllInvokes(const Component& owner);
  bool IsInvoking(const Component& owner, Method method) const;

  // Runs every routine step and delayed call due at `now`.
  void RunDue(double now);
  // Drops everything owned by the components of this object.
  void DropObject(ObjectId object);
  void Clear();

  int RoutineCount() const;
  int InvokeCount() const;

 private:
  struct RoutineEntry {
    RoutineId id = 0;
    Component* owner = nullptr;
    ObjectId object;
    Routine routine;
    double resumeAt = 0;
    bool stopped = false;
  };
  struct InvokeEntry {
    Component* owner = nullptr;
    ObjectId object;
    Method method = nullptr;
    double at = 0;
    bool cancelled = false;
  };
  void MergePending();

  std::vector<RoutineEntry> routines_;
  std::vector<RoutineEntry> pendingRoutines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<InvokeEntry> pendingInvokes_;
  RoutineId nextId_ = 1;
  bool running_ = false;
};

}  // namespace swish
