/*
 * Plays the game from a numeric seed, gathers the broken rules and turns each into a script that
 * can be played again. RunSeed drives it: LaunchFor sets up each launch, RunSession plays it, and
 * one launch's final save becomes the next one's start. Findings are then written through
 * ScriptFileText, whose "# launch:" line ReadLaunch parses back for ReplayFile, so those two must
 * change together. WriteSeedResult and ReadSeedResults are a second such pair, carrying results as
 * tagged lines.
 */
#include "monkey/Monkey.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>

#include "monkey/Policy.h"
#include "monkey/Shrinker.h"

namespace swish::monkey {

namespace {

constexpr size_t LAST_ACTIONS = 50;
// Launches shorter than this (a quit at once) still use up this much of the seed.
constexpr double MIN_LAUNCH_SECONDS = 1;
// Bounds a seed that keeps quitting at once: 600 game seconds charged at the one-second minimum
// would otherwise allow 600 launches.
constexpr int MAX_LAUNCHES = 200;

uint64_t Mix(uint64_t x) {
  // splitmix64: neighbouring seeds give unrelated streams.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Both the writer in RunSeed and the reader in ReadLaunch derive the save's place from the
// script's path here, so "a.swish" is always paired with "a.swish.GameStatus.txt".
std::string SaveFileName(const std::string& scriptFile) {
  return scriptFile + ".GameStatus.txt";
}

// Makes an invariant id usable in a file name: "contest.one-result" passes unchanged, while a
// slash or a space becomes an underscore. The cast is needed because isalnum is undefined for
// negative char values.
std::string Sanitize(std::string id) {
  for (char& c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') c = '_';
  return id;
}

}  // namespace

bool IsKnown(const std::vector<KnownFault>& known, const Violation& v) {
  for (const KnownFault& k : known)
    if (k.id == v.id && (k.part.empty() || v.message.find(k.part) != std::string::npos))
      return true;
  return false;
}

// The generator is seeded from the seed alone, so each launch of a seed gets the same phone,
// language and host answers; only gameSeed depends on the launch number. The draws are taken in a
// fixed order, so adding or moving one changes what existing seeds play.
LaunchSpec LaunchFor(uint64_t seed, int launch, double seconds) {
  std::mt19937_64 rng(Mix(seed));
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); };
  LaunchSpec s;
  // The phone the seed plays on, the reference one most often.
  const auto& shapes = PhoneShapes();
  const int shape = pick(10);
  // Draws 0 to 3 give the first shape (40%). Draws 4 to 9 wrap over the other four: 4 and 8 give
  // shape 1, 5 and 9 shape 2, 6 shape 3, 7 shape 4. The 4 in the modulo must match the length of
  // PhoneShapes less one.
  const ScreenShape& size = shapes[shape < 4 ? 0 : static_cast<size_t>(1 + (shape - 4) % 4)];
  s.width = size.width;
  s.height = size.height;
  s.lang = pick(4) == 0 ? "cn" : "en";
  s.hostSettings.push_back(std::string("IsVideoAD=") + (pick(2) ? "true" : "false"));
  if (pick(4) == 0) s.hostSettings.push_back("IsNativeADLoaded:pause=true");
  if (pick(4) == 0) s.hostSettings.push_back("IsNativeADLoaded:failed=true");
  static const char* const DELAYS[] = {"0.4", "1", "2.5"};
  s.hostSettings.push_back(std::string("ContinueDelay=") + DELAYS[pick(3)]);
  if (pick(7) == 0) s.hostSettings.push_back("ContinueReply=Declined");
  s.gameSeed = Mix(seed * 1000003ull + static_cast<uint64_t>(launch)) % 1000000007ull;
  s.seconds = seconds;
  return s;
}

std::string ScriptFileText(const SeedFinding& f, const std::vector<std::string>& lines,
                           double seconds, const std::string& note) {
  // A copy, so the replay length given by the caller replaces the launch's own without touching
  // the finding.
  LaunchSpec setup = f.setup;
  setup.seconds = seconds;
  std::ostringstream out;
  out << "# swish monkey: " << f.finding.violation.id << ": " << f.finding.violation.message
      << '\n';
  char buf[160];
  std::snprintf(buf, sizeof buf, "# seed %llu, launch %d, seen at %.3f s (frame %llu)",
                static_cast<unsigned long long>(f.seed), f.launch, f.finding.violation.time,
                static_cast<unsigned long long>(f.finding.violation.frame));
  out << buf << (note.empty() ? "" : "; " + note) << '\n';
  const std::string script = f.scriptFile.empty() ? "THIS_FILE" : f.scriptFile;
  out << "# replay: " << setup.CommandLine("DATA_DIR", script) << '\n';
  out << "#   (DATA_DIR a fresh folder";
  if (!setup.startSave.empty())
    out << " holding a copy of " << SaveFileName(script) << " as GameStatus.txt";
  out << ")\n";
  out << "#   or: swish_monkey --replay " << script << '\n';
  out << "# launch:";
  // The frame time exactly as a float reads back: another one plays another game.
  char dt[32];
  std::snprintf(dt, sizeof dt, "%.9g", static_cast<double>(setup.dt));
  // The fields are split at whitespace when read back, so no value may hold a space. The save is
  // only flagged here; its bytes live in the companion file.
  out << " seed=" << setup.gameSeed << " size=" << setup.width << 'x' << setup.height
      << " lang=" << (setup.lang.empty() ? "-" : setup.lang) << " dt=" << dt
      << " seconds=" << seconds << " save=" << (setup.startSave.empty() ? "none" : "file");
  for (const std::string& h : setup.hostSettings) out << " host=" << h;
  out << '\n';
  for (const std::string& l : lines) out << l << '\n';
  return out.str();
}

// The first "# launch:" line decides and later ones are ignored. The setup is reset before
// parsing, so a field the line omits keeps its LaunchSpec default; when there is no such line, the
// setup is left as it was.
bool ReadLaunch(const std::string& text, const std::string& path, LaunchSpec& setup) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# launch:", 0) != 0) continue;
    setup = LaunchSpec{};
    std::istringstream fields(line.substr(9));
    for (std::string f; fields >> f;) {
      // Splits at the first equals sign only, so "host=IsVideoAD=true" yields the key "host" and
      // the value "IsVideoAD=true".
      const size_t eq = f.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = f.substr(0, eq), value = f.substr(eq + 1);
      if (key == "seed") setup.gameSeed = std::stoull(value);
      if (key == "size") std::sscanf(value.c_str(), "%dx%d", &setup.width, &setup.height);
      if (key == "lang") setup.lang = value == "-" ? "" : value;
      if (key == "dt") setup.dt = std::stof(value);
      if (key == "seconds") setup.seconds = std::stod(value);
      if (key == "host") setup.hostSettings.push_back(value);
      if (key == "save" && value == "file")
        setup.startSave = ReadWholeFile(SaveFileName(path)).value_or("");
    }
    return true;
  }
  return false;
}

// An unreadable file counts as empty text and so ends as "no launch". The setup is an output: it
// receives the launch read from the header.
SessionResult ReplayFile(const std::string& path, LaunchSpec& setup, bool probes) {
  const std::string text = ReadWholeFile(path).value_or("");
  if (!ReadLaunch(text, path, setup)) {
    SessionResult none;
    none.endReason = "no launch";
    return none;
  }
  SessionOptions o;
  o.script = text;
  o.probes = probes;
  return RunSession(setup, o);
}

SeedResult RunSeed(uint64_t seed, const MonkeyOptions& options) {
  SeedResult r;
  r.seed = seed;
  std::string save;
  std::set<std::string> seen;
  double left = options.seconds;
  for (int launch = 0; left > 0 && launch < MAX_LAUNCHES; ++launch) {
    LaunchSpec setup = LaunchFor(seed, launch, left);
    setup.startSave = save;
    SessionOptions o;
    // The constant is mixed in so that the monkey's choices draw from another stream than the
    // launch setup, which uses Mix(seed). Adding the launch number gives each launch its own
    // choices.
    o.monkeySeed = Mix(seed ^ (0xA5A5ull << 20)) + static_cast<uint64_t>(launch);
    o.probes = options.probes;
    if (!options.traceFile.empty())
      o.traceFile =
          launch == 0 ? options.traceFile : options.traceFile + "." + std::to_string(launch);
    SessionResult s = RunSession(setup, o);
    ++r.launches;
    r.actions += s.script.size();
    r.seconds += s.time;
    r.coverage.Merge(s.coverage);
    for (const Finding& found : s.findings) {
      // The set spans all launches of the seed, so only the first finding of an invariant is kept,
      // and it is tied to the launch it first broke in.
      if (!seen.insert(found.violation.id).second) continue;
      SeedFinding f;
      f.seed = seed;
      f.launch = launch;
      f.setup = setup;
      f.finding = found;
      // Keeps only the lines up to the failure; the minimum holds the end iterator inside the
      // script if the count is larger.
      f.script.assign(s.script.begin(),
                      s.script.begin() + static_cast<long>(std::min(found.lines, s.script.size())));
      f.crash = found.violation.id == "crash" ? s.crash : "";
      r.findings.push_back(std::move(f));
    }
    save = s.endSave;
    // A launch that quit after 0.2 s still costs a full second, so the time left shrinks on every
    // pass.
    left -= std::max(s.time, MIN_LAUNCH_SECONDS);
    if (s.endReason != "quit") break;
  }

  // A known fault keeps one script of its own an invariant (in this process);
  // the others are counted, not kept.
  static std::set<std::string> keptKnown;
  // The set outlives the call, so the first known fault of an invariant keeps its script across
  // all seeds run in this process. Without an output folder each known fault loses its script.
  for (SeedFinding& f : r.findings)
    if (IsKnown(options.known, f.finding.violation) &&
        (options.outDir.empty() || !keptKnown.insert(f.finding.violation.id).second))
      f.script.clear();
  // Shrinking happens in the loop below, so without an output folder it is skipped too, even when
  // asked for.
  if (options.outDir.empty()) return r;
  std::filesystem::create_directories(options.outDir);
  for (SeedFinding& f : r.findings) {
    // An empty script alone is no reason to skip: a new fault that broke before any line was
    // played still gets its file.
    if (f.script.empty() && IsKnown(options.known, f.finding.violation)) continue;
    const std::string base =
        options.outDir + "/seed" + std::to_string(seed) + "-" + Sanitize(f.finding.violation.id);
    f.scriptFile = base + ".swish";
    // Half a second of slack past the failure: one seen at 12.3 s gets a replay of 12.8 s.
    const double seconds = f.finding.violation.time + 0.5;
    std::ofstream(f.scriptFile) << ScriptFileText(f, f.script, seconds, "the whole launch");
    if (!f.setup.startSave.empty()) std::ofstream(SaveFileName(f.scriptFile)) << f.setup.startSave;
    // One shrunk script an invariant is enough, and none for known faults.
    static std::set<std::string> shrunk;
    if (!options.shrink || IsKnown(options.known, f.finding.violation)) continue;
    const std::string id = f.finding.violation.id;
    if (!shrunk.insert(id).second) continue;
    // Answers a whole batch at once: one session per candidate, all from the finding's own launch
    // setup, save included. The answers are matched to candidates by position, so they must stay
    // in request order. A candidate succeeds only if the same invariant breaks again, and the
    // answer is the time it did; nullopt means it did not.
    FailsBatch fails = [&](const std::vector<Candidate>& candidates) {
      std::vector<SessionRequest> requests;
      for (const Candidate& c : candidates) {
        SessionRequest q{f.setup, {}};
        q.setup.seconds = c.seconds;
        for (const std::string& l : c.lines) q.options.script += l + '\n';
        q.options.stopAt = id;
        // Probes follow the invariant being hunted here, not the probes option of the run.
        q.options.probes = id == "screen.way-out";
        requests.push_back(std::move(q));
      }
      std::vector<std::optional<double>> out;
      for (const SessionResult& s : RunSessions(requests, options.shrinkJobs)) {
        const Finding* again = s.Find(id);
        out.push_back(again ? std::optional<double>(again->violation.time) : std::nullopt);
      }
      return out;
    };
    ShrinkResult small =
        Shrink(f.script, seconds, f.finding.violation.time, fails, options.shrinkJobs);
    f.shrunkFile = base + ".min.swish";
    f.shrunkLines = small.lines.size();
    char note[128];
    // The shrunk length is taken to include the same half second of slack, so it is subtracted to
    // print the failure time.
    std::snprintf(note, sizeof note, "shrunk from %zu to %zu lines in %d runs; fails at %.3f s",
                  f.script.size(), small.lines.size(), small.tests, small.seconds - 0.5);
    // The copy names the shrunk file in its replay lines, while the finding itself goes on
    // pointing at the full script.
    SeedFinding shown = f;
    shown.scriptFile = f.shrunkFile;
    std::ofstream(f.shrunkFile) << ScriptFileText(shown, small.lines, small.seconds, note);
    // The save is written a second time because a replay looks for it under the name of the script
    // being played.
    if (!f.setup.startSave.empty()) std::ofstream(SaveFileName(f.shrunkFile)) << f.setup.startSave;
  }
  return r;
}

void PrintFinding(std::ostream& out, const SeedFinding& f, bool known) {
  const Violation& v = f.finding.violation;
  char buf[256];
  // Only the prefix goes through the fixed buffer; the message is streamed after it, so its length
  // is not limited.
  std::snprintf(buf, sizeof buf, "monkey: %s seed=%llu launch=%d frame=%llu time=%.3f %s: ",
                known ? "KNOWN" : "FAIL", static_cast<unsigned long long>(f.seed), f.launch,
                static_cast<unsigned long long>(v.frame), v.time, v.id.c_str());
  out << buf << v.message;
  if (f.finding.repeats > 0) out << " (and " << f.finding.repeats << " more times)";
  out << '\n';
  if (known) {
    if (!f.scriptFile.empty())
      out << "monkey:   replay: swish_monkey --replay " << f.scriptFile << '\n';
    return;
  }
  if (!f.crash.empty()) out << "monkey:   what the game printed:\n" << f.crash;
  // The comparison keeps the unsigned subtraction from wrapping: 120 lines start at 70, 30 lines
  // start at 0.
  const size_t from = f.script.size() > LAST_ACTIONS ? f.script.size() - LAST_ACTIONS : 0;
  out << "monkey:   the last " << f.script.size() - from << " of " << f.script.size()
      << " script lines before it:\n";
  for (size_t i = from; i < f.script.size(); ++i) out << "    " << f.script[i] << '\n';
  if (!f.scriptFile.empty()) {
    LaunchSpec setup = f.setup;
    setup.seconds = v.time + 0.5;
    out << "monkey:   replays with: " << setup.CommandLine("DATA_DIR", f.scriptFile) << '\n';
    out << "monkey:   or: swish_monkey --replay " << f.scriptFile << '\n';
  }
  if (!f.shrunkFile.empty())
    out << "monkey:   shrunk to " << f.shrunkLines << " lines: " << f.shrunkFile << '\n';
}

// Position carries meaning: FS and FL lines belong to the F line before them, and F lines to the
// last SEED line. The reader checks exact field counts (5, 12, 9 and 2), so a field added here
// must be added there as well.
void WriteSeedResult(std::ostream& out, const SeedResult& r) {
  out << JoinFields({"SEED", std::to_string(r.seed), std::to_string(r.seconds),
                     std::to_string(r.launches), std::to_string(r.actions)})
      << '\n';
  for (const SeedFinding& f : r.findings) {
    const Violation& v = f.finding.violation;
    std::string host;
    for (const std::string& h : f.setup.hostSettings) host += (host.empty() ? "" : " ") + h;
    out << JoinFields({"F", std::to_string(f.launch), v.id, std::to_string(v.time),
                       std::to_string(v.frame), std::to_string(f.finding.lines),
                       std::to_string(f.finding.repeats), v.message, f.crash, f.scriptFile,
                       f.shrunkFile, std::to_string(f.shrunkLines)})
        << '\n';
    char dt[32];
    // Nine significant digits bring a float back exactly; to_string's six decimals would turn
    // 0.0166666675 into 0.016667.
    std::snprintf(dt, sizeof dt, "%.9g", static_cast<double>(f.setup.dt));
    out << JoinFields({"FS", std::to_string(f.setup.gameSeed), std::to_string(f.setup.width),
                       std::to_string(f.setup.height), f.setup.lang,
                       std::to_string(f.setup.seconds), dt, host, f.setup.startSave})
        << '\n';
    for (const std::string& l : f.script) out << JoinFields({"FL", l}) << '\n';
  }
  r.coverage.Write(out);
  out << "END\n";
}

std::vector<SeedResult> ReadSeedResults(std::istream& in) {
  std::vector<SeedResult> all;
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = SplitFields(line);
    if (f[0] == "SEED" && f.size() == 5) {
      all.emplace_back();
      all.back().seed = std::stoull(f[1]);
      all.back().seconds = std::stod(f[2]);
      all.back().launches = std::stoi(f[3]);
      all.back().actions = std::stoull(f[4]);
    } else if (all.empty() || f[0] == "END") {
      // Skips whatever comes before the first SEED line, as there is no result yet to attach it
      // to, and the END marks.
      continue;
    } else if (f[0] == "F" && f.size() == 12) {
      SeedFinding s;
      s.seed = all.back().seed;
      s.launch = std::stoi(f[1]);
      // Violation takes its message second, but the F line carries it as field 7, after the
      // numbers.
      s.finding.violation = {f[2], f[7], std::stod(f[3]), std::stoull(f[4])};
      s.finding.lines = std::stoull(f[5]);
      s.finding.repeats = std::stoi(f[6]);
      s.crash = f[8];
      s.scriptFile = f[9];
      s.shrunkFile = f[10];
      s.shrunkLines = std::stoull(f[11]);
      all.back().findings.push_back(std::move(s));
    } else if (f[0] == "FS" && f.size() == 9 && !all.back().findings.empty()) {
      LaunchSpec& setup = all.back().findings.back().setup;
      setup.gameSeed = std::stoull(f[1]);
      setup.width = std::stoi(f[2]);
      setup.height = std::stoi(f[3]);
      setup.lang = f[4];
      setup.seconds = std::stod(f[5]);
      setup.dt = std::stof(f[6]);
      std::istringstream host(f[7]);
      for (std::string h; host >> h;) setup.hostSettings.push_back(h);
      setup.startSave = f[8];
    } else if (f[0] == "FL" && f.size() == 2 && !all.back().findings.empty()) {
      all.back().findings.back().script.push_back(f[1]);
    } else {
      // Any line not matched above, including a tagged one with the wrong number of fields, is
      // offered to the coverage reader.
      all.back().coverage.ReadLine(line);
    }
  }
  return all;
}

}  // namespace swish::monkey
