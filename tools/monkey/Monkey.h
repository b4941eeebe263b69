// Runs of the monkey over seeds: each seed is a sequence of launches of the
// game (a new one whenever the game quits) sharing one data folder, until the
// seed's game seconds are played. Every broken invariant becomes a finding
// with the script that led to it, written to a file that replays it, and
// optionally shrunk to the shortest script that still fails the same way.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "monkey/Coverage.h"
#include "monkey/Session.h"

namespace swish::monkey {

// A fault already known: findings of the invariant `id` whose message holds
// `part` (any message when empty).
struct KnownFault {
  std::string id;
  std::string part;
};
bool IsKnown(const std::vector<KnownFault>& known, const Violation& v);

struct MonkeyOptions {
  double seconds = 600;  // game seconds per seed
  std::string outDir;    // where finding scripts go; empty: none written
  bool shrink = false;
  int shrinkJobs = 1;  // scripts tried side by side while shrinking
  // Known faults: reported, not counted as new, not shrunk.
  std::vector<KnownFault> known;
  bool probes = true;
  // Where the traces go: the first launch's to this file, launch n's to
  // this file with ".n" added.
  std::string traceFile;
};

struct SeedFinding {
  uint64_t seed = 0;
  int launch = 0;
  LaunchSpec setup;
  Finding finding;
  std::vector<std::string> script;  // the launch's lines up to the failure
  std::string crash;
  std::string scriptFile, shrunkFile;  // where they were written, if anywhere
  size_t shrunkLines = 0;
};

struct SeedResult {
  uint64_t seed = 0;
  double seconds = 0;
  int launches = 0;
  size_t actions = 0;
  std::vector<SeedFinding> findings;
  Coverage coverage;
};

// The launch setup a seed starts its n-th launch with: screen shape, language,
// the simulated host's answers (rewarded video ready or not, native adverts,
// the video's delay and reply) and the game's seed all come from it.
LaunchSpec LaunchFor(uint64_t seed, int launch, double seconds);

SeedResult RunSeed(uint64_t seed, const MonkeyOptions& options);

// Plays a script file written by the monkey (its header names the launch),
// with every invariant checked.
SessionResult ReplayFile(const std::string& path, LaunchSpec& setup, bool probes);

// A finding's script file: the header (what broke, the launch, the command
// line that replays it) and the lines.
std::string ScriptFileText(const SeedFinding& f, const std::vector<std::string>& lines,
                           double seconds, const std::string& note);
// Reads the launch a script file's header names; false if it names none.
bool ReadLaunch(const std::string& text, const std::string& folder, LaunchSpec& setup);

void PrintFinding(std::ostream& out, const SeedFinding& f, bool known);

// Results in a line form, for the workers of a parallel run.
void WriteSeedResult(std::ostream& out, const SeedResult& r);
std::vector<SeedResult> ReadSeedResults(std::istream& in);

}  // namespace swish::monkey
