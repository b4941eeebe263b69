#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "scenes/SceneBuilders.h"
#include "scenes/common/SceneCommon.h"

namespace swish {

void BuildHomePage(Scene& scene) {
  GameObject& root = scene.CreateObject("HomePage");
  (void)root;
  AddConfigObject(scene);
  GameObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0, 1.5f, -4});
  camera.AddComponent<Camera>();
  AddSun(scene);
}

}  // namespace swish
