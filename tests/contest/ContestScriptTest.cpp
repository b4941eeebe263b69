// scripts/contest.swish played by the real binary, headless: its trace shows
// a whole contest against the computer, from round one to the way home.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace swish::testing {
namespace {

// One line of the trace. The text "12.5 goal points=2" gives time 12.5, kind "goal" and fields "
// points=2", with the leading space kept.
struct Line {
  double time;
  std::string kind;
  std::string fields;
};

std::vector<Line> Parse(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  for (std::string raw; std::getline(in, raw);) {
    std::istringstream words(raw);
    Line l;
    // Skips blank lines and any line that does not begin with a number and a word, so other output
    // does not disturb the parse.
    if (!(words >> l.time >> l.kind)) continue;
    std::getline(words, l.fields);
    lines.push_back(l);
  }
  return lines;
}

// The first line at or after `from` of this kind whose fields hold `part`.
const Line* Next(const std::vector<Line>& lines, size_t& from, const std::string& kind,
                 const std::string& part = "") {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].kind == kind && lines[i].fields.find(part) != std::string::npos) {
      // Moves past the match, so a chain of calls also proves the order of events. A failed search
      // leaves the position where it was. The pointer returned goes into the vector, which must
      // not change while it is in use.
      from = i + 1;
      return &lines[i];
    }
  return nullptr;
}

// Counts over the half-open range from `from` to `to`. The match is by substring, so "points=2"
// would also match "points=25", and an empty part matches every line of the kind.
int Count(const std::vector<Line>& lines, size_t from, size_t to, const std::string& kind,
          const std::string& part = "") {
  int n = 0;
  for (size_t i = from; i < to && i < lines.size(); ++i)
    n += lines[i].kind == kind && lines[i].fields.find(part) != std::string::npos;
  return n;
}

TEST(ContestScript, PlaysAWholeContestThroughTheRealBinary) {
  const std::string binary = SWISH_BINARY_DIR "/swish";
  ASSERT_EQ(::access(binary.c_str(), X_OK), 0) << "build the swish target first";
  // The process id keeps tests running at the same time out of each other's data. Anything left
  // under the same id is removed first, so the contest starts with an empty directory.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("swish_contest_script_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string cmd = binary +
                          " --headless --scene Scene2 --script " SWISH_SOURCE_DIR
                          "/scripts/contest.swish --data-dir " +
                          (dir / "data").string() + " --device-id contest-script 2>/dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[8192];
  // Reads until the program closes its output, and only then waits for it in pclose. Without
  // draining the pipe, a long trace could fill it and block the program.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = ::pclose(p);
  // Comes before the exit check, so a failed run leaves no directory behind either.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.substr(0, 2000);
  const std::vector<Line> lines = Parse(out);
  EXPECT_EQ(Count(lines, 0, lines.size(), "log", "level=error"), 0);

  // Round one: the ready/go banners, 25 balls from five stations, a pause.
  size_t at = 0;
  ASSERT_NE(Next(lines, at, "turn", "round=1 shooter=1 name=Player seconds=60"), nullptr);
  const Line* play = Next(lines, at, "state", "mode=Play");
  ASSERT_NE(play, nullptr);
  EXPECT_NEAR(play->time, 1.917, 0.02);
  // Marks the trace just after play begins. The counts for round one run from here to wherever
  // `at` has moved by then.
  const size_t roundOne = at;
  ASSERT_NE(Next(lines, at, "click", "button=Pause"), nullptr);
  const Line* pause = Next(lines, at, "state", "mode=Pause");
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(Next(lines, at, "click", "button=Resume"), nullptr);
  const Line* resume = Next(lines, at, "state", "mode=Play");
  ASSERT_NE(resume, nullptr);
  // The trace's clock runs on through the pause, so the pause shows up as a gap of 2.5 s. The
  // check on the finish takes the same 2.5 s off before comparing with the 60 s limit.
  EXPECT_NEAR(resume->time - pause->time, 2.5, 0.02);
  const Line* finish = Next(lines, at, "state", "mode=None");
  ASSERT_NE(finish, nullptr);
  EXPECT_LT(finish->time - play->time - 2.5, 60) << "all racks shot in time";
  const Line* over = Next(lines, at, "state", "mode=GameOver");
  ASSERT_NE(over, nullptr);
  EXPECT_NEAR(over->time - finish->time, 2.8, 0.02);  // the finish banner
  EXPECT_EQ(Count(lines, roundOne, at, "throw", "mode=contest"), 25);
  EXPECT_EQ(Count(lines, roundOne, at, "goal", "mode=contest"), 25);
  // Five goals at two points and the other twenty at one make 5 * 2 + 20 = 30, the score expected
  // for Player in the result table below.
  EXPECT_EQ(Count(lines, roundOne, at, "goal", "points=2"), 5);
  for (int s = 2; s <= 5; ++s)
    EXPECT_EQ(Count(lines, roundOne, at, "station", "station=" + std::to_string(s)), 1) << s;
  EXPECT_EQ(Count(lines, roundOne, at, "timeout"), 0);
  ASSERT_NE(Next(lines, at, "flush", "written=true"), nullptr);
  const Line* first = Next(lines, at, "result", "round=1 rank=1 advance=true");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->fields.find("table=\"Player:30,"), std::string::npos) << first->fields;

  // Round two: the player's turn, then the two best computers.
  ASSERT_NE(Next(lines, at, "click", "button=NextBtn"), nullptr);
  ASSERT_NE(Next(lines, at, "turn", "round=2 shooter=1 name=Player"), nullptr);
  const size_t playerTurn = at;
  // The plan for shooter 2 carries the player's 30 as `last`. It also ends the player's range, so
  // the next count cannot include a computer's goals.
  ASSERT_NE(Next(lines, at, "plan", "shooter=2 last=30"), nullptr);
  EXPECT_EQ(Count(lines, playerTurn, at, "goal", "mode=contest"), 25);
  const Line* c1 = Next(lines, at, "turn", "round=2 shooter=2");
  ASSERT_NE(c1, nullptr);
  const size_t computerOne = at;
  ASSERT_NE(Next(lines, at, "plan", "shooter=3"), nullptr);
  ASSERT_NE(Next(lines, at, "turn", "round=2 shooter=3"), nullptr);
  const size_t computerTwo = at;
  const Line* second = Next(lines, at, "result", "round=2 rank=1");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->fields.find("trophy=true"), std::string::npos) << second->fields;
  // The computers throw by themselves, one throw at a time.
  EXPECT_GT(Count(lines, computerOne, computerTwo, "throw", "mode=contest"), 15);
  EXPECT_GT(Count(lines, computerTwo, at, "throw", "mode=contest"), 15);
  // Lower than the bound on throws, as the computers may miss.
  EXPECT_GT(Count(lines, computerOne, computerTwo, "goal", "mode=contest"), 10);

  ASSERT_NE(Next(lines, at, "click", "button=ExitBtn"), nullptr);
  ASSERT_NE(Next(lines, at, "scene", "name=HomePage"), nullptr);
  ASSERT_NE(Next(lines, at, "end", "reason=time"), nullptr);
}

}  // namespace
}  // namespace swish::testing
