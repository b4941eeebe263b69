/*
 * Reads and writes the settings as "key value" lines, driven by two tables that map each key to a
 * member of PlayerPrefs or SavedSettings. Load checks the size of the file and passes its text to
 * Parse, which applies the lines one by one and collects what was wrong; Save goes the other way
 * through Format and the atomic writer. The platform, the log and the saved settings live in one
 * static binding, so Bind has to come before Load or Save for a path to exist.
 */
#include "game/persistence/SettingsFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "game/persistence/AtomicFile.h"

namespace swish {

namespace {

// The two pointers are borrowed: the platform and the log must outlive their use here, or
// ResetStatics must come first.
struct Binding {
  Platform* platform = nullptr;
  Log* log = nullptr;
  SavedSettings saved;
};

Binding& B() {
  // Created at the first call, so it does not depend on the order in which other statics are
  // initialised.
  static Binding binding;
  return binding;
}

// A whole-percent setting: its key, its range and where it lives.
struct PercentKey {
  std::string_view key;
  int low;
  int high;
  float PlayerPrefs::*field;
};
// Both ApplyLine and Format walk this table, so a new row is read and written at once. The limits
// are in percent, the fields hold fractions.
constexpr PercentKey PERCENT_KEYS[] = {
    {"musicVolume", 0, 100, &PlayerPrefs::musicVolume},
    {"effectsVolume", 0, 100, &PlayerPrefs::effectsVolume},
    {"swipeSensitivity", 70, 130, &PlayerPrefs::swipeSensitivity},
};

// One of the two member pointers is set in each row and the other is null; Format falls back to
// savedField when prefsField is null, so a row with neither would go through a null pointer.
struct SwitchKey {
  std::string_view key;
  bool PlayerPrefs::*prefsField;
  bool SavedSettings::*savedField;
};
constexpr SwitchKey SWITCH_KEYS[] = {
    {"leftHanded", &PlayerPrefs::leftHanded, nullptr},
    {"reduceMotion", &PlayerPrefs::reduceMotion, nullptr},
    {"contestTaught", nullptr, &SavedSettings::contestTaught},
    {"arcadeTaught", nullptr, &SavedSettings::arcadeTaught},
};

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Requiring ptr to reach the end refuses "80x", and a number too large for an int comes back as
  // an error in ec.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The "\r" goes too, so a file with Windows line ends reads the same.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

void Note(std::string& problems, const std::string& what) {
  if (!problems.empty()) problems += ", ";
  problems += what;
}

// Applies one "key value" line; what was wrong with it, or "".
std::string ApplyLine(std::string_view key, std::string_view value, PlayerPrefs& prefs,
                      SavedSettings& saved) {
  for (const PercentKey& k : PERCENT_KEYS) {
    if (key != k.key) continue;
    std::optional<int> n = ParseInt(value);
    if (!n || *n < k.low || *n > k.high) return std::string(key) + " " + std::string(value);
    // "85" is stored as 0.85.
    prefs.*k.field = static_cast<float>(*n) / 100.0f;
    return "";
  }
  for (const SwitchKey& k : SWITCH_KEYS) {
    if (key != k.key) continue;
    if (value != "0" && value != "1") return std::string(key) + " " + std::string(value);
    if (k.prefsField) prefs.*k.prefsField = value == "1";
    if (k.savedField) saved.*k.savedField = value == "1";
    return "";
  }
  if (key == "language") {
    if (value != "cn" && value != "en") return "language " + std::string(value);
    saved.language = std::string(value);
    return "";
  }
  return "unknown key " + std::string(key);
}

// Rounds instead of cutting off, because a fraction such as 0.85 has no exact binary form and a
// product just below 85 would otherwise be written as 84.
int Percent(float fraction) {
  return static_cast<int>(std::lround(fraction * 100.0f));
}

// Through the one atomic writer, into a folder made first; the system's words
// for a failure, else "".
std::string WriteAtomically(const std::string& path, std::string_view contents) {
  // Passing an error code keeps create_directories from throwing.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const AtomicWrite w = WriteFileAtomically(path, contents);
  return w ? "" : w.reason;
}

}  // namespace

void SettingsFile::Bind(Platform& platform, Log& log) {
  B().platform = &platform;
  B().log = &log;
}

void SettingsFile::ResetStatics() {
  // Assigns in place, so references handed out by Saved() stay valid but now show the defaults.
  B() = Binding{};
}

SavedSettings& SettingsFile::Saved() {
  return B().saved;
}

std::string SettingsFile::Path() {
  if (!B().platform || B().platform->persistentDataPath().empty()) return "";
  return (std::filesystem::path(B().platform->persistentDataPath()) / FILE_NAME).string();
}

std::string SettingsFile::Format(const PlayerPrefs& prefs, const SavedSettings& saved) {
  std::string out = "version " + std::to_string(VERSION) + "\n";
  for (const PercentKey& k : PERCENT_KEYS)
    out.append(k.key).append(" ").append(std::to_string(Percent(prefs.*k.field))).append("\n");
  out.append("language ").append(saved.language).append("\n");
  for (const SwitchKey& k : SWITCH_KEYS) {
    const bool on = k.prefsField ? prefs.*k.prefsField : saved.*k.savedField;
    out.append(k.key).append(on ? " 1\n" : " 0\n");
  }
  return out;
}

std::string SettingsFile::Parse(std::string_view text, PlayerPrefs& prefs, SavedSettings& saved) {
  // The lines are applied to copies, and these are handed back only once the version line has been
  // accepted; a text of another version leaves both arguments untouched. A bad value leaves its
  // own setting at what the caller passed in, and of a repeated key the last valid line counts.
  PlayerPrefs readPrefs = prefs;
  SavedSettings readSaved = saved;
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    if (!line.empty()) lines.push_back(line);
    // A last line without "\n" ends the loop here with an empty view.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  if (lines.empty()) return "no version line";
  if (lines.front() != "version " + std::to_string(VERSION))
    return "unknown version \"" + std::string(lines.front().substr(0, 40)) + "\"";
  std::string problems;
  for (size_t i = 1; i < lines.size(); ++i) {
    const size_t space = lines[i].find_first_of(" \t");
    const std::string_view key = lines[i].substr(0, space);
    const std::string_view value =
        space == std::string_view::npos ? std::string_view() : Trim(lines[i].substr(space));
    const std::string problem = ApplyLine(key, value, readPrefs, readSaved);
    if (!problem.empty()) Note(problems, problem);
  }
  prefs = readPrefs;
  saved = readSaved;
  return problems;
}

bool SettingsFile::Load() {
  const std::string path = Path();
  if (path.empty()) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // a first start
  // One byte more than the limit, so that a file of exactly MAX_BYTES can be told from a longer
  // one without reading the rest.
  std::string text(MAX_BYTES + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the end and fail bits, which is the normal case; the bad
  // bit alone marks a read error.
  const bool failed = in.bad();
  text.resize(static_cast<size_t>(in.gcount()));
  std::string problems;
  if (failed) {
    problems = "unreadable";
  } else if (text.size() > MAX_BYTES) {
    problems = "longer than " + std::to_string(MAX_BYTES) + " bytes";
  } else {
    problems = Parse(text, PlayerPrefs::Current(), B().saved);
  }
  // One bad line is enough to return false, although the good lines have been taken over by then.
  if (problems.empty()) return true;
  if (B().log)
    B().log->Warning("Settings: " + path + ": " + problems + "; the defaults are used instead");
  return false;
}

bool SettingsFile::Save() {
  const std::string path = Path();
  if (path.empty()) return false;
  const std::string error = WriteAtomically(path, Format(PlayerPrefs::Current(), B().saved));
  if (error.empty()) return true;
  if (B().log) B().log->Warning("Settings: writing " + path + " failed (" + error + ")");
  return false;
}

}  // namespace swish
