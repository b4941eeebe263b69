// The settings file's text ("version 1" then "key value" lines), parsed on its
// own. Whatever it holds, what was read is in range and is written back as a
// clean text that reads to the same settings.
#include <string>

#include "FuzzSupport.h"
#include "game/core/PlayerPrefs.h"
#include "game/persistence/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swish;
  PlayerPrefs prefs;
  SavedSettings saved;
  SettingsFile::Parse(fuzz::Bytes(data, size), prefs, saved);
  fuzz::Check(prefs.musicVolume >= 0 && prefs.musicVolume <= 1, "music volume in range");
  fuzz::Check(prefs.effectsVolume >= 0 && prefs.effectsVolume <= 1, "effects volume in range");
  fuzz::Check(prefs.swipeSensitivity >= 0.7f && prefs.swipeSensitivity <= 1.3f,
              "sensitivity in range");
  fuzz::Check(saved.language == "cn" || saved.language == "en", "a known language");
  const std::string first = SettingsFile::Format(prefs, saved);
  PlayerPrefs again;
  SavedSettings againSaved;
  fuzz::Check(SettingsFile::Parse(first, again, againSaved).empty(), "the written file is clean");
  fuzz::Check(SettingsFile::Format(again, againSaved) == first, "the written file reads to itself");
  return 0;
}
