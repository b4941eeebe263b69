#include "app/GameServices.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/Config.h"
#include "game/persistence/PersistenceBinding.h"
#include "game/platform/HostBridge.h"
#include "game/screens/CoverUI.h"

namespace swish {

GameServices::GameServices(Engine& engine, const AppOptions& options) {
  std::vector<std::string> hostSettings;
  for (const auto& [key, value] : options.hostSettings) hostSettings.push_back(key + "=" + value);
  HostBridge::Install(HostBridge::Create(options.host, engine, hostSettings));
  // The cover screen sets the language when it wakes; a language given on the
  // command line is the one it sets.
  CoverUI::languageOverride = options.lang;
  if (!options.lang.empty()) Config::Language = options.lang;
  PersistenceBinding::Bind(engine);
}

GameServices::~GameServices() {
  PersistenceBinding::Unbind();
  HostBridge::Install(nullptr);
}

}  // namespace swish
