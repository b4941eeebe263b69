// The settings file's text and its writing: what it holds reads back as it
// was, a bad value costs only its own setting, and a write is whole or none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "game/core/PlayerPrefs.h"
#include "game/persistence/SettingsFile.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

namespace fs = std::filesystem;

// Both directions are checked: the exact text, and the values read from it into fresh objects.
TEST(SettingsFile, WhatIsWrittenReadsBackTheSame) {
  PlayerPrefs prefs;
  prefs.musicVolume = 0.3f;
  prefs.effectsVolume = 0;
  prefs.swipeSensitivity = 0.7f;
  prefs.leftHanded = true;
  prefs.reduceMotion = true;
  SavedSettings saved;
  saved.language = "cn";
  saved.arcadeTaught = true;
  const std::string text = SettingsFile::Format(prefs, saved);
  // Volumes and sensitivity are stored as whole percent, so 0.3 becomes 30. Settings still at
  // their default are written as well, such as contestTaught with 0.
  EXPECT_EQ(text,
            "version 1\nmusicVolume 30\neffectsVolume 0\nswipeSensitivity 70\nlanguage cn\n"
            "leftHanded 1\nreduceMotion 1\ncontestTaught 0\narcadeTaught 1\n");
  PlayerPrefs readPrefs;
  SavedSettings readSaved;
  // The parser returns its complaints as text, so an empty string means that every line was
  // accepted.
  EXPECT_EQ(SettingsFile::Parse(text, readPrefs, readSaved), "");
  // Compared with a small tolerance, because going through percent need not give back the same
  // last bit.
  EXPECT_FLOAT_EQ(readPrefs.musicVolume, 0.3f);
  EXPECT_FLOAT_EQ(readPrefs.effectsVolume, 0);
  EXPECT_FLOAT_EQ(readPrefs.swipeSensitivity, 0.7f);
  EXPECT_TRUE(readPrefs.leftHanded && readPrefs.reduceMotion);
  EXPECT_EQ(readSaved.language, "cn");
  EXPECT_FALSE(readSaved.contestTaught);
  EXPECT_TRUE(readSaved.arcadeTaught);
  // Windows line ends and blank lines read alike; a missing key keeps its default.
  PlayerPrefs crlf;
  SavedSettings crlfSaved;
  EXPECT_EQ(SettingsFile::Parse("version 1\r\n\r\nmusicVolume 40\r\n", crlf, crlfSaved), "");
  EXPECT_FLOAT_EQ(crlf.musicVolume, 0.4f);
  EXPECT_FLOAT_EQ(crlf.effectsVolume, 1);
}

TEST(SettingsFile, ABadValueCostsOnlyItsOwnSettingAndAnUnknownVersionAll) {
  PlayerPrefs prefs;
  SavedSettings saved;
  // Good and bad lines are mixed on purpose: leftHanded stands after two refused values and must
  // still be taken.
  const std::string problems = SettingsFile::Parse(
      "version 1\nmusicVolume 40\neffectsVolume 101\nswipeSensitivity 131\nleftHanded 1\n"
      "reduceMotion 2\nlanguage de\nfullscreen 1\n",
      prefs, saved);
  EXPECT_FLOAT_EQ(prefs.musicVolume, 0.4f);
  // A value out of range is refused, not clamped to the nearest limit, so 101 and 131 both leave
  // the default of 1. A switch takes 0 or 1, so 2 leaves it off.
  EXPECT_FLOAT_EQ(prefs.effectsVolume, 1);
  EXPECT_FLOAT_EQ(prefs.swipeSensitivity, 1);
  EXPECT_TRUE(prefs.leftHanded);
  EXPECT_FALSE(prefs.reduceMotion);
  EXPECT_EQ(saved.language, "en");
  // Each refused line has to be named in the returned text, the unknown key included.
  for (const char* named :
       {"effectsVolume 101", "swipeSensitivity 131", "reduceMotion 2", "language de", "fullscreen"})
    EXPECT_NE(problems.find(named), std::string::npos) << named << " in: " << problems;

  PlayerPrefs later;
  SavedSettings laterSaved;
  // The version decides before any value is taken: the volume of 40 would be valid in version 1,
  // but here it stays at 1.
  EXPECT_NE(SettingsFile::Parse("version 2\nmusicVolume 40\n", later, laterSaved), "");
  EXPECT_FLOAT_EQ(later.musicVolume, 1) << "a later version's values are not guessed at";
}

TEST(SettingsFile, SaveMakesTheFolderAndReplacesTheFileWholeOrLogsWhy) {
  TestFolder folder("settings-save");
  Platform platform({});
  Log log;
  log.SetEchoToStderr(false);
  LogCapture capture(log);
  // Both classes keep static state that other tests in the same process may have changed, so it is
  // reset first.
  PlayerPrefs::ResetStatics();
  SettingsFile::ResetStatics();
  // This folder doesn't exist yet, so the save has to create it before it can write.
  platform.SetDataFolder((folder / "not-yet").string());
  SettingsFile::Bind(platform, log);
  PlayerPrefs::Current().musicVolume = 0.5f;
  ASSERT_TRUE(SettingsFile::Save());
  std::ifstream in(folder / "not-yet" / "settings.txt");
  std::ostringstream text;
  text << in.rdbuf();
  // Compares the file with the formatter's output for the current values, so the test doesn't
  // depend on the text's layout.
  EXPECT_EQ(text.str(), SettingsFile::Format(PlayerPrefs::Current(), SettingsFile::Saved()));
  EXPECT_FALSE(fs::exists(folder / "not-yet" / "settings.txt.tmp"));

  // A data folder that is a file: no write, the old bytes stay, one warning.
  std::ofstream(folder / "file") << "x";
  // The settings file was bound before this change, so each save must ask the platform for its
  // folder anew.
  platform.SetDataFolder((folder / "file").string());
  EXPECT_FALSE(SettingsFile::Save());
  // The capture also ran during the first save, so exactly one line means that the successful save
  // logged nothing.
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("Settings: writing"));
  // The platform and the log are local to this test, so the static binding to them is dropped
  // before they are destroyed.
  SettingsFile::ResetStatics();
  PlayerPrefs::ResetStatics();
}

}  // namespace
}  // namespace swish::testing
