// scripts/arcade-game.swish played by the real binary, headless: its trace
// shows a whole arcade game from the opening to the way home.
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

// One trace line: its time in seconds, its kind, and the rest of the line unparsed, leading blank
// included, to be searched by substring.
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
    // A line that does not start with a number and a word, a blank one for instance, is passed
    // over and does not fail the parse.
    if (!(words >> l.time >> l.kind)) continue;
    std::getline(words, l.fields);
    lines.push_back(l);
  }
  return lines;
}

// The first line at or after `from` of this kind whose fields hold `part`.
const Line* Next(const std::vector<Line>& lines, size_t& from, const std::string& kind,
                 const std::string& part = "") {
  // A match moves `from` just past it, while a miss leaves it alone. The pointer returned points
  // into `lines`, so the vector must outlive it and not grow.
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].kind == kind && lines[i].fields.find(part) != std::string::npos) {
      from = i + 1;
      return &lines[i];
    }
  return nullptr;
}

TEST(ArcadeScript, PlaysAWholeGameThroughTheRealBinary) {
  const std::string binary = SWISH_BINARY_DIR "/swish";
  ASSERT_EQ(::access(binary.c_str(), X_OK), 0) << "build the swish target first";
  // The process id keeps test processes running at the same time out of each other's folders.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("swish_arcade_script_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string cmd = binary +
                          " --headless --scene Scene1 --script " SWISH_SOURCE_DIR
                          "/scripts/arcade-game.swish --data-dir " +
                          (dir / "data").string() + " --device-id arcade-script 2>/dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[8192];
  // The pipe is read to its end before pclose closes it; closing early would cut the trace short
  // and could kill the child with SIGPIPE.
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = ::pclose(p);
  std::filesystem::remove_all(dir);
  // pclose gives a wait status, so it has to be unpacked before the exit code can be compared with
  // 0.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.substr(0, 2000);
  const std::vector<Line> lines = Parse(out);

  // The cursor shared by the Next calls below, which makes their order part of the test: each line
  // must come after the one found before it.
  size_t at = 0;
  const Line* play = Next(lines, at, "state", "mode=Play");
  ASSERT_NE(play, nullptr);
  EXPECT_NEAR(play->time, 1.917, 0.02);  // the opening lasts 1.9 s
  int goals = 0;
  // Counts over the whole trace without moving the cursor; the total is compared with the gameover
  // line further down.
  for (const Line& l : lines)
    goals += l.kind == "goal" && l.fields.find("mode=arcade") != std::string::npos;
  EXPECT_GE(goals, 20) << "every scripted flick should score on the still hoop";
  ASSERT_NE(Next(lines, at, "click", "button=ToulanjiPause"), nullptr);
  const Line* pause = Next(lines, at, "state", "mode=Pause");
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(Next(lines, at, "click", "button=Resume"), nullptr);
  const Line* resume = Next(lines, at, "state", "mode=Play");
  ASSERT_NE(resume, nullptr);
  // The pause pushes the end of the level back by its own length: with play at 1.917 and a pause
  // of 2.5, the timeout is due at about 64.417.
  const double paused = resume->time - pause->time;
  EXPECT_NEAR(paused, 2.5, 0.02);
  // Level 1's 60 s of play end after the opening and the pause.
  const Line* timeout1 = Next(lines, at, "timeout", "level=1");
  ASSERT_NE(timeout1, nullptr);
  EXPECT_NEAR(timeout1->time, play->time + 60 + paused, 0.05);
  ASSERT_NE(Next(lines, at, "level", "level=2 target=190 seconds=45 reason=levelup"), nullptr);
  const Line* timeout2 = Next(lines, at, "timeout", "level=2");
  ASSERT_NE(timeout2, nullptr);
  ASSERT_NE(Next(lines, at, "state", "mode=GameOver"), nullptr);
  ASSERT_NE(Next(lines, at, "flush", "written=true"), nullptr);
  const Line* over = Next(lines, at, "gameover", "mode=arcade level=2");
  ASSERT_NE(over, nullptr);
  EXPECT_NE(over->fields.find("goals=" + std::to_string(goals)), std::string::npos) << over->fields;
  ASSERT_NE(Next(lines, at, "click", "button=Exit"), nullptr);
  ASSERT_NE(Next(lines, at, "scene", "name=HomePage"), nullptr);
  ASSERT_NE(Next(lines, at, "end", "reason=time"), nullptr);
}

}  // namespace
}  // namespace swish::testing
