// A named pool of instances made from prefabs (Resources). Spawn makes a new
// instance until the item's cap is reached; after that it reuses the oldest
// live instance that the reuse test allows, or gives none.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace swish {

class ObjectPool : public Component {
 public:
  using ReuseTest = std::function<bool(GameObject&)>;

  // The pool's name is its object's name ("Balls").
  void AddItem(std::string itemName, std::string prefabPath, int cap);
  // Decides whether an instance may be taken back for a new spawn.
  void SetReuseTest(ReuseTest test) { reuseTest_ = std::move(test); }

  // An active instance of the item, placed at the pool object's position, or
  // null (unknown item, prefab missing, or the cap reached and nothing reusable).
  GameObject* Spawn(std::string_view itemName);
  int LiveCount(std::string_view itemName) const;
  int SpawnCount() const { return spawnCount_; }

 private:
  struct Item {
    std::string name;
    std::string prefab;
    int cap;
    std::vector<Handle<GameObject>> live;  // oldest first
  };
  Item* FindItem(std::string_view name);

  std::vector<Item> items_;
  ReuseTest reuseTest_;
  int spawnCount_ = 0;
};

}  // namespace swish
