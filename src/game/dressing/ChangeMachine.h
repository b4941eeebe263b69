// Gives the arcade machine one of its skins, at random, when it is created.
// The material is shared, so every part of the machine that uses it changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace swish {

class ChangeMachine : public Component {
 public:
  std::shared_ptr<Material> machine;
  // Texture names; one is picked uniformly.
  std::vector<std::string> machineTexture;

  void Awake() override;
};

}  // namespace swish
