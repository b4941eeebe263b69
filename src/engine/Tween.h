// Linear tweens of an object's local position, local scale and alpha. Starting a
// tween on an object replaces the running tween of the same kind on it.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace swish {

class GameObject;

enum class TweenKind { Position, Scale, Alpha };

class Tweens {
 public:
  void TweenPosition(GameObject& object, Vector3 to, float duration);
  void TweenScale(GameObject& object, Vector3 to, float duration);
  // Fades every widget on the object (see Widget::alpha).
  void TweenAlpha(GameObject& object, float to, float duration);
  void Stop(GameObject& object, TweenKind kind);
  // With motion reduced, position and scale tweens end on their target at
  // once (no glide, no pop); fades still run their time. Running tweens are
  // left as they are.
  void SetMotionReduced(bool reduced) { motionReduced_ = reduced; }
  bool motionReduced() const { return motionReduced_; }
  bool IsRunning(const GameObject& object, TweenKind kind) const;
  int Count() const { return static_cast<int>(tweens_.size()); }

  // Advances every tween by dt; finished tweens end exactly on their target.
  void Advance(float dt);
  void DropObject(ObjectId object);
  void Clear() { tweens_.clear(); }

 private:
  struct Entry {
    Handle<GameObject> object;
    TweenKind kind;
    Vector3 from, to;
    float duration, elapsed;
  };
  void Start(GameObject& object, TweenKind kind, Vector3 from, Vector3 to, float duration);
  static void Apply(GameObject& object, TweenKind kind, Vector3 value);

  std::vector<Entry> tweens_;
  bool motionReduced_ = false;
};

// Alpha of an object's widgets; 1 if it has none. Defined with the widgets.
float GetObjectAlpha(const GameObject& object);
void SetObjectAlpha(GameObject& object, float alpha);

}  // namespace swish
