/*
 * Looks up prefab builders and texts by path. Instantiate runs a builder against a scene and wakes
 * the result, while LoadText tries registered texts before files in the asset folder. Registering
 * a path again replaces its earlier entry.
 */
#include "engine/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/internal/SceneInternals.h"

namespace swish {

void Resources::RegisterPrefab(std::string path, PrefabBuilder builder) {
  prefabs_[std::move(path)] = std::move(builder);
}

bool Resources::HasPrefab(std::string_view path) const {
  return prefabs_.contains(path);
}

GameObject* Resources::Instantiate(Scene& scene, std::string_view path) {
  auto it = prefabs_.find(path);
  if (it == prefabs_.end()) {
    log_.Error("Resources: no prefab at path \"" + std::string(path) + "\"");
    return nullptr;
  }
  GameObject& root = it->second(scene);
  // No wake is sent during a scene build or for an inactive root; outside a build, a later
  // SetActive(true) can send it through ApplyActiveChange.
  if (!scene.building() && root.activeInHierarchy()) SceneInternals::WakeObject(scene, root);
  return &root;
}

void Resources::RegisterText(std::string path, std::string text) {
  texts_[std::move(path)] = std::move(text);
}

void Resources::ForgetText(std::string_view path) {
  // Found first and erased by iterator, because erasing directly by a string_view key needs C++23.
  auto it = texts_.find(path);
  if (it != texts_.end()) texts_.erase(it);
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  if (auto it = texts_.find(path); it != texts_.end()) return it->second;
  if (assetFolder_.empty()) return std::nullopt;
  // The first file that opens wins, so A/B.xml hides A/B.txt.
  for (const char* ext : {".xml", ".txt", ""}) {
    // Binary mode keeps the bytes as stored, with no line-ending conversion.
    std::ifstream in(assetFolder_ + "/" + std::string(path) + ext, std::ios::binary);
    if (!in) continue;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  return std::nullopt;
}

}  // namespace swish
