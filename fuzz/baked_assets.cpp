// The baked asset file (build/assets/baked.bin, or SWISH_BAKED_ASSETS): any
// bytes are either refused with a reason or give assets whose every sprite
// lies inside its texture and every texture holds exactly its pixels.
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "assets/BakedAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swish;
  std::string error;
  auto assets = DecodeBakedAssets(std::span<const uint8_t>(data, size), error);
  if (!assets) {
    fuzz::Check(!error.empty(), "a refused file names its reason");
    return 0;
  }
  std::map<std::string, const Texture*> byName;
  for (const auto& t : assets->art.textures) {
    fuzz::Check(t->rgba.size() == static_cast<size_t>(t->width) * t->height * 4,
                "a texture holds its pixels");
    byName[t->name] = t.get();
  }
  for (const SpriteEntry& s : assets->art.sprites) {
    auto t = byName.find(s.frame.textureName);
    fuzz::Check(t != byName.end(), "a sprite's texture is in the file");
    fuzz::Check(s.frame.x >= 0 && s.frame.y >= 0 && s.frame.x + s.frame.width <= t->second->width &&
                    s.frame.y + s.frame.height <= t->second->height,
                "a sprite lies inside its texture");
  }
  fuzz::Check(EncodeBakedAssets(*assets).size() == size,
              "an accepted file encodes back to its size");
  return 0;
}
