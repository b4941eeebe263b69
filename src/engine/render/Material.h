// Materials are shared by reference: changing one changes every renderer that
// uses it (the scene skins rely on this).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace swish {

class Material {
 public:
  enum class Shading { Lit, Unlit };
  enum class Blend { Opaque, Transparent, Additive };

  std::string name;
  Color color{1, 1, 1, 1};
  // A texture of the engine's TextureLibrary; empty for none.
  std::string textureName;
  Vector2 textureScale{1, 1};
  Vector2 textureOffset{0, 0};
  Shading shading = Shading::Lit;
  Blend blend = Blend::Opaque;
  bool doubleSided = false;
  float shininess = 16;
  float specular = 0.2f;

  static std::shared_ptr<Material> Make(std::string name, Color color,
                                        std::string textureName = {});
};

}  // namespace swish
