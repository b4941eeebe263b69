// Pointer, touch count and back keys as the game reads them in one frame.
// Back ends queue events between frames; the engine latches them at the start
// of each frame, so "pressed this frame" lasts exactly one frame.
//
// A key press is one action: the reader that acts on it takes it, and from
// then on nobody else sees it in that frame. Without that, a press that opens
// a panel is read again by the panel it opened, which then undoes it.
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
  // Pressed in this frame and not yet taken.
  bool GetKeyDown(Key key) const;
  // GetKeyDown, and takes the press when there is one. Call it only when acting
  // on the key: a reader that takes a press it ignores hides it from the one
  // it was meant for.
  bool TakeKeyDown(Key key);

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
  bool taken_[2] = {false, false};
};

}  // namespace swish
