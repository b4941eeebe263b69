/*
 * Looks up two tagged objects of a scene and keeps weak references to them. While `instance` is
 * set, a call returns at once and ignores the scene it is given.
 */
#include "game/core/ComponentFactory.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/contest/ThreePointShoot.h"
#include "game/core/GameEnums.h"
#include "game/persistence/DataManager.h"

namespace swish {

std::unique_ptr<ComponentFactory> ComponentFactory::instance;
Handle<ThreePointShoot> ComponentFactory::threePointShoot;
Handle<GameObject> ComponentFactory::houseObj;

ComponentFactory& ComponentFactory::GetInstance(Scene& scene) {
  if (instance) return *instance;
  instance = std::make_unique<ComponentFactory>();
  threePointShoot.reset();
  houseObj.reset();
  // Both handles were emptied above, so a scene without the tagged object leaves its handle empty
  // instead of keeping an earlier scene's.
  if (GameObject* manager = scene.FindWithTag(ToString(ElementTag::BallManager))) {
    threePointShoot = manager->GetComponentHandle<ThreePointShoot>();
  }
  if (GameObject* house = scene.FindWithTag(ToString(ElementTag::House)))
    houseObj = house->handle();
  DataManager::GetInstance();
  return *instance;
}

void ComponentFactory::ResetStatics() {
  instance.reset();
  threePointShoot.reset();
  houseObj.reset();
}

}  // namespace swish
