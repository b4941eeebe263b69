/*
 * Resumes timed routines and makes delayed calls once their time has come, driven by RunDue. While
 * it runs, new entries go to pending lists and stops only set a flag, so the lists being walked
 * neither move nor shrink; afterwards flagged entries are erased and pending ones merged. Queries
 * look at both lists and ignore flagged entries, so a stop is visible at once.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace swish {

namespace {
// Frame times are sums of float steps; a wait of 0.5 s at 1/60 s frames must
// not slip a frame because 30 steps add up to 0.49999.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineId Scheduler::Start(Component& owner, Routine routine, double now) {
  // Ids begin at 1, so 0 can stand for a routine with nothing left to run.
  if (routine.done()) return 0;  // finished within its first step
  RoutineId id = nextId_++;
  // The object id is stored so that DropObject can match entries without reading the owner.
  RoutineEntry e{id, &owner, owner.gameObject().id(), std::move(routine), 0};
  e.resumeAt = now + e.routine.waitSeconds();
  (running_ ? pendingRoutines_ : routines_).push_back(std::move(e));
  return id;
}

void Scheduler::Stop(RoutineId id) {
  for (auto* list : {&routines_, &pendingRoutines_})
    for (RoutineEntry& e : *list)
      if (e.id == id) e.stopped = true;
}

void Scheduler::StopAll(const Component& owner) {
  for (auto* list : {&routines_, &pendingRoutines_})
    for (RoutineEntry& e : *list)
      if (e.owner == &owner) e.stopped = true;
}

bool Scheduler::IsRunning(RoutineId id) const {
  for (auto* list : {&routines_, &pendingRoutines_})
    for (const RoutineEntry& e : *list)
      if (e.id == id && !e.stopped) return true;
  return false;
}

void Scheduler::Invoke(Component& owner, Method method, double at) {
  InvokeEntry e{&owner, owner.gameObject().id(), method, at};
  (running_ ? pendingInvokes_ : invokes_).push_back(e);
}

void Scheduler::CancelInvoke(const Component& owner, Method method) {
  for (auto* list : {&invokes_, &pendingInvokes_})
    for (InvokeEntry& e : *list)
      if (e.owner == &owner && e.method == method) e.cancelled = true;
}

void Scheduler::CancelAllInvokes(const Component& owner) {
  for (auto* list : {&invokes_, &pendingInvokes_})
    for (InvokeEntry& e : *list)
      if (e.owner == &owner) e.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, Method method) const {
  for (auto* list : {&invokes_, &pendingInvokes_})
    for (const InvokeEntry& e : *list)
      if (e.owner == &owner && e.method == method && !e.cancelled) return true;
  return false;
}

void Scheduler::RunDue(double now) {
  running_ = true;
  // Index loops: entries started meanwhile go to the pending lists, so these
  // vectors do not move while a step runs.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    // With resumeAt 2.5, a pass at 2.4999995 already counts as due.
    if (e.stopped || now + kTimeEpsilon < e.resumeAt) continue;
    // A routine takes at most one step per pass. Its next wait counts from now, not from the old
    // resumeAt, so a late frame delays the later steps too.
    e.routine.Resume();
    if (e.routine.done())
      e.stopped = true;
    else
      e.resumeAt = now + e.routine.waitSeconds();
  }
  for (size_t i = 0; i < invokes_.size(); ++i) {
    InvokeEntry& e = invokes_[i];
    if (e.cancelled || now + kTimeEpsilon < e.at) continue;
    // An entry fires once. It is flagged before the call, so it no longer counts for IsInvoking
    // inside the method; a repeat needs a new Invoke, which lands in the pending list.
    e.cancelled = true;
    (e.owner->*e.method)();
  }
  running_ = false;
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped; });
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
  // Entries added during the pass wait for the next one, even if they are already due.
  MergePending();
}

void Scheduler::MergePending() {
  for (RoutineEntry& e : pendingRoutines_)
    if (!e.stopped) routines_.push_back(std::move(e));
  pendingRoutines_.clear();
  for (InvokeEntry& e : pendingInvokes_)
    if (!e.cancelled) invokes_.push_back(e);
  pendingInvokes_.clear();
}

void Scheduler::DropObject(ObjectId object) {
  if (running_) {
    // Destroying inside a step: mark only; the frames are freed after the pass.
    for (auto* list : {&routines_, &pendingRoutines_})
      for (RoutineEntry& e : *list)
        if (e.object == object) e.stopped = true;
    for (auto* list : {&invokes_, &pendingInvokes_})
      for (InvokeEntry& e : *list)
        if (e.object == object) e.cancelled = true;
    return;
  }
  // Outside a pass no routine step is being run from these lists, so entries can be erased and
  // their routines freed right away.
  for (auto* list : {&routines_, &pendingRoutines_})
    std::erase_if(*list, [&](const RoutineEntry& e) { return e.object == object; });
  for (auto* list : {&invokes_, &pendingInvokes_})
    std::erase_if(*list, [&](const InvokeEntry& e) { return e.object == object; });
}

void Scheduler::Clear() {
  routines_.clear();
  pendingRoutines_.clear();
  invokes_.clear();
  pendingInvokes_.clear();
}

int Scheduler::RoutineCount() const {
  int n = 0;
  for (auto* list : {&routines_, &pendingRoutines_})
    for (const RoutineEntry& e : *list) n += e.stopped ? 0 : 1;
  return n;
}

int Scheduler::InvokeCount() const {
  int n = 0;
  for (auto* list : {&invokes_, &pendingInvokes_})
    for (const InvokeEntry& e : *list) n += e.cancelled ? 0 : 1;
  return n;
}

}  // namespace swish
