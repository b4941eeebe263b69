// swish_monkey: plays the game from the cover with random input over many
// seeds, checks the game's invariants at every frame, and writes a script for
// every fault it finds (see --help).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "monkey/Invariants.h"
#include "monkey/Monkey.h"
#include "monkey/Session.h"

namespace {

using namespace swish::monkey;
using Clock = std::chrono::steady_clock;

constexpr const char* HELP = R"(usage: swish_monkey [options]

Plays Swish headless from the cover with random taps, drags, swipes, throws,
button clicks, back keys, app switches, window resizes and host answers,
checks the game's invariants at every frame, and prints each broken one with
the script that replays it.

  --seed N          one seed (default 1)
  --seeds A-B       the seeds A to B
  --seconds S       game seconds per seed (default 600)
  --hours H         keep taking seeds from the first of --seeds on until H
                    hours of wall time have passed
  --jobs N          seeds played at once (default 1)
  --out DIR         write each finding's script (and, with --shrink, the
                    shortest script that still fails) to DIR
  --shrink          shrink the first finding of each invariant that is not a
                    known fault (needs --out), trying --jobs scripts at once
  --known FILE      known faults, one a line: "ID" or "ID | PART", a finding of
                    invariant ID (whose message holds PART) is reported as
                    KNOWN and does not fail the run ("# comments")
  --no-probes       skip the check for screens with no way out
  --trace FILE      the event trace of the first launch (one seed only)
  --replay FILE     play a script the monkey wrote, with every check, and
                    print what broke
  --invariants      list the invariants and exit
  --help            this text

Exit status: 0 when nothing but known faults broke, 1 when something else
did, 2 for a bad command line.
)";

// The defaults play seed 1 alone in this process. Both ends of the seed range are included; hours
// above 0 makes the deadline end the run instead of last, and a non-empty replay takes the place
// of playing seeds.
struct Args {
  uint64_t first = 1, last = 1;
  double hours = 0;
  int jobs = 1;
  std::string knownFile, replay;
  MonkeyOptions options;
};

// Reports a bad command line by throwing. The std::sto* calls throw too, on text that is no number
// or is out of range, so the one catch in main covers them all. --help and --invariants exit on
// the spot, before later options are read.
bool ParseArgs(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i on to the value, so the loop does not read it again as an option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << HELP;
      std::exit(0);
    } else if (arg == "--invariants") {
      for (const InvariantInfo& i : AllInvariants()) std::printf("%-30s %s\n", i.id, i.rule);
      std::exit(0);
    } else if (arg == "--seed") {
      a.first = a.last = std::stoull(value());
    } else if (arg == "--seeds") {
      const std::string v = value();
      // Splits at the first dash: "3-12" gives 3 and 12, and "7-7" is a range of one seed.
      const size_t dash = v.find('-');
      if (dash == std::string::npos) throw std::runtime_error("--seeds takes A-B");
      a.first = std::stoull(v.substr(0, dash));
      a.last = std::stoull(v.substr(dash + 1));
      if (a.last < a.first) throw std::runtime_error("--seeds: B is below A");
    } else if (arg == "--seconds") {
      a.options.seconds = std::stod(value());
      // Written as a negation so that NaN, which stod accepts, is refused as well.
      if (!(a.options.seconds > 0)) throw std::runtime_error("--seconds must be above 0");
    } else if (arg == "--hours") {
      a.hours = std::stod(value());
    } else if (arg == "--jobs") {
      // Zero and negative counts become 1; the count is also the workers' seed step, which must
      // not be 0.
      a.jobs = std::max(1, std::stoi(value()));
    } else if (arg == "--out") {
      a.options.outDir = value();
    } else if (arg == "--shrink") {
      a.options.shrink = true;
    } else if (arg == "--known") {
      a.knownFile = value();
    } else if (arg == "--no-probes") {
      a.options.probes = false;
    } else if (arg == "--trace") {
      a.options.traceFile = value();
    } else if (arg == "--replay") {
      a.replay = value();
    } else {
      throw std::runtime_error("unknown option '" + arg + "' (see --help)");
    }
  }
  // One seed shrinks with all the jobs; many seeds already keep them busy.
  if (a.first == a.last && a.hours <= 0) a.options.shrinkJobs = a.jobs;
  // Checked after the loop, so the two options may come in either order.
  if (a.options.shrink && a.options.outDir.empty())
    throw std::runtime_error("--shrink needs --out");
  return true;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
  // A blank string has no first character to keep, so it gives "". Dropping '\r' lets files with
  // Windows line ends read the same.
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<KnownFault> ReadKnown(const std::string& path) {
  std::vector<KnownFault> known;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  for (std::string line; std::getline(in, line);) {
    // The comment is cut before the split, so neither ID nor PART can hold a '#'.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const size_t bar = line.find('|');
    // Without a bar, substr(0, npos) takes the whole line as the ID and PART stays empty.
    known.push_back(
        {Trim(line.substr(0, bar)), bar == std::string::npos ? "" : Trim(line.substr(bar + 1))});
  }
  return known;
}

// Returns the exit status. The known faults are not consulted here: any finding gives 1.
int Replay(const std::string& path, bool probes) {
  LaunchSpec setup;
  const SessionResult s = ReplayFile(path, setup, probes);
  if (s.endReason == "no launch") {
    std::cerr << "swish_monkey: " << path << " names no launch (no \"# launch:\" line)\n";
    return 2;
  }
  std::printf("monkey: replayed %s: %zu findings, ended at %.3f s (%s)\n", path.c_str(),
              s.findings.size(), s.time, s.endReason.c_str());
  for (const Finding& f : s.findings)
    std::printf("monkey: %s frame=%llu time=%.3f: %s\n", f.violation.id.c_str(),
                static_cast<unsigned long long>(f.violation.frame), f.violation.time,
                f.violation.message.c_str());
  if (!s.crash.empty()) std::cout << s.crash;
  return s.findings.empty() ? 0 : 1;
}

// Plays seeds first, first + step, ... up to last (or until the deadline),
// writing each seed's result to `out` as soon as it is done.
void Work(const Args& a, uint64_t first, uint64_t step, Clock::time_point deadline,
          std::ostream& out) {
  // The step keeps workers apart: from seed 1 with 4 jobs, one plays 1, 5, 9 and the next 2, 6,
  // 10. With hours set, last is ignored.
  for (uint64_t seed = first; a.hours > 0 || seed <= a.last; seed += step) {
    // Looked at between seeds only, so a seed begun just before the deadline is played out and the
    // run ends late by that much.
    if (a.hours > 0 && Clock::now() >= deadline) break;
    const auto start = Clock::now();
    SeedResult r = RunSeed(seed, a.options);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    // Progress goes to stderr, which keeps stdout for the report.
    std::fprintf(stderr,
                 "monkey: seed %llu: %.0f game s in %d launches, %zu script lines, "
                 "%zu findings (%.1f s)\n",
                 static_cast<unsigned long long>(seed), r.seconds, r.launches, r.actions,
                 r.findings.size(), wall);
    WriteSeedResult(out, r);
    // Seeds already finished reach the file even if this process dies in a later one.
    out.flush();
  }
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  try {
    ParseArgs(argc, argv, a);
    // Inside the try, so an unreadable file ends with status 2 like a bad option.
    if (!a.knownFile.empty()) a.options.known = ReadKnown(a.knownFile);
  } catch (const std::exception& e) {
    std::cerr << "swish_monkey: " << e.what() << '\n';
    return 2;
  }
  if (!a.replay.empty()) return Replay(a.replay, a.options.probes);

  const auto start = Clock::now();
  // The clock counts in its own ticks, hence the cast from fractional seconds: 0.5 hours is 1800
  // s. With hours at 0 the deadline is not used.
  const auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(a.hours * 3600));
  std::vector<SeedResult> results;
  // One job needs no child process, but its results still pass through the text form the workers
  // use, so both branches read them back alike.
  if (a.jobs == 1) {
    std::stringstream buffer;
    Work(a, a.first, 1, deadline, buffer);
    results = ReadSeedResults(buffer);
  } else {
    // Workers in processes of their own, each with every jobs-th seed.
    const std::string folder =
        std::filesystem::temp_directory_path() / ("swish-monkey-" + std::to_string(::getpid()));
    // The process id in the name keeps two runs at the same time out of each other's folder.
    std::filesystem::create_directories(folder);
    std::vector<pid_t> workers;
    for (int k = 0; k < a.jobs; ++k) {
      // Output still buffered at the fork would be copied into the child and printed a second time
      // when the child exits.
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid == 0) {
        std::ofstream out(folder + "/worker" + std::to_string(k));
        // With more jobs than seeds, a worker whose first seed is past last plays nothing and
        // leaves an empty file.
        Work(a, a.first + static_cast<uint64_t>(k), static_cast<uint64_t>(a.jobs), deadline, out);
        // std::exit does not destroy local objects, so the file has to be closed by hand for its
        // last data to be written.
        out.close();
        // Without this exit the child would go on with the loop and fork workers of its own.
        std::exit(0);
      }
      workers.push_back(pid);
    }
    // All workers must have ended before the files are read and the folder is removed.
    for (pid_t pid : workers) ::waitpid(pid, nullptr, 0);
    for (int k = 0; k < a.jobs; ++k) {
      std::ifstream in(folder + "/worker" + std::to_string(k));
      for (SeedResult& r : ReadSeedResults(in)) results.push_back(std::move(r));
    }
    std::filesystem::remove_all(folder);
    // The files come in worker order, such as 1, 5, 2, 6; sorting gives the report the seed order
    // a single job has.
    std::sort(results.begin(), results.end(),
              [](const SeedResult& x, const SeedResult& y) { return x.seed < y.seed; });
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();

  Coverage coverage;
  double seconds = 0;
  size_t actions = 0;
  int launches = 0, unknown = 0;
  std::map<std::string, std::vector<uint64_t>> byInvariant;
  // Known faults turn up in most seeds: the first few of each are shown.
  constexpr int KNOWN_SHOWN = 3;
  std::map<std::string, int> knownShown;
  for (const SeedResult& r : results) {
    coverage.Merge(r.coverage);
    seconds += r.seconds;
    actions += r.actions;
    launches += r.launches;
    for (const SeedFinding& f : r.findings) {
      const bool known = IsKnown(a.options.known, f.finding.violation);
      // Known findings are counted past the limit too, so the rest can be summed up below: of 10,
      // 3 are printed and 7 reported as not shown. New ones skip the count and are printed in full
      // number.
      if (!known || ++knownShown[f.finding.violation.id] <= KNOWN_SHOWN)
        PrintFinding(std::cout, f, known);
      if (!known) ++unknown;
      // Filled in seed order, with one entry for each finding, known or new.
      byInvariant[f.finding.violation.id].push_back(f.seed);
    }
  }
  for (const auto& [id, n] : knownShown)
    if (n > KNOWN_SHOWN)
      std::printf("monkey: KNOWN %s: %d more seeds not shown\n", id.c_str(), n - KNOWN_SHOWN);
  coverage.Print(std::cout);
  std::cout << "monkey: invariants\n";
  for (const InvariantInfo& i : AllInvariants()) {
    // Goes over the full list of invariants, so one without findings still gets its row, as
    // "held".
    auto it = byInvariant.find(i.id);
    std::string state = "held";
    if (it != byInvariant.end()) {
      // Whether a fault is known can depend on its message, not just its ID, so the findings are
      // gone through again; a single new one makes the row FAILED.
      bool allKnown = true;
      for (const SeedResult& r : results)
        for (const SeedFinding& f : r.findings)
          if (f.finding.violation.id == i.id && !IsKnown(a.options.known, f.finding.violation))
            allKnown = false;
      state = std::string(allKnown ? "KNOWN, " : "FAILED, ") + std::to_string(it->second.size()) +
              " seeds (";
      // At most 8 seeds are listed; with 12, the first 8 are followed by "...".
      for (size_t k = 0; k < it->second.size() && k < 8; ++k)
        state += (k ? " " : "") + std::to_string(it->second[k]);
      state += it->second.size() > 8 ? " ...)" : ")";
    }
    std::printf("  %-30s %s\n", i.id, state.c_str());
  }
  std::printf(
      "monkey: %zu seeds, %d launches, %.0f game seconds, %zu script lines, %.1f s of "
      "wall time; %d new findings\n",
      results.size(), launches, seconds, actions, wall, unknown);
  // Known faults leave the status at 0.
  return unknown == 0 ? 0 : 1;
}
