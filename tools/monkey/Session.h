// One launch of the game, played by the monkey or by a script, with every
// invariant checked at every frame. It runs in a child process of its own: the
// game's process-wide state starts fresh as in a new `swish` process, a crash
// or a sanitizer report is a finding rather than the end of the monkey, and a
// screen can be probed for a way out in a copy of the running game.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "monkey/Coverage.h"
#include "monkey/Invariants.h"

namespace swish {
class Engine;
}

namespace swish::monkey {

// What a launch is started with: everything of its command line but the data
// folder and the script.
struct LaunchSpec {
  uint64_t gameSeed = 1;
  int width = 480, height = 800;
  std::string lang;  // "cn", "en" or "": the game's own
  // Settings of the simulated host ("IsVideoAD=true").
  std::vector<std::string> hostSettings;
  double seconds = 60;
  float dt = 1.0f / 60.0f;
  std::string scene = "HomePage";
  std::string deviceId = "dev-1";
  // The save file the launch finds; empty: none.
  std::string startSave;

  // The simulated host's seconds from a video request to its answer.
  double VideoDelay() const;
  AppOptions Options(const std::string& dataDir) const;
  // "swish --headless ..." with DATA_DIR and SCRIPT standing for the two.
  std::string CommandLine(const std::string& dataDir, const std::string& script) const;
};

struct SessionOptions {
  // Set: the monkey plays from this seed. Unset: `script` is played.
  std::optional<uint64_t> monkeySeed;
  std::string script;
  // Stop at the first violation of this invariant ("*": of any).
  std::string stopAt;
  // Probe screens for a way out (the screen.way-out check).
  bool probes = true;
  // Seconds on one screen before it is probed.
  double wayOutSeconds = 10;
  // Where to write the run's event trace, if anywhere.
  std::string traceFile;
  // Called with the engine before the first scene loads (tests: fixture scenes).
  std::function<void(Engine&)> prepare;
  CountLimits limits;
};

struct Finding {
  Violation violation;
  // Script lines fed up to and including the frame it was seen in.
  size_t lines = 0;
  int repeats = 0;  // later violations of the same invariant in this launch
};

struct SessionResult {
  std::vector<std::string> script;  // the lines fed, in order
  std::vector<Finding> findings;    // the first of each invariant, in order found
  std::string endReason;            // "time", "quit", "stopped" or "crash"
  uint64_t frames = 0;
  double time = 0;
  Coverage coverage;
  std::string crash;    // what the child wrote to stderr when it died
  std::string endSave;  // the save file it left; empty: none

  const Finding* Find(const std::string& id) const;
};

SessionResult RunSession(const LaunchSpec& setup, const SessionOptions& options);

// Several sessions, up to `jobs` at a time; the results in the requests' order.
struct SessionRequest {
  LaunchSpec setup;
  SessionOptions options;
};
std::vector<SessionResult> RunSessions(const std::vector<SessionRequest>& requests, int jobs);

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace swish::monkey
