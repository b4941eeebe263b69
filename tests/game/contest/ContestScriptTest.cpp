// scripts/contest.swish played by the real binary, headless: its trace shows
// a whole contest against the computer, from round one to the way home.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/ScriptTrace.h"

namespace swish::testing {
namespace {

// The checks walk the trace with one cursor, `at`, which NextLine leaves just past the line it
// found. The order of the calls is therefore part of the test: an event that comes too early in
// the trace is not found. Indexes saved from `at` bound the stretches in which CountLines counts.
TEST(ContestScript, PlaysAWholeContestThroughTheRealBinary) {
  const std::string binary = SWISH_BINARY_DIR "/swish";
  ASSERT_EQ(::access(binary.c_str(), X_OK), 0) << "build the swish target first";
  const ScriptRun run =
      RunSwishScript(binary, "Scene2", SWISH_SOURCE_DIR "/scripts/contest.swish", "contest-script");
  ASSERT_TRUE(run.Succeeded()) << run.out.substr(0, 2000);
  const std::vector<TraceLine> lines = ParseTrace(run.out);
  // This covers the whole trace, so an error logged at any point of the run fails the test.
  EXPECT_EQ(CountLines(lines, 0, lines.size(), "log", "level=error"), 0);

  // Round one: the ready/go banners, 25 balls from five stations, a pause.
  size_t at = 0;
  ASSERT_NE(NextLine(lines, at, "turn", "round=1 shooter=1 name=Player seconds=60"), nullptr);
  const TraceLine* play = NextLine(lines, at, "state", "mode=Play");
  ASSERT_NE(play, nullptr);
  EXPECT_NEAR(play->time, 1.917, 0.02);
  // Counting for round one starts here, just past the line that set play running.
  const size_t roundOne = at;
  ASSERT_NE(NextLine(lines, at, "click", "button=Pause"), nullptr);
  const TraceLine* pause = NextLine(lines, at, "state", "mode=Pause");
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(NextLine(lines, at, "click", "button=Resume"), nullptr);
  const TraceLine* resume = NextLine(lines, at, "state", "mode=Play");
  ASSERT_NE(resume, nullptr);
  // Play resumes 2.5 s after the pause, not at the click on Resume.
  EXPECT_NEAR(resume->time - pause->time, 2.5, 0.02);
  const TraceLine* finish = NextLine(lines, at, "state", "mode=None");
  ASSERT_NE(finish, nullptr);
  // Trace time runs on through the pause, so its 2.5 s are taken off before comparing with the
  // turn's 60 s.
  EXPECT_LT(finish->time - play->time - 2.5, 60) << "all racks shot in time";
  const TraceLine* over = NextLine(lines, at, "state", "mode=GameOver");
  ASSERT_NE(over, nullptr);
  EXPECT_NEAR(over->time - finish->time, 2.8, 0.02);  // the finish banner
  EXPECT_EQ(CountLines(lines, roundOne, at, "throw", "mode=contest"), 25);
  EXPECT_EQ(CountLines(lines, roundOne, at, "goal", "mode=contest"), 25);
  // Five of the 25 goals bring two points and the other twenty one each: 5 * 2 + 20 = 30, the
  // total expected in the result table below.
  EXPECT_EQ(CountLines(lines, roundOne, at, "goal", "points=2"), 5);
  for (int s = 2; s <= 5; ++s)
    EXPECT_EQ(CountLines(lines, roundOne, at, "station", "station=" + std::to_string(s)), 1) << s;
  EXPECT_EQ(CountLines(lines, roundOne, at, "timeout"), 0);
  // The save has to be written before the result line appears, since the cursor only moves
  // forward.
  ASSERT_NE(NextLine(lines, at, "flush", "written=true"), nullptr);
  const TraceLine* first = NextLine(lines, at, "result", "round=1 rank=1 advance=true");
  ASSERT_NE(first, nullptr);
  // The opening quote pins the player to the first place in the table, and the comma rules out a
  // longer number such as 300.
  EXPECT_NE(first->fields.find("table=\"Player:30,"), std::string::npos) << first->fields;

  // Round two: the player's turn, then the two best computers.
  ASSERT_NE(NextLine(lines, at, "click", "button=NextBtn"), nullptr);
  ASSERT_NE(NextLine(lines, at, "turn", "round=2 shooter=1 name=Player"), nullptr);
  const size_t playerTurn = at;
  // The second shooter's plan is traced before that shooter's turn line, so the goals counted up
  // to here are all the player's.
  ASSERT_NE(NextLine(lines, at, "plan", "shooter=2 last=30"), nullptr);
  EXPECT_EQ(CountLines(lines, playerTurn, at, "goal", "mode=contest"), 25);
  const TraceLine* c1 = NextLine(lines, at, "turn", "round=2 shooter=2");
  ASSERT_NE(c1, nullptr);
  const size_t computerOne = at;
  ASSERT_NE(NextLine(lines, at, "plan", "shooter=3"), nullptr);
  ASSERT_NE(NextLine(lines, at, "turn", "round=2 shooter=3"), nullptr);
  const size_t computerTwo = at;
  const TraceLine* second = NextLine(lines, at, "result", "round=2 rank=1");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->fields.find("trophy=true"), std::string::npos) << second->fields;
  // The computers throw by themselves, one throw at a time.
  EXPECT_GT(CountLines(lines, computerOne, computerTwo, "throw", "mode=contest"), 15);
  // `at` now stands just past the round's result, which closes the last computer's stretch. Lower
  // bounds are enough, as the number of throws is not fixed.
  EXPECT_GT(CountLines(lines, computerTwo, at, "throw", "mode=contest"), 15);
  EXPECT_GT(CountLines(lines, computerOne, computerTwo, "goal", "mode=contest"), 10);

  ASSERT_NE(NextLine(lines, at, "click", "button=ExitBtn"), nullptr);
  ASSERT_NE(NextLine(lines, at, "scene", "name=HomePage"), nullptr);
  // The run has to last until its time is up, after the home page has loaded.
  ASSERT_NE(NextLine(lines, at, "end", "reason=time"), nullptr);
}

}  // namespace
}  // namespace swish::testing
