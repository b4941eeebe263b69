/*
 * Serves instances of named items, creating them from prefabs up to a cap and then recycling
 * existing ones. Each item keeps weak handles, oldest first: Spawn drops the dead ones, then
 * appends a new instance or moves a reused one to the back. The pool does not own what it spawns.
 */
#include "engine/ObjectPool.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace swish {

void ObjectPool::AddItem(std::string itemName, std::string prefabPath, int cap) {
  items_.push_back({std::move(itemName), std::move(prefabPath), cap < 1 ? 1 : cap, {}});
  items_.back().live.reserve(static_cast<size_t>(items_.back().cap));
}

ObjectPool::Item* ObjectPool::FindItem(std::string_view name) {
  for (Item& i : items_)
    if (i.name == name) return &i;
  return nullptr;
}

// Counts instances that still exist, including inactive ones.
int ObjectPool::LiveCount(std::string_view itemName) const {
  for (const Item& i : items_)
    if (i.name == itemName)
      return static_cast<int>(std::count_if(i.live.begin(), i.live.end(),
                                            [](const auto& h) { return h.get() != nullptr; }));
  return 0;
}

GameObject* ObjectPool::Spawn(std::string_view itemName) {
  Item* item = FindItem(itemName);
  if (!item) {
    engine().log().Warning("ObjectPool " + gameObject().name() + ": no item \"" +
                           std::string(itemName) + "\"");
    return nullptr;
  }
  // Must come before the cap check, or destroyed instances would use up the cap.
  std::erase_if(item->live, [](const Handle<GameObject>& h) { return h.get() == nullptr; });
  GameObject* obj = nullptr;
  if (static_cast<int>(item->live.size()) < item->cap) {
    obj = scene().Instantiate(item->prefab);
    if (!obj) return nullptr;
    item->live.push_back(obj->handle());
  } else {
    for (size_t i = 0; i < item->live.size(); ++i) {
      GameObject* candidate = item->live[i].get();
      // Without a reuse test the oldest live instance is taken, even if it is still active.
      if (!candidate || (reuseTest_ && !reuseTest_(*candidate))) continue;
      obj = candidate;
      // The reused instance becomes the newest.
      Handle<GameObject> h = item->live[i];
      // With cap 3 and the list A, B, C, if the test rejects A, then B is taken and the list
      // becomes A, C, B.
      item->live.erase(item->live.begin() + static_cast<long>(i));
      item->live.push_back(h);
      break;
    }
    if (!obj) return nullptr;
  }
  obj->transform().SetPosition(transform().position());
  // Follows the move so that a reactivated instance wakes at its new position. For one already
  // switched on, SetActive returns early.
  obj->SetActive(true);
  ++spawnCount_;
  return obj;
}

}  // namespace swish
