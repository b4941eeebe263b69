#include "engine/Scene.h"
#include "scenes/SceneBuilders.h"

namespace swish {

void BuildScene1(Scene& scene) { scene.CreateObject("Scene1"); }

}  // namespace swish
