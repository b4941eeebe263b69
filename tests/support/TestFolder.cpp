/*
 * Makes a scratch folder for the running test and starts an engine whose data lives in such a
 * folder. The engine does not own the folder, so a fixture has to keep the folder for as long as
 * the engine uses it.
 */
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/Engine.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"

namespace swish::testing {

std::filesystem::path MakeTestFolder(std::string_view tag) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto folder = std::filesystem::temp_directory_path() /
                      ("swish_" + std::string(tag) + "_" + std::to_string(::getpid()) + "_" +
                       (test ? test->name() : "outside"));
  // Clears what an earlier process with the same id may have left; a second call with the same tag
  // in one test also empties the first call's folder.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

TestFolder::~TestFolder() {
  // With an error code remove_all reports a failure there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<Engine> StartTestEngine(const std::filesystem::path& folder,
                                        const std::string& deviceId, uint64_t seed,
                                        const std::string& assetFolder) {
  EngineSettings settings;
  settings.seed = seed;
  settings.platform.dataFolder = folder.string();
  settings.platform.deviceId = deviceId;
  settings.assetFolder = assetFolder;
  auto engine = std::make_unique<Engine>(settings);
  engine->log().SetEchoToStderr(false);
  GameData::Bind(engine->platform(), engine->log());
  DataManager::Bind(engine->resources(), engine->log());
  return engine;
}

}  // namespace swish::testing
