// Resources by path: prefabs (builders that make an object tree in a scene) and
// text assets read from the asset folder ("GameConfig/TitleConfig" is
// <assets>/GameConfig/TitleConfig.xml). Tests can register text in memory.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace swish {

class GameObject;
class Scene;
class Log;

class Resources {
 public:
  using PrefabBuilder = std::function<GameObject&(Scene&)>;

  explicit Resources(Log& log) : log_(log) {}

  void SetAssetFolder(std::string folder) { assetFolder_ = std::move(folder); }
  const std::string& assetFolder() const { return assetFolder_; }

  void RegisterPrefab(std::string path, PrefabBuilder builder);
  bool HasPrefab(std::string_view path) const;
  // Builds the prefab into `scene` and wakes it; null with an error if unknown.
  GameObject* Instantiate(Scene& scene, std::string_view path);

  // Text registered in memory wins over the asset folder.
  void RegisterText(std::string path, std::string text);
  void ForgetText(std::string_view path);
  // The asset's bytes, or nothing if it does not exist (not logged: callers
  // know what a missing asset means for them).
  std::optional<std::string> LoadText(std::string_view path) const;

 private:
  Log& log_;
  std::string assetFolder_;
  std::map<std::string, PrefabBuilder, std::less<>> prefabs_;
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace swish
