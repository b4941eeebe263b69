/*
 * Registers prefabs and generated assets first, then ties three scene names to the functions that
 * build them.
 */
#include "scenes/Scenes.h"

#include "engine/Engine.h"
#include "scenes/SceneBuilders.h"

namespace swish {

void RegisterScenes(Engine& engine) {
  RegisterSceneAssets(engine);
  engine.scenes().Register("HomePage", BuildHomePage);
  engine.scenes().Register("Scene1", BuildScene1);
  engine.scenes().Register("Scene2", BuildScene2);
}

}  // namespace swish
