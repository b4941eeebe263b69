/*
 * Keeps scene builders by name and replaces the active scene in two steps: LoadScene only stores a
 * checked name, and ApplyPendingLoad later destroys the old scene, builds the new one and wakes
 * it.
 */
#include "engine/SceneManager.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/internal/SceneInternals.h"

namespace swish {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) const {
  return builders_.contains(name);
}

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, b] : builders_) names.push_back(name);
  return names;
}

void SceneManager::LoadScene(std::string_view name) {
  if (!Has(name)) {
    engine_.log().Error("SceneManager: no scene named \"" + std::string(name) + "\"");
    return;
  }
  pending_ = std::string(name);
}

void SceneManager::ApplyPendingLoad() {
  if (!pending_) return;
  std::string name = std::move(*pending_);
  // Emptied before the teardown and the build, so a LoadScene called from either is kept for the
  // next call.
  pending_.reset();
  active_.reset();  // the old scene goes first: its OnDestroy sees no new scene
  active_ = std::make_unique<Scene>(engine_, name);
  ++loadCount_;
  engine_.trace().Emit(engine_.time().time, "scene", TraceFields().Add("name", name));
  // The name was checked in LoadScene and builders are never removed, so find succeeds.
  builders_.find(name)->second(*active_);
  SceneInternals::FinishBuilding(*active_);
}

void SceneManager::Unload() {
  pending_.reset();
  active_.reset();
}

}  // namespace swish
