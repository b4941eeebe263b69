#include "game/dressing/ChangeScene.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace swish {

void ChangeScene::Awake() {
  // An empty set is no look: choose among the sets that have textures.
  std::vector<const std::vector<std::string>*> looks;
  if (!scene1.empty()) looks.push_back(&scene1);
  if (!scene2.empty()) looks.push_back(&scene2);
  if (looks.empty()) {
    engine().log().Warning("ChangeScene on " + gameObject().name() + ": no textures to pick from");
    return;
  }
  int pick = engine().random().Range(0, static_cast<int>(looks.size()));
  Apply(*looks[static_cast<size_t>(pick)]);
}

void ChangeScene::Apply(const std::vector<std::string>& textures) {
  struct Slot {
    std::shared_ptr<Material>* material;
    size_t entry;
  };
  const Slot slots[] = {{&field, 1}, {&rebound, 0}, {&basketry, 0}, {&ads, 2}};
  bool missing = false;
  for (const Slot& slot : slots) {
    if (slot.entry >= textures.size()) {
      missing = true;
      continue;
    }
    if (*slot.material) (*slot.material)->textureName = textures[slot.entry];
  }
  // Materials whose texture is missing keep the one the scene gave them.
  if (missing)
    engine().log().Warning("ChangeScene on " + gameObject().name() + ": a look has only " +
                           std::to_string(textures.size()) + " of 3 textures");
}

}  // namespace swish
