// The command line of the swish binary, shared by the window build and the
// headless runner.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Platform.h"

namespace swish {

struct AppOptions {
  bool headless = false;
  bool help = false;
  bool autoplay = false;  // play the built-in demo script
  // Nothing at all on the command line: with no display, the offscreen tour.
  bool bare = false;
  std::optional<bool> fullscreen;  // --fullscreen / --windowed; unset: as the display suits
  std::string scriptPath;          // empty: no script
  std::optional<double> seconds;   // game time to run; unset: from the script
  float dt = 1.0f / 60.0f;
  uint64_t seed = 1;
  std::string dataDir;
  std::string deviceId;
  std::string scene = "HomePage";
  std::string lang;  // "cn", "en", or empty: the cover's choice, English
  std::string host = "none";
  std::map<std::string, std::string> hostSettings;  // the simulated host's query answers
  int width = 480;
  int height = 800;
  // Insets in pixels kept clear of corner and top buttons: --safe-area, else
  // SWISH_SAFE_AREA. SDL 2.26 has no safe-area query on Linux, so the desktop
  // knows only what it is told.
  SafeArea safeArea;
  std::string layoutReport;  // a file for the widgets' layout at each screenshot
  std::string trace;  // a file, "-" for stdout, empty: stdout in headless runs, none otherwise
  std::string screenshot;
  std::string record;                  // also write the run's recording to this file
  std::string replay;                  // play this recording back instead of a script
  std::string verifyCode, verifyFile;  // --verify CODE FILE
  std::string date;                    // YYYY-MM-DD: the daily challenge's today (UTC)
  bool daily = false;                  // the run plays today's daily challenge
  // Where the daily table lives when the run's data folder is not the
  // player's (a challenge plays from a save of its own); empty: the data folder.
  std::string dailyTableDir;
  float renderScale = 0;  // --render-scale; 0: the player's setting
};

// Where the defaults that depend on the machine come from; tests supply their own.
struct OptionDefaults {
  std::string xdgDataHome;
  std::string home;
  std::string machineIdPath = "/etc/machine-id";
  std::string safeArea;  // SWISH_SAFE_AREA

  static OptionDefaults FromEnvironment();
};

struct CommandLineResult {
  AppOptions options;
  std::string error;  // empty when the line was read
  bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Both "--opt VALUE" and
// "--opt=VALUE" are taken.
CommandLineResult ParseCommandLine(std::span<const std::string> args,
                                   const OptionDefaults& defaults);
CommandLineResult ParseCommandLine(int argc, char** argv);

std::string CommandLineHelp();

// Exit status for a command line, script or scene that cannot be used.
inline constexpr int EXIT_BAD_INPUT = 2;

}  // namespace swish
