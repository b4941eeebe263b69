#include "app/GameServices.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/ComponentFactory.h"
#include "game/core/Config.h"
#include "game/core/PlayerPrefs.h"
#include "game/dressing/SecurityCamera.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/OutTrigger.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"
#include "game/persistence/PersistenceBinding.h"
#include "game/platform/HostBridge.h"
#include "game/platform/TopCenter.h"
#include "game/screens/CoverUI.h"

#ifdef __ANDROID__
#include "app/AndroidHostBridge.h"
#endif

namespace swish {

namespace {

// The game's process-wide state as a new process has it, so that a second run
// in one process (a test, the monkey, a replay) plays exactly as the first.
void ResetProcessState() {
  Config::ResetStatics();
  GameData::ResetStatics();
  DataManager::ResetStatics();
  ComponentFactory::ResetStatics();
  BasketballTrigger::ResetStatics();
  OutTrigger::ResetStatics();
  SecurityCamera::ResetStatics();
  TopCenter::ResetStatics();
  PlayerPrefs::ResetStatics();
}

// The game's own bridges by name, and on Android the activity's as "android".
std::unique_ptr<HostBridge> MakeHostBridge(Engine& engine, const AppOptions& options) {
#ifdef __ANDROID__
  if (options.host == "android") return MakeAndroidHostBridge(engine);
#endif
  std::vector<std::string> settings;
  for (const auto& [key, value] : options.hostSettings)
    settings.push_back(std::string(key).append("=").append(value));
  return HostBridge::Create(options.host, engine, settings);
}

}  // namespace

GameServices::GameServices(Engine& engine, const AppOptions& options) {
  ResetProcessState();
  if (options.renderScale > 0) PlayerPrefs::Current().renderScale = options.renderScale;
  HostBridge::Install(MakeHostBridge(engine, options));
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
