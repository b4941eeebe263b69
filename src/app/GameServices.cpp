#include "app/GameServices.h"

#include <ctime>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/core/ComponentFactory.h"
#include "game/core/Config.h"
#include "game/core/DailyChallenge.h"
#include "game/core/PlayerPrefs.h"
#include "game/dressing/SecurityCamera.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/OutTrigger.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"
#include "game/persistence/PersistenceBinding.h"
#include "game/persistence/SettingsFile.h"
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
  SettingsFile::ResetStatics();
  DailyChallenge::ResetStatics();
}

// Today in UTC, so that every player on Earth has the same challenge at once.
std::string TodayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &utc);
  return buf;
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
  HostBridge::Install(MakeHostBridge(engine, options));
  // The player's settings come first: the language and the volumes are in
  // place before anything is shown or heard.
  SettingsFile::Bind(engine.platform(), engine.log());
  SettingsFile::Load();
  // The command line's render scale wins over the player's for this run.
  if (options.renderScale > 0) PlayerPrefs::Current().renderScale = options.renderScale;
  engine.audio().SetGroupVolume(AudioGroup::Music, PlayerPrefs::Current().musicVolume);
  engine.audio().SetGroupVolume(AudioGroup::Effects, PlayerPrefs::Current().effectsVolume);
  // The cover screen sets the language when it wakes: the one given on the
  // command line for this run, else the one the settings saved.
  CoverUI::languageOverride = options.lang.empty() ? SettingsFile::Saved().language : options.lang;
  Config::Language = CoverUI::languageOverride;
  PersistenceBinding::Bind(engine);
  DailyChallenge::today = options.date.empty() ? TodayUtc() : options.date;
  DailyChallenge::tableFile =
      (options.dailyTableDir.empty() ? options.dataDir : options.dailyTableDir) + "/" +
      std::string(DailyChallenge::TABLE_FILE);
  if (options.daily) DailyChallenge::Begin(DailyChallenge::today);
}

GameServices::~GameServices() {
  SettingsFile::ResetStatics();
  PersistenceBinding::Unbind();
  HostBridge::Install(nullptr);
}

}  // namespace swish
