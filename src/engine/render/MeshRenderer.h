#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace swish {

// Draws a mesh with a material at its object's world transform.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  bool castShadows = false;
};

// The scene's sun: a directional light along its object's +Z, plus ambient.
class Light : public Component {
 public:
  Color color{1, 1, 1, 1};
  float intensity = 1;
  Color ambient{0.35f, 0.35f, 0.38f, 1};
};

// Text drawn in the 3D world (score boards, machine displays), facing -Z of its
// object like a Quad, characterSize world units per line height.
class TextMesh : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float characterSize = 0.1f;
};

}  // namespace swish
