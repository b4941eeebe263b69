// Textures made by the game's own code (generated art), and sprite atlases
// that name rectangles of them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace swish {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width × height × 4, first row at the top
  bool repeat = true;
  uint64_t version = 1;
  // The texts painted into the picture, when code painted it: what a check of
  // the game's languages reads, since no one can read the pixels.
  std::vector<std::string> lettering;
};

struct SpriteFrame {
  std::string textureName;
  // In texture pixels, origin top-left.
  int x = 0, y = 0, width = 0, height = 0;
};

class TextureLibrary {
 public:
  void Register(std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> Get(std::string_view name) const;
  bool Has(std::string_view name) const { return textures_.contains(name); }
  std::vector<std::string> Names() const;

  void RegisterSprite(std::string atlas, std::string sprite, SpriteFrame frame);
  const SpriteFrame* FindSprite(std::string_view atlas, std::string_view sprite) const;
  bool HasSprite(std::string_view atlas, std::string_view sprite) const {
    return FindSprite(atlas, sprite) != nullptr;
  }

 private:
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, std::map<std::string, SpriteFrame, std::less<>>, std::less<>> atlases_;
};

}  // namespace swish
