/*
 * Changes an object's position, scale or alpha in a straight line over time, for as long as
 * someone calls Advance. The public starters read the current value as the start point and hand it
 * to Start, which removes the same kind of tween on that object and then either applies the target
 * at once or queues an entry. Entries hold handles, so an object may die while its tween is still
 * queued.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace swish {

void Tweens::TweenPosition(GameObject& object, Vector3 to, float duration) {
  Start(object, TweenKind::Position, object.transform().localPosition(), to, duration);
}

void Tweens::TweenScale(GameObject& object, Vector3 to, float duration) {
  Start(object, TweenKind::Scale, object.transform().localScale(), to, duration);
}

void Tweens::TweenAlpha(GameObject& object, float to, float duration) {
  // Alpha travels in a Vector3 so that one entry type serves the three kinds; Apply reads back
  // only x.
  Start(object, TweenKind::Alpha, Vector3(GetObjectAlpha(object)), Vector3(to), duration);
}

void Tweens::Start(GameObject& object, TweenKind kind, Vector3 from, Vector3 to, float duration) {
  Stop(object, kind);
  // Zero and negative durations end here, which keeps a zero divisor out of Advance.
  if (duration <= 0 || (motionReduced_ && kind != TweenKind::Alpha)) {
    Apply(object, kind, to);
    return;
  }
  tweens_.push_back({object.handle(), kind, from, to, duration, 0});
}

void Tweens::Stop(GameObject& object, TweenKind kind) {
  std::erase_if(tweens_,
                [&](const Entry& e) { return e.kind == kind && e.object.id() == object.id(); });
}

bool Tweens::IsRunning(const GameObject& object, TweenKind kind) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Entry& e) {
    return e.kind == kind && e.object.id() == object.id();
  });
}

void Tweens::Apply(GameObject& object, TweenKind kind, Vector3 value) {
  switch (kind) {
    case TweenKind::Position:
      object.transform().SetLocalPosition(value);
      break;
    case TweenKind::Scale:
      object.transform().SetLocalScale(value);
      break;
    case TweenKind::Alpha:
      SetObjectAlpha(object, value.x);
      break;
  }
}

void Tweens::Advance(float dt) {
  for (Entry& e : tweens_) {
    GameObject* obj = e.object.get();
    // A dead object's entry is left for the erase below, since erasing inside the loop would
    // invalidate its iterators.
    if (!obj) continue;
    e.elapsed += dt;
    float t = std::min(1.0f, e.elapsed / e.duration);
    // From 0 to 10 over 2 s, an elapsed time of 0.5 gives t = 0.25 and the value 2.5.
    Apply(*obj, e.kind, t >= 1.0f ? e.to : Lerp(e.from, e.to, t));
  }
  std::erase_if(tweens_, [](const Entry& e) { return !e.object.get() || e.elapsed >= e.duration; });
}

void Tweens::DropObject(ObjectId object) {
  std::erase_if(tweens_, [&](const Entry& e) { return e.object.id() == object; });
}

}  // namespace swish
