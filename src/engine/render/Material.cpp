/*
 * Builds a shared material from a name, colour and texture name; other fields keep their defaults.
 */
#include "engine/render/Material.h"

namespace swish {

std::shared_ptr<Material> Material::Make(std::string name, Color color, std::string textureName) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->color = color;
  m->textureName = std::move(textureName);
  return m;
}

}  // namespace swish
