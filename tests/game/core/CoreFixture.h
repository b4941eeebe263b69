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
#include "game/core/PlayerPrefs.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"
#include "support/TestFolder.h"

namespace swish::testing {

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeTestFolder("core");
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
    engine_ = StartTestEngine(folder_, "core-test-device", seed);
  }

  static void ResetProcessState() {
    Config::ResetStatics();
    PlayerPrefs::ResetStatics();
    GameData::ResetStatics();
    DataManager::ResetStatics();
  }

  Engine& engine() { return *engine_; }
  std::filesystem::path saveFile() const { return folder_ / "GameStatus.txt"; }

  std::filesystem::path folder_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace swish::testing
