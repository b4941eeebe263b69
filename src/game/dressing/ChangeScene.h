// Gives the court one of two looks, at random, when it is created: each look
// is a set of textures for the court's shared materials.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace swish {

class ChangeScene : public Component {
 public:
  std::shared_ptr<Material> field;     // court floor: entry 1 of the set
  std::shared_ptr<Material> rebound;   // backboard: entry 0
  std::shared_ptr<Material> basketry;  // hoop assembly: entry 0
  std::shared_ptr<Material> ads;       // advert boards: entry 2
  // Two sets of (at least) three texture names each.
  std::vector<std::string> scene1;
  std::vector<std::string> scene2;

  void Awake() override;

 private:
  void Apply(const std::vector<std::string>& textures);
};

}  // namespace swish
