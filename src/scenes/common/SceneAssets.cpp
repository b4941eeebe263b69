#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "scenes/SceneBuilders.h"
#include "assets/BakedAssets.h"
#include "scenes/court/CourtBall.h"

namespace swish {

namespace {

// SWISH_BAKED_ASSETS names another baked file; set but empty, it makes the
// assets in process (for checking the generators themselves).
std::string BakedAssetsPath() {
  if (const char* path = std::getenv("SWISH_BAKED_ASSETS")) return path;
#ifdef SWISH_BAKED_ASSETS_FILE
  return SWISH_BAKED_ASSETS_FILE;
#else
  return {};
#endif
}

}  // namespace

void RegisterSceneAssets(Engine& engine) {
  // Opened (or made) once per process, as tests build many engines in one; each
  // engine gets its own copies, so a scene that edits a texture never changes
  // another engine's.
  static const SceneAssetSource source = SceneAssetSource::Open(BakedAssetsPath(), engine.log());
  SceneAssetSet assets = source.Copy();
  TextureLibrary& library = engine.textures();
  for (auto& texture : assets.art.textures) library.Register(std::move(texture));
  for (SpriteEntry& s : assets.art.sprites)
    library.RegisterSprite(std::move(s.atlas), std::move(s.sprite), std::move(s.frame));
  for (AudioClip& clip : assets.clips)
    engine.audio().RegisterClip(std::make_shared<AudioClip>(std::move(clip)));
  RegisterCourtPrefabs(engine);
}

}  // namespace swish
