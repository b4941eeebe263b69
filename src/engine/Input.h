// Pointer, touch count and back keys as the game reads them in one frame.
// Back ends queue events between frames; the engine latches them at the start
// of each frame, so "pressed this frame" lasts exactly one frame.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace swish {

enum class Key { Escape, F12 };

class Input {
 public:
  // What the game reads.
  bool GetPointerDown() const { return down_; }  // pressed in this frame
  bool GetPointer() const { return held_; }      // held in this frame (the press frame too)
  bool GetPointerUp() const { return up_; }      // released in this frame
  // Pixels from the bottom-left corner.
  Vector2 pointerPosition() const { return position_; }
  int touchCount() const { return touchCount_; }
  bool GetKeyDown(Key key) const;

  // What back ends feed. Positions in pixels from the bottom-left corner.
  void QueuePress(Vector2 position);
  void QueueMove(Vector2 position);
  void QueueRelease(Vector2 position);
  void QueueKey(Key key);
  void SetTouchCount(int count) { pendingTouchCount_ = count; }

  // Applies the queued events to this frame's state.
  void BeginFrame();

 private:
  enum class EventKind { Press, Move, Release, Key };
  struct Event {
    EventKind kind;
    Vector2 position;
    Key key;
  };
  std::vector<Event> queue_;
  bool down_ = false, held_ = false, up_ = false;
  bool pressedState_ = false;
  Vector2 position_{0};
  int touchCount_ = 0;
  int pendingTouchCount_ = 0;
  bool keys_[2] = {false, false};
};

}  // namespace swish
