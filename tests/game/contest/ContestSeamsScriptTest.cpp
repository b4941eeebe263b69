// Whole contests played by the real binary where a skip, a pause or a replay
// meets a timed sequence of the turn: a station change still pending, a glide
// between stations, the finish or the hand-over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScriptTrace.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

using Trace = std::vector<TraceLine>;

// A swipe that scores from every station, every 0.6 s from `from` to `to`.
std::string Spam(double from, double to) {
  std::ostringstream out;
  for (int k = 0; from + 0.6 * k <= to + 1e-6; ++k) {
    const double t = from + 0.6 * k;
    out << t << " press 240 150\n" << t + 0.05 << " release 240 450\n";
  }
  return out.str();
}

// scripts/contest.swish played on past its round two, without going home.
std::string WholeContestWithoutExit() {
  std::ifstream in(SWISH_SOURCE_DIR "/scripts/contest.swish");
  std::string text;
  for (std::string line; std::getline(in, line);)
    if (line.find("click ExitBtn") == std::string::npos) text += line + "\n";
  return text;
}

const std::string TWO_PLAYERS = "1.0 click ThreePointBtn\n2.0 click PlayToPlayBtn\n";

// The index of the first line at or after `from` of this kind holding `part`,
// or the trace's size.
size_t IndexOf(const Trace& lines, size_t from, const std::string& kind,
               const std::string& part = "") {
  size_t at = from;
  return NextLine(lines, at, kind, part) ? at - 1 : lines.size();
}

// Seconds from the last throw before line `index`, which must be a rack's
// fifth, to that line; the station change follows that throw by 3.5 s.
double SinceTheRacksLastThrow(const Trace& lines, size_t index) {
  for (size_t i = index; i-- > 0;)
    if (lines[i].kind == "throw")
      return lines[i].fields.find("index=5") != std::string::npos
                 ? lines[index].time - lines[i].time
                 : -1;
  return -1;
}

// When the computers throw depends on the seed's draws, so the skip's moment
// is read from a first play of the same contest: 1.5 s after the last rack's
// fifth throw, with its station change still pending.
std::string SkipDuringTheLastStationChange() {
  ScriptOptions options;
  options.scene = "Scene2";
  options.deviceId = "seams";
  options.args = {"--seed", "1", "--seconds", "146"};
  const Trace lines = ParseTrace(
      RunSwishScriptText(SWISH_BINARY_DIR "/swish", WholeContestWithoutExit(), options).out);
  double lastThrow = 0;
  for (const TraceLine& l : lines)
    if (l.kind == "throw" && l.fields.find("station=5 index=5") != std::string::npos)
      lastThrow = l.time;
  std::ostringstream line;
  line << lastThrow + 1.5 << " click Skip\n";
  return line.str();
}

struct SeamCase {
  const char* name;
  const char* scene;
  const char* options;
  std::function<std::string()> script;
  std::function<void(const Trace&)> check;
};
void PrintTo(const SeamCase& c, std::ostream* os) {
  *os << c.name;
}

// The player skips the second computer's turn while its last station change
// is still pending: the contest ends once, with one trophy.
void SkipsOnce(const Trace& lines) {
  const size_t skip = IndexOf(lines, 0, "click", "button=Skip");
  ASSERT_LT(skip, lines.size());
  const double since = SinceTheRacksLastThrow(lines, skip);
  ASSERT_TRUE(since > 0.5 && since < 3.5) << since << " s: no station change pending at the skip";
  EXPECT_EQ(CountLines(lines, 0, lines.size(), "result", "round=2"), 1);
  EXPECT_EQ(CountLines(lines, skip, lines.size(), "state", "mode=GameOver"), 1);
  EXPECT_EQ(CountLines(lines, 0, lines.size(), "sound", "clip=win_fanfare"), 1);
  EXPECT_EQ(CountLines(lines, skip, lines.size(), "station"), 0);
}

// Replay from the pause menu while player 2's camera glides to station 2:
// the glide of the replayed turn does not arrive afterwards, and the new
// turn throws from station 1.
void ReplaysFromStationOne(const Trace& lines) {
  const size_t replay = IndexOf(lines, 0, "click", "button=Replay");
  ASSERT_LT(replay, lines.size());
  const double since = SinceTheRacksLastThrow(lines, replay);
  ASSERT_TRUE(since > 3.5 && since < 4.2) << since << " s: no glide running at the replay";
  const size_t turn = IndexOf(lines, replay, "turn", "shooter=2");
  ASSERT_LT(turn, lines.size());
  const size_t play = IndexOf(lines, turn, "state", "mode=Play");
  ASSERT_LT(play, lines.size());
  EXPECT_EQ(CountLines(lines, turn, play, "station"), 0);
  size_t at = play;
  const TraceLine* first = NextLine(lines, at, "throw");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->fields.find("station=1 index=1"), std::string::npos) << first->fields;
}

// A resume whose closing ends inside the finish or the hand-over: play is
// not set running again before `after`, the line that follows the sequence,
// and the clock does not end the turn a second time.
void ResumeStaysOut(const Trace& lines, const std::string& after) {
  const size_t resume = IndexOf(lines, 0, "click", "button=Resume");
  const size_t end = IndexOf(lines, resume, "state", "mode=None");
  ASSERT_LT(end, lines.size());
  ASSERT_LT(lines[end].time - lines[resume].time, 0.5) << "the sequence began during the closing";
  const size_t next = IndexOf(lines, end, after);
  EXPECT_EQ(CountLines(lines, end, next, "state", "mode=Play"), 0);
  EXPECT_EQ(CountLines(lines, 0, lines.size(), "timeout"), 0);
}

const SeamCase SEAMS[] = {
    {"SkipWithTheLastStationChangePending", "Scene2", "--seed 1 --seconds 146",
     [] { return WholeContestWithoutExit() + SkipDuringTheLastStationChange(); }, SkipsOnce},
    {"ReplayDuringAStationGlide", "HomePage", "--seed 3 --seconds 56",
     [] {
       return TWO_PLAYERS + Spam(4.5, 47.5) + "50.8 click Pause\n50.95 click Replay\n" +
              Spam(53.6, 55);
     },
     ReplaysFromStationOne},
    {"ResumeJustBeforeTheFinish", "Scene2", "--seed 1 --seconds 66",
     [] { return Spam(26.15, 57.5) + "59.9 click Pause\n60.45 click Resume\n"; },
     [](const Trace& lines) {
       ResumeStaysOut(lines, "end");
       EXPECT_EQ(CountLines(lines, 0, lines.size(), "result"), 1);
     }},
    {"ResumeJustBeforeTheHandOver", "HomePage", "--seed 3 --seconds 46",
     [] { return TWO_PLAYERS + Spam(4.5, 36) + "38.5 click Pause\n38.85 click Resume\n"; },
     [](const Trace& lines) {
       ResumeStaysOut(lines, "turn");
       EXPECT_EQ(CountLines(lines, 0, lines.size(), "turn", "shooter=2"), 1);
     }},
};

class ContestSeams : public ::testing::TestWithParam<SeamCase> {};

TEST_P(ContestSeams, PlaysThroughTheRealBinary) {
  const SeamCase& c = GetParam();
  const std::string binary = SWISH_BINARY_DIR "/swish";
  ASSERT_EQ(::access(binary.c_str(), X_OK), 0) << "build the swish target first";
  const std::filesystem::path folder = MakeTestFolder("seams");
  const std::string script = (folder / "seam.swish").string();
  std::ofstream(script) << c.script();
  const ScriptRun run = RunSwishScript(binary, c.scene, script, "seams", c.options);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(run.Succeeded()) << run.out.substr(0, 2000);
  const Trace lines = ParseTrace(run.out);
  EXPECT_EQ(CountLines(lines, 0, lines.size(), "log", "level=error"), 0);
  c.check(lines);
}

INSTANTIATE_TEST_SUITE_P(Contest, ContestSeams, ::testing::ValuesIn(SEAMS),
                         [](const auto& info) { return std::string(info.param.name); });

// A computer throws again only once more than its wait of 1 or 2 s has gone
// by: a wait of exactly whole seconds of frames is not yet over. Late in a
// contest the summed frame times round either way, and once let a throw go
// on the exact frame (seeds 1, 7 and 8 did).
TEST(ComputerThrows, ComeMoreThanTheirWaitApart) {
  for (const char* seed : {"1", "7", "8"}) {
    SCOPED_TRACE(seed);
    ScriptOptions options;
    options.scene = "Scene2";
    options.deviceId = "waits";
    options.args = {"--seed", seed, "--seconds", "205"};
    const Trace lines = ParseTrace(
        RunSwishScriptText(SWISH_BINARY_DIR "/swish", WholeContestWithoutExit(), options).out);
    int gaps = 0;
    bool computer = false;
    const TraceLine* last = nullptr;
    for (const TraceLine& l : lines) {
      if (l.kind == "turn") {
        computer = l.fields.find("shooter=1 ") == std::string::npos;
        last = nullptr;
      } else if (l.kind == "station") {
        last = nullptr;
      } else if (l.kind == "throw" && computer) {
        if (last) {
          const double gap = l.time - last->time;
          EXPECT_GT(gap, 1.0005) << l.time;
          EXPECT_GT(std::abs(gap - 2), 0.0005) << l.time;
          ++gaps;
        }
        last = &l;
      }
    }
    EXPECT_GT(gaps, 30);
  }
}

}  // namespace
}  // namespace swish::testing
