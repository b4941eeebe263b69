#include "game/core/ComponentFactory.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/GameEnums.h"
#include "game/persistence/DataManager.h"

// The contest controller is built on top of this layer; until its header
// exists there is no controller to find and the reference stays empty.
#if __has_include("game/contest/ThreePointShoot.h")
#include "game/contest/ThreePointShoot.h"
#define SWISH_HAS_THREE_POINT_SHOOT 1
#endif

namespace swish {

std::unique_ptr<ComponentFactory> ComponentFactory::instance;
Handle<ThreePointShoot> ComponentFactory::threePointShoot;
Handle<GameObject> ComponentFactory::houseObj;

ComponentFactory& ComponentFactory::GetInstance(Scene& scene) {
  if (instance) return *instance;
  instance = std::make_unique<ComponentFactory>();
  threePointShoot.reset();
  houseObj.reset();
  if (GameObject* manager = scene.FindWithTag(ToString(ElementTag::BallManager))) {
#ifdef SWISH_HAS_THREE_POINT_SHOOT
    threePointShoot = manager->GetComponentHandle<ThreePointShoot>();
#else
    (void)manager;
#endif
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
