#include "engine/Engine.h"
#include "scenes/SceneBuilders.h"

namespace swish {

void RegisterSceneAssets(Engine& /*engine*/) {}

}  // namespace swish
