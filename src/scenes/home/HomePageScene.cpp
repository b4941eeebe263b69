#include "engine/Scene.h"
#include "scenes/SceneBuilders.h"

namespace swish {

void BuildHomePage(Scene& scene) { scene.CreateObject("HomePage"); }

}  // namespace swish
