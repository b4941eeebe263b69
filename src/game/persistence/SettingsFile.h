// The player's settings on disk: "settings.txt" beside the save in the
// persistent data folder, plain text, one "key value" pair a line after a
// "version 1" line. It holds what PlayerPrefs holds (volumes and the swipe
// sensitivity in whole percent, switches as 0 or 1), the interface language
// for the next start, and which modes have already taught the first throw.
// It is a file of its own so that no setting ever touches the save's keys.
//
// A file that cannot be read, has another version or holds a value out of its
// range gives the defaults (a bad value only its own default) and one log
// line; a missing file is a first start and says nothing.
#pragma once

#include <string>
#include <string_view>

#include "game/core/PlayerPrefs.h"

namespace swish {

class Log;
class Platform;

// What the file holds besides PlayerPrefs.
struct SavedSettings {
  // "cn" or "en"; the cover's choice at the next start.
  std::string language = "en";
  // The first throw of the mode has been taught (the hand is not shown again).
  bool contestTaught = false;
  bool arcadeTaught = false;
};

class SettingsFile {
 public:
  static constexpr std::string_view FILE_NAME = "settings.txt";
  static constexpr int VERSION = 1;
  // Longer than any file the game writes: read no further.
  static constexpr size_t MAX_BYTES = 4096;

  SettingsFile() = delete;

  static void Bind(Platform& platform, Log& log);
  static void ResetStatics();

  // Reads the file into PlayerPrefs::Current() and Saved(); a missing or
  // damaged file leaves the defaults. Returns false when the file was damaged.
  static bool Load();
  // Writes PlayerPrefs::Current() and Saved() atomically (a temporary file
  // renamed over the old one); false, with a warning, when it could not.
  static bool Save();

  static SavedSettings& Saved();
  // The full path, empty when no data folder is bound.
  static std::string Path();

  // The file's text for these values, and the values of a text. Parse starts
  // from the defaults and returns what was wrong ("" for a clean text).
  static std::string Format(const PlayerPrefs& prefs, const SavedSettings& saved);
  static std::string Parse(std::string_view text, PlayerPrefs& prefs, SavedSettings& saved);
};

}  // namespace swish
