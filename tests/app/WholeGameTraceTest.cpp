// The two whole-game scripts are the game's reference plays: their traces are
// pinned byte for byte (the data folder's path aside), and the game must be
// deterministic, the same trace from a second run in one process and from two
// runner processes. A change that moves a pinned line must say why;
// SWISH_UPDATE_GOLDEN=1 rewrites the pinned traces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "support/ScriptTrace.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

namespace fs = std::filesystem;

struct WholeGame {
  const char* name;  // scripts/NAME.swish, tests/app/golden/NAME.trace
  const char* scene;
};

void PrintTo(const WholeGame& game, std::ostream* os) {
  *os << game.name;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
}

// The run's data folder reads "DATA" and the script's path is relative to the
// checkout, so traces of runs in different folders compare.
std::string WithoutDataFolder(std::string trace, const std::string& folder) {
  ReplaceAll(trace, folder, "DATA");
  ReplaceAll(trace, std::string(SWISH_SOURCE_DIR) + "/", "");
  return trace;
}

fs::path ScriptOf(const WholeGame& game) {
  return fs::path(SWISH_SOURCE_DIR) / "scripts" / (std::string(game.name) + ".swish");
}

std::string RunInProcess(const WholeGame& game, const fs::path& dataDir,
                         const fs::path& script = {}, int width = 480, int height = 800) {
  AppOptions o;
  o.headless = true;
  o.scene = game.scene;
  o.scriptPath = script.empty() ? ScriptOf(game).string() : script.string();
  o.width = width;
  o.height = height;
  o.dataDir = dataDir.string();
  o.deviceId = "dev-1";
  std::ostringstream out, err;
  HeadlessRunner runner(o, out, err);
  EXPECT_EQ(runner.Run(), 0) << err.str();
  return WithoutDataFolder(out.str(), dataDir.string());
}

std::string RunAsProcess(const WholeGame& game, const fs::path& dataDir) {
  const std::string binary = std::string(SWISH_BINARY_DIR) + "/swish";
  const std::string cmd = binary + " --headless --scene " + game.scene + " --script " +
                          ScriptOf(game).string() + " --data-dir " + dataDir.string() +
                          " --device-id dev-1 2>/dev/null";
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[8192];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    EXPECT_EQ(::pclose(p), 0) << cmd;
  }
  return WithoutDataFolder(out, dataDir.string());
}

// Names the first line where `got` leaves `want`, instead of printing both traces.
void ExpectSameTrace(const std::string& got, const std::string& want, const char* what) {
  std::istringstream w(want), g(got);
  std::string wl, gl;
  for (int line = 1;; ++line) {
    const bool moreW = static_cast<bool>(std::getline(w, wl));
    const bool moreG = static_cast<bool>(std::getline(g, gl));
    if (!moreW && !moreG) return;
    if (moreW != moreG || wl != gl) {
      ADD_FAILURE() << what << " differs at line " << line << ":\n  got:  " << gl
                    << "\n  want: " << wl;
      return;
    }
  }
}

class WholeGameTrace : public ::testing::TestWithParam<WholeGame> {
 protected:
  void TearDown() override { fs::remove_all(folder); }
  const fs::path folder = MakeTestFolder("whole_game");
};

TEST_P(WholeGameTrace, MatchesThePinnedTrace) {
  const WholeGame& game = GetParam();
  const std::string trace = RunInProcess(game, folder / "data");
  const fs::path golden =
      fs::path(SWISH_SOURCE_DIR) / "tests/app/golden" / (std::string(game.name) + ".trace");
  if (std::getenv("SWISH_UPDATE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary) << trace;
    GTEST_SKIP() << "rewrote " << golden;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden;
  ExpectSameTrace(trace, ReadFile(golden), "the trace");
}

TEST_P(WholeGameTrace, IsTheSameInOneProcessAndAcrossProcesses) {
  const WholeGame& game = GetParam();
  const std::string first = RunInProcess(game, folder / "a");
  ExpectSameTrace(RunInProcess(game, folder / "b"), first, "a second run in this process");
  const std::string process = RunAsProcess(game, folder / "c");
  ExpectSameTrace(process, first, "a runner process");
  ExpectSameTrace(RunAsProcess(game, folder / "d"), process, "a second runner process");
}

// The script with every pointer position multiplied by (kx, ky): the same
// gestures made on a screen of another size.
std::string ScaledScript(const std::string& script, float kx, float ky) {
  std::istringstream in(script);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string time, verb;
    words >> time >> verb;
    const int points =
        verb == "swipe" ? 2 : (verb == "press" || verb == "move" || verb == "release");
    if (points == 0) {
      out << line << '\n';
      continue;
    }
    out << time << ' ' << verb;
    for (int i = 0; i < points; ++i) {
      float x = 0, y = 0;
      words >> x >> y;
      out << ' ' << x * kx << ' ' << y * ky;
    }
    std::string rest;
    while (words >> rest) out << ' ' << rest;
    out << '\n';
  }
  return out.str();
}

// The lines that say what was scored, without their times.
std::vector<std::string> ScoringLines(const std::string& trace) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const size_t kind = line.find(' ') + 1;
    if (line.compare(kind, 5, "goal ") == 0 || line.compare(kind, 7, "result ") == 0)
      lines.push_back(line.substr(kind));
  }
  return lines;
}

TEST_P(WholeGameTrace, TheSameGesturesOnABigPhoneScoreTheSame) {
  const WholeGame& game = GetParam();
  const fs::path script = folder / "big.swish";
  std::ofstream(script, std::ios::binary) << ScaledScript(ReadFile(ScriptOf(game)), 2.25f, 2.4f);
  const std::vector<std::string> want = ScoringLines(RunInProcess(game, folder / "small"));
  ASSERT_GT(want.size(), 10u);
  EXPECT_EQ(ScoringLines(RunInProcess(game, folder / "big", script, 1080, 1920)), want);
}

INSTANTIATE_TEST_SUITE_P(Scripts, WholeGameTrace,
                         ::testing::Values(WholeGame{"contest", "Scene2"},
                                           WholeGame{"arcade-game", "Scene1"}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace swish::testing
