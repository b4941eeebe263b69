// Build step: paints every texture and synthesizes every clip with the game's
// own generators and bakes them into one file, which the game reads at start.
// The scenes' own screen pictures are painted by their painters, compiled in
// here.
#include <cstdio>
#include <string>

#include "assets/BakedAssets.h"
#include "scenes/ScreenArt.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
    return 2;
  }
  swish::SceneAssetSet assets = swish::GenerateSceneAssets();
  swish::PaintScreenArt(assets.art);
  std::string error;
  if (!swish::WriteBakedAssetsFile(argv[1], assets, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  std::printf("baked %zu textures, %zu sprites, %zu clips into %s\n", assets.art.textures.size(),
              assets.art.sprites.size(), assets.clips.size(), argv[1]);
  return 0;
}
