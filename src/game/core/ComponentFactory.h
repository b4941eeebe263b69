// The component registry. Its lasting effect is that the content-table loader
// exists; the two references it keeps are refreshed in every scene, because
// each scene's Config clears `instance` before asking for it.
#pragma once

#include <memory>

#include "engine/Handle.h"

namespace swish {

class GameObject;
class Scene;
class ThreePointShoot;

class ComponentFactory {
 public:
  static std::unique_ptr<ComponentFactory> instance;
  // Weak: both belong to the scene they were found in and read as none once
  // it is gone.
  static Handle<ThreePointShoot> threePointShoot;
  static Handle<GameObject> houseObj;

  // Makes the registry if there is none: looks up the contest controller on
  // the object tagged "BallManager" and the object tagged "House" in `scene`,
  // then makes sure the content-table loader exists.
  static ComponentFactory& GetInstance(Scene& scene);

  static void ResetStatics();
};

}  // namespace swish
