// Scenes registered by name. LoadScene takes effect at the end of the frame in
// which it is asked for: the old scene is torn down whole, then the new one is
// built and woken; its components start at the beginning of the next frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

class Engine;
class Scene;

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;

  // Unknown names are logged as errors and change nothing.
  void LoadScene(std::string_view name);
  bool loadPending() const { return pending_.has_value(); }

  Scene* active() const { return active_.get(); }
  int loadCount() const { return loadCount_; }

  // Tears the active scene down (at shutdown).
  void Unload();

 private:
  friend class SceneInternals;
  // Called by the engine at the end of a frame (engine/internal/SceneInternals.h).
  void ApplyPendingLoad();

  Engine& engine_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::optional<std::string> pending_;
  std::unique_ptr<Scene> active_;
  int loadCount_ = 0;
};

}  // namespace swish
