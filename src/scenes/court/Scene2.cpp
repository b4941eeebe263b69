#include "engine/Scene.h"
#include "scenes/SceneBuilders.h"

namespace swish {

void BuildScene2(Scene& scene) { scene.CreateObject("Scene2"); }

}  // namespace swish
