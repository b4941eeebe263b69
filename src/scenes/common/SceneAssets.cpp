#include <future>

#include "engine/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/art/SceneArt.h"
#include "scenes/audio/SceneSounds.h"

namespace swish {

void RegisterSceneAssets(Engine& engine) {
  // The sounds are synthesized while the art is painted.
  auto sounds = std::async(std::launch::async, PrepareSceneSounds);
  RegisterSceneArt(engine);
  sounds.wait();
  RegisterSceneSounds(engine);
}

}  // namespace swish
