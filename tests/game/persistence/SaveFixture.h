// A save store bound to a fresh temporary data folder, as on a first start.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "game/persistence/GameData.h"
#include "game/persistence/StringEncryption.h"

namespace swish::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class SaveFixture : public ::testing::Test {
 protected:
  static constexpr const char* DEVICE_ID = "3f6c0a1e9b2d4c5e8f7a6b5c4d3e2f10";

  SaveFixture() {
    char pattern[] = "/tmp/swish-persist-XXXXXX";
    folder_ = mkdtemp(pattern);
    platform_.SetDataFolder(folder_.string());
    platform_.SetDeviceId(DEVICE_ID);
    log_.SetEchoToStderr(false);
    GameData::ResetStatics();
    GameData::Bind(platform_, log_);
  }
  ~SaveFixture() override {
    GameData::ResetStatics();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // A new run of the app on the same device and folder.
  void Restart() {
    GameData::ResetStatics();
    GameData::Bind(platform_, log_);
  }

  std::filesystem::path SavePath() const { return folder_ / "GameStatus.txt"; }
  std::filesystem::path UnreadablePath() const { return folder_ / "GameStatus.txt.unreadable"; }

  std::string Encrypt(const std::string& plain) const {
    return StringEncryption::Encrypt(plain, DEVICE_ID);
  }
  // The plaintext of the save file as it is on disk.
  std::string SavedPlaintext() const {
    std::string line = ReadFile(SavePath());
    if (!line.empty() && line.back() == '\n') line.pop_back();
    CipherResult plain = StringEncryption::TryDecrypt(line, DEVICE_ID);
    EXPECT_TRUE(plain.ok) << plain.error;
    return plain.text;
  }

  std::filesystem::path folder_;
  Platform platform_{PlatformSettings{}};
  Log log_;
};

}  // namespace swish::testing
