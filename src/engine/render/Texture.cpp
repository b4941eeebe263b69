/*
 * Keeps textures and sprite frames by name; a lookup of an unknown name gives null.
 */
#include "engine/render/Texture.h"

namespace swish {

void TextureLibrary::Register(std::shared_ptr<Texture> texture) {
  if (!texture) return;
  std::string name = texture->name;
  // A second texture of the same name replaces the first, but whoever holds the old pointer keeps
  // the old texture.
  textures_[name] = std::move(texture);
}

std::shared_ptr<Texture> TextureLibrary::Get(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

std::vector<std::string> TextureLibrary::Names() const {
  std::vector<std::string> out;
  for (const auto& [n, t] : textures_) out.push_back(n);
  return out;
}

void TextureLibrary::RegisterSprite(std::string atlas, std::string sprite, SpriteFrame frame) {
  atlases_[std::move(atlas)][std::move(sprite)] = std::move(frame);
}

const SpriteFrame* TextureLibrary::FindSprite(std::string_view atlas,
                                              std::string_view sprite) const {
  auto a = atlases_.find(atlas);
  if (a == atlases_.end()) return nullptr;
  auto s = a->second.find(sprite);
  // Points into the map: adding other sprites leaves it valid, while registering this one again
  // overwrites the frame behind it.
  return s == a->second.end() ? nullptr : &s->second;
}

}  // namespace swish
