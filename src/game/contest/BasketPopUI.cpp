/*
 * Turns a basket into a short animated pop. ShowGoal takes the next widget in rotation, gives it
 * its sprite and starts Pop as a coroutine; next_ and running_ share the slot number, which ties a
 * widget to the routine moving it. The start point is worked out once per basket, so a pop does
 * not follow later camera movement.
 */
#include "game/contest/BasketPopUI.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"
#include "game/core/PlayerPrefs.h"
#include "game/hoop/SoundSetting.h"

namespace swish {

void BasketPopUI::Start() {
  source_ = gameObject().GetComponent<AudioSource>();
}

Vector3 BasketPopUI::PopStart() const {
  const Camera* camera = Camera::main(scene());
  if (!camera || !hoopObj) return Vector3(0);
  const Vector3 over = hoopObj->transform().position() + Vector3(0, ABOVE_RIM, 0);
  const Vector3 screen = camera->WorldToScreenPoint(over);
  // Behind the camera the projection means nothing.
  if (screen.z <= 0) return Vector3(0);
  const Platform& p = engine().platform();
  const Vector2 canvas = ScreenToCanvas({screen.x, screen.y}, p.screenWidth(), p.screenHeight());
  return {canvas.x, canvas.y, 0};
}

void BasketPopUI::ShowGoal(int points, bool colorBall) {
  // The roar comes before the widget check, so an empty slot costs the picture but not the sound.
  if (colorBall) PlayClipAt(source_, 0, {&crowdClip});
  const size_t slot = next_;
  GameObject* obj = popObjs[slot];
  if (!obj) return;
  // Slots run 0, 1, 2, 0, so a fourth basket reuses the first widget.
  next_ = (next_ + 1) % POP_COUNT;
  const bool motion = !PlayerPrefs::Current().reduceMotion;
  std::string text = "+" + std::to_string(points);
  const std::string& sprite = colorBall ? colorSprite : plainSprite;
  if (auto* picture = obj->GetComponent<Sprite>()) picture->spriteName = sprite;
  if (engine().trace().HasSinks())
    engine().TraceEvent("pop", TraceFields()
                                   .Add("mode", "contest")
                                   .Add("kind", "points")
                                   .Add("text", text)
                                   .Add("sprite", sprite)
                                   .Add("motion", motion ? "rise" : "fade"));
  // The oldest pop gives its widget up to the newest.
  StopCoroutine(running_[slot]);
  running_[slot] = StartCoroutine(Pop(obj, PopStart(), motion));
}

Routine BasketPopUI::Pop(GameObject* obj, Vector3 start, bool motion) {
  // A pop cut short by a newer one never reaches its own clean-up below, so tweens it started are
  // stopped before the starting values are set.
  Tweens& tweens = scene().tweens();
  for (TweenKind kind : {TweenKind::Position, TweenKind::Scale, TweenKind::Alpha})
    tweens.Stop(*obj, kind);
  obj->transform().SetLocalPosition(start);
  SetObjectAlpha(*obj, 1);
  obj->transform().SetLocalScale(Vector3(motion ? GROW_FROM : 1));
  obj->SetActive(true);
  if (motion) {
    tweens.TweenScale(*obj, Vector3(1), GROW_SECONDS);
    tweens.TweenPosition(*obj, start + Vector3(0, RISE, 0), POP_SECONDS);
  }
  // Waits 1.2 - 0.5 = 0.7 s, so the fade ends together with the climb.
  co_await Wait(POP_SECONDS - FADE_SECONDS);
  tweens.TweenAlpha(*obj, 0, FADE_SECONDS);
  co_await Wait(FADE_SECONDS);
  for (TweenKind kind : {TweenKind::Position, TweenKind::Scale, TweenKind::Alpha})
    tweens.Stop(*obj, kind);
  obj->SetActive(false);
  SetObjectAlpha(*obj, 1);
  obj->transform().SetLocalScale(Vector3(1));
}

}  // namespace swish
