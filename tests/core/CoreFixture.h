// An engine over a fresh data folder, with the save store and the content
// tables bound to it and every piece of process-wide game state reset.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/core/Config.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"

namespace swish::testing {

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("swish_core_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    Restart();
  }

  void TearDown() override {
    engine_.reset();
    ResetProcessState();
    std::filesystem::remove_all(folder_);
  }

  // A new run of the app on the same data folder.
  void Restart(uint64_t seed = 1) {
    engine_.reset();
    ResetProcessState();
    EngineSettings settings;
    settings.seed = seed;
    settings.platform.dataFolder = folder_.string();
    settings.platform.deviceId = "core-test-device";
    engine_ = std::make_unique<Engine>(settings);
    engine_->log().SetEchoToStderr(false);
    GameData::Bind(engine_->platform(), engine_->log());
    DataManager::Bind(engine_->resources(), engine_->log());
  }

  static void ResetProcessState() {
    Config::ResetStatics();
    GameData::ResetForTests();
    DataManager::ResetForTests();
  }

  Engine& engine() { return *engine_; }
  std::filesystem::path saveFile() const { return folder_ / "GameStatus.txt"; }

  std::filesystem::path folder_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace swish::testing
