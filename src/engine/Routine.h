// Timed routines as C++20 coroutines:
//
//   Routine ScorePop::Show() {
//     popObj->SetActive(true);
//     co_await Wait(0.8f);
//     popObj->SetActive(false);
//   }
//   StartCoroutine(Show());
//
// Calling a routine function runs its first step at once (the coroutine does not
// suspend initially), so the first step is done before the caller continues.
// StartCoroutine hands the suspended routine to the scene's scheduler, which runs
// each later step in the first frame whose game time has reached the wait.
// A routine belongs to its component's object: destroying the object destroys
// the coroutine frame; hiding the object does not stop it. Coroutine frames
// come from a pool, so a routine started on every goal costs no heap
// allocation once the game is warm.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace swish {

// Where coroutine frames come from (a BlockPool; see Routine.cpp).
void* AllocateRoutineFrame(size_t size);
void ReleaseRoutineFrame(void* frame);
size_t RoutineFrameHeapAllocations();

class Routine {
 public:
  struct promise_type {
    static void* operator new(size_t size) { return AllocateRoutineFrame(size); }
    static void operator delete(void* frame) { ReleaseRoutineFrame(frame); }

    // Seconds the routine asked to wait at its last suspension.
    float waitSeconds = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::abort(); }
  };
  using handle_type = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(handle_type h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  float waitSeconds() const { return handle_ ? handle_.promise().waitSeconds : 0; }
  void Resume() {
    if (handle_ && !handle_.done()) handle_.resume();
  }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  handle_type handle_;
};

// co_await Wait(s): resume in the first frame whose time is at least s seconds
// after this one. Wait(0) resumes in the next frame.
struct Wait {
  explicit Wait(float s) : seconds(s < 0 ? 0 : s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

}  // namespace swish
