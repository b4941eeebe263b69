// scripts/arcade-game.swish played by the real binary, headless: its trace
// shows a whole arcade game from the opening to the way home.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/ScriptTrace.h"

namespace swish::testing {
namespace {

// Every search below shares the cursor `at`, which moves past each match, so the test checks the
// order of the events as well as their presence. A line that came too early is not found again.
TEST(ArcadeScript, PlaysAWholeGameThroughTheRealBinary) {
  const std::string binary = SWISH_BINARY_DIR "/swish";
  ASSERT_EQ(::access(binary.c_str(), X_OK), 0) << "build the swish target first";
  const ScriptRun run = RunSwishScript(
      binary, "Scene1", SWISH_SOURCE_DIR "/scripts/arcade-game.swish", "arcade-script");
  ASSERT_TRUE(run.Succeeded()) << run.out.substr(0, 2000);
  const std::vector<TraceLine> lines = ParseTrace(run.out);

  size_t at = 0;
  const TraceLine* play = NextLine(lines, at, "state", "mode=Play");
  ASSERT_NE(play, nullptr);
  EXPECT_NEAR(play->time, 1.917, 0.02);  // the opening lasts 1.9 s
  // Goals are counted over the whole trace without touching `at`. The total is compared further
  // down with the one the game reports at its end.
  int goals = 0;
  for (const TraceLine& l : lines)
    goals += l.kind == "goal" && l.fields.find("mode=arcade") != std::string::npos;
  EXPECT_GE(goals, 20) << "every scripted flick should score on the still hoop";
  ASSERT_NE(NextLine(lines, at, "click", "button=ToulanjiPause"), nullptr);
  const TraceLine* pause = NextLine(lines, at, "state", "mode=Pause");
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(NextLine(lines, at, "click", "button=Resume"), nullptr);
  const TraceLine* resume = NextLine(lines, at, "state", "mode=Play");
  ASSERT_NE(resume, nullptr);
  // The length of the pause is measured from the trace and reused below. With play at about 1.917
  // s and a pause of 2.5 s, level 1 must time out near 1.917 + 60 + 2.5 = 64.417 s.
  const double paused = resume->time - pause->time;
  EXPECT_NEAR(paused, 2.5, 0.02);
  // Level 1's 60 s of play end after the opening and the pause.
  const TraceLine* timeout1 = NextLine(lines, at, "timeout", "level=1");
  ASSERT_NE(timeout1, nullptr);
  EXPECT_NEAR(timeout1->time, play->time + 60 + paused, 0.05);
  ASSERT_NE(NextLine(lines, at, "level", "level=2 target=190 seconds=45 reason=levelup"), nullptr);
  const TraceLine* timeout2 = NextLine(lines, at, "timeout", "level=2");
  ASSERT_NE(timeout2, nullptr);
  ASSERT_NE(NextLine(lines, at, "state", "mode=GameOver"), nullptr);
  // The save is written before the game-over line appears, so the order of these two searches
  // matters.
  ASSERT_NE(NextLine(lines, at, "flush", "written=true"), nullptr);
  const TraceLine* over = NextLine(lines, at, "gameover", "mode=arcade level=2");
  ASSERT_NE(over, nullptr);
  EXPECT_NE(over->fields.find("goals=" + std::to_string(goals)), std::string::npos) << over->fields;
  ASSERT_NE(NextLine(lines, at, "click", "button=Exit"), nullptr);
  ASSERT_NE(NextLine(lines, at, "scene", "name=HomePage"), nullptr);
  // The run must reach its time limit on the home page, which shows that leaving the arcade did
  // not cut it short.
  ASSERT_NE(NextLine(lines, at, "end", "reason=time"), nullptr);
}

}  // namespace
}  // namespace swish::testing
