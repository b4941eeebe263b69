/*
 * Starts a real engine on a temporary folder, binds the persistence classes to it and checks that
 * one flush lands where the engine's settings say. The binding is static while the engine is
 * local, so the statics are reset before binding and again before the engine and its folder go.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Engine.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"
#include "game/persistence/PersistenceBinding.h"
#include "game/persistence/StringEncryption.h"

namespace swish::testing {
namespace {

TEST(PersistenceBinding, AnEngineGivesTheStoreItsFolderKeyTablesAndTrace) {
  char pattern[] = "/tmp/swish-bind-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  EngineSettings settings;
  settings.platform.dataFolder = folder.string();
  settings.platform.deviceId = "bound-device";
  settings.assetFolder = std::string(SWISH_SOURCE_DIR) + "/assets";
  Engine engine(settings);
  engine.log().SetEchoToStderr(false);
  engine.resources().SetAssetFolder(settings.assetFolder);
  PersistenceBinding::ResetStatics();
  PersistenceBinding::Bind(engine);
  // Has to listen before the flush below, or the event counted there would be missed.
  TraceRecorder trace(engine.trace());

  EXPECT_TRUE(GameData::GetBool("isFirst", true));
  ASSERT_TRUE(GameData::Flush());
  EXPECT_EQ(trace.Count("flush", "written=true"), 1);
  EXPECT_EQ(GameData::fileName(), (folder / "GameStatus.txt").string());
  EXPECT_EQ(StringEncryption::key(), "bound-device");
  // A non-empty table shows that the asset folder reached the loader as well.
  EXPECT_FALSE(DataManager::GetInstance().LoadThreePointData().empty());

  PersistenceBinding::ResetStatics();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace swish::testing
