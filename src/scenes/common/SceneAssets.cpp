#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "assets/BakedAssets.h"
#include "engine/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/court/CourtBall.h"

namespace swish {

namespace {

// SWISH_BAKED_ASSETS names another baked file; set but empty, it makes the
// assets in process (for checking the generators themselves). An installed
// game keeps the file beside its tables; a build tree keeps it in the build
// folder, whose path the build compiles in. Without either, the generators
// make everything.
std::string BakedAssetsPath(const std::string& assetFolder) {
  if (const char* path = std::getenv("SWISH_BAKED_ASSETS")) return path;
  std::error_code ec;
  if (!assetFolder.empty()) {
    const std::filesystem::path beside = std::filesystem::path(assetFolder) / BAKED_ASSETS_NAME;
    if (std::filesystem::is_regular_file(beside, ec)) return beside.string();
  }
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
  static const SceneAssetSource source =
      SceneAssetSource::Open(BakedAssetsPath(engine.resources().assetFolder()), engine.log());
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
