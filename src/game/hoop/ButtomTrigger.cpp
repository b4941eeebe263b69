#include "game/hoop/ButtomTrigger.h"

#include "engine/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/core/Config.h"
#include "game/hoop/ToulanBasketball.h"

namespace swish {

void ButtomTrigger::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other || !other->CompareTag("basketball")) return;
  auto* ball = other->GetComponent<ToulanBasketball>();
  if (!ball || !ball->isHitButtom) return;
  // A ball thrown before a restart says nothing about the new game's streak.
  ToulanjiShoot* shoot = ToulanjiShoot::InScene(scene());
  if (!shoot || shoot->IsOfThisGame(*other)) Config::isContinue = ball->isInLanwang;
  ball->isHitButtom = false;
}

}  // namespace swish
