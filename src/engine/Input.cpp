/*
 * Queues pointer and key events and folds them, in arrival order, into one frame's state when
 * BeginFrame runs. Readers see that state until the next BeginFrame, except that TakeKeyDown hides
 * a key press from later readers.
 */
#include "engine/Input.h"

namespace swish {

bool Input::GetKeyDown(Key key) const {
  const int k = static_cast<int>(key);
  return keys_[k] && !taken_[k];
}

bool Input::TakeKeyDown(Key key) {
  if (!GetKeyDown(key)) return false;
  taken_[static_cast<int>(key)] = true;
  return true;
}

void Input::QueuePress(Vector2 p) {
  queue_.push_back({EventKind::Press, p, Key::Escape});
}
void Input::QueueMove(Vector2 p) {
  queue_.push_back({EventKind::Move, p, Key::Escape});
}
void Input::QueueRelease(Vector2 p) {
  queue_.push_back({EventKind::Release, p, Key::Escape});
}
void Input::QueueKey(Key key) {
  // The position is filler here, as the key is in the pointer events; BeginFrame reads neither.
  queue_.push_back({EventKind::Key, position_, key});
}

void Input::BeginFrame() {
  // Clears only what lasts one frame. pressedState_ carries over, so a pointer held through a
  // frame without events still reads as held.
  down_ = up_ = false;
  keys_[0] = keys_[1] = false;
  taken_[0] = taken_[1] = false;
  for (const Event& e : queue_) {
    switch (e.kind) {
      case EventKind::Press:
        down_ = true;
        pressedState_ = true;
        position_ = e.position;
        break;
      case EventKind::Move:
        position_ = e.position;
        break;
      case EventKind::Release:
        up_ = true;
        pressedState_ = false;
        position_ = e.position;
        break;
      case EventKind::Key:
        keys_[static_cast<int>(e.key)] = true;
        break;
    }
  }
  queue_.clear();
  // A press and release in one frame still shows the press as held.
  held_ = pressedState_ || (down_ && up_);
  touchCount_ = pendingTouchCount_;
}

}  // namespace swish
