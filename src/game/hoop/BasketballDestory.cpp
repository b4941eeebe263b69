/*
 * Start fetches the components and makes the shadow, Update turns the ball and keeps the shadow
 * under it, and the contact callbacks choose a sound by the name of the object touched. Spin is
 * one flag: PlaySound(0) sets it, and the net trigger or the floor clears it. DestoryTime starts
 * the countdown that removes ball and shadow.
 */
#include "game/hoop/BasketballDestory.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "game/hoop/SoundSetting.h"

namespace swish {

void BasketballDestory::Start() {
  source_ = gameObject().GetComponent<AudioSource>();
  collider_ = gameObject().GetComponent<SphereCollider>();
  rotat = engine().random().RangeInclusive(70, 150);
  // The steps above must come before this line, since a ball with no shadow prefab leaves Start
  // here.
  if (shadowPre.empty()) return;
  GameObject* shadow = scene().Instantiate(shadowPre);
  if (!shadow) return;
  shadowHeight_ = shadow->transform().position().y;
  const Vector3 p = transform().position();
  shadow->transform().SetPosition({p.x, shadowHeight_, p.z});
  shadowObj = shadow->handle();
}

void BasketballDestory::Update() {
  if (isRotation) {
    const float degrees = engine().time().deltaTime * static_cast<float>(rotat);
    // Multiplying on the right turns the ball about its own X axis; at rotat 120 and a 0.02 s
    // frame the step is 2.4 degrees.
    transform().SetRotation(transform().rotation() * AngleAxis(degrees, {1, 0, 0}));
  }
  const Vector3 p = transform().position();
  // This goes one way: nothing here makes the ball a trigger again when it comes back down.
  if (p.y > SOLID_HEIGHT && collider_) collider_->isTrigger = false;
  if (GameObject* shadow = shadowObj.get())
    shadow->transform().SetPosition({p.x, shadowHeight_, p.z});
}

void BasketballDestory::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name() != "Into") return;
  isRotation = false;
  PlaySound(2);
}

void BasketballDestory::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject) return;
  const std::string& name = collision.gameObject->name();
  if (name == "lanhuan") {
    PlaySound(1);
  } else if (name == "lanban") {
    PlaySound(3);
  } else if (name == "qiuchang") {
    isRotation = false;
    PlaySound(4);
  }
}

void BasketballDestory::OnDestroy() {
  // A ball removed early (rack change, end of turn) takes its shadow along;
  // its pending delayed call is dropped with it, so nothing is destroyed twice.
  if (GameObject* shadow = shadowObj.get()) scene().Destroy(shadow);
}

void BasketballDestory::DestoryTime() {
  Invoke(&BasketballDestory::DestroyWithShadow, LIFE_AFTER_SHOT);
}

void BasketballDestory::DestroyWithShadow() {
  if (GameObject* shadow = shadowObj.get()) scene().Destroy(shadow);
  scene().Destroy(&gameObject());
}

void BasketballDestory::PlaySound(int indexClip) {
  if (indexClip == 0) isRotation = true;
  PlayClipAt(source_, indexClip,
             {&toulanClip, &lanhuanClip, &lanwangClip, &lanbanClip, &luodiClip});
  if (!IsColorBall()) return;
  // Each colour clip sits alone in its list, hence index 0 for both.
  if (indexClip == 0) PlayClipAt(source_, 0, {&colorToulanClip});
  if (indexClip == 2) PlayClipAt(source_, 0, {&colorLanwangClip});
}

}  // namespace swish
