/*
 * Plays the arcade ball's contact sounds and makes its collider solid again in flight. Triggers
 * and collisions are told apart by object name, and PlaySound picks the clip by its place in the
 * list.
 */
#include "game/hoop/ToulanBasketball.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "game/hoop/SoundSetting.h"

namespace swish {

void ToulanBasketball::Start() {
  source_ = gameObject().GetComponent<AudioSource>();
}

void ToulanBasketball::Update() {
  // The collider stays as it is until a thrown ball rises above SOLID_HEIGHT; a ball not in a
  // throw is left alone.
  if (!isHitButtom || transform().position().y <= SOLID_HEIGHT) return;
  if (auto* collider = gameObject().GetComponent<SphereCollider>()) collider->isTrigger = false;
}

void ToulanBasketball::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name() == "Into") PlaySound(2);
}

void ToulanBasketball::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject && collision.gameObject->name() == "lanhuan") PlaySound(1);
}

void ToulanBasketball::PlaySound(int indexClip) {
  PlayClipAt(source_, indexClip, {&twoPointClip, &lanhuanClip, &lanwangClip});
}

}  // namespace swish
