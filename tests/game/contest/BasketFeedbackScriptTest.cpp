// scripts/contest.swish played by the real binary: its trace shows the
// contest's word on every basket (the points pop, the colour ball's own
// sounds, the crowd) and the rack counter ball by ball, station by station,
// through round one, the player's round-two turn and both computers' turns.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/ScriptTrace.h"

namespace swish::testing {
namespace {

class BasketFeedbackScript : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string binary = SWISH_BINARY_DIR "/swish";
    ASSERT_EQ(::access(binary.c_str(), X_OK), 0) << "build the swish target first";
    const ScriptRun run =
        RunSwishScript(binary, "Scene2", SWISH_SOURCE_DIR "/scripts/contest.swish", "feedback");
    ASSERT_TRUE(run.Succeeded()) << run.out.substr(0, 2000);
    lines_ = ParseTrace(run.out);
  }
  static bool IsSound(const TraceLine& l, const std::string& clip) {
    return l.kind == "sound" && FieldOf(l, "clip") == clip;
  }
  static std::vector<TraceLine> lines_;
};

std::vector<TraceLine> BasketFeedbackScript::lines_;

TEST_F(BasketFeedbackScript, EveryBasketPopsItsPointsAndTheColourBallIsHeard) {
  int goals = 0, colourGoals = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const TraceLine& l = lines_[i];
    if (l.kind != "goal" || FieldOf(l, "mode") != "contest") continue;
    ++goals;
    const bool colour = FieldOf(l, "index") == "5";
    colourGoals += colour;
    SCOPED_TRACE(std::to_string(l.time) + " " + l.fields);
    // In the same frame: the pop with the goal's points in its colours, and
    // for the colour ball the crowd's roar.
    size_t at = i;
    const TraceLine* pop = NextLine(lines_, at, "pop", "mode=contest");
    ASSERT_NE(pop, nullptr);
    EXPECT_DOUBLE_EQ(pop->time, l.time);
    EXPECT_EQ(FieldOf(*pop, "text"), "+" + FieldOf(l, "points"));
    EXPECT_EQ(FieldOf(*pop, "sprite"), colour ? "score_plus_2_color" : "score_plus_1");
    EXPECT_EQ(FieldOf(*pop, "motion"), "rise");
    EXPECT_EQ(CountLines(lines_, i, at, "sound", "clip=crowd_roar"), colour ? 1 : 0);
  }
  EXPECT_EQ(goals, 92);
  EXPECT_EQ(colourGoals, 19);

  int roars = 0, throws = 0, colourThrows = 0, colourSwishes = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const TraceLine& l = lines_[i];
    roars += IsSound(l, "crowd_roar");
    colourSwishes += IsSound(l, "color_ball_swish");
    if (IsSound(l, "color_ball_throw")) {
      // The sparkle rides on the colour ball's own throw: the next line.
      ASSERT_LT(i + 1, lines_.size());
      EXPECT_EQ(lines_[i + 1].kind, "throw");
      EXPECT_EQ(FieldOf(lines_[i + 1], "index"), "5");
    }
    if (l.kind == "throw" && FieldOf(l, "mode") == "contest") {
      ++throws;
      if (FieldOf(l, "index") == "5") {
        ++colourThrows;
        EXPECT_TRUE(i > 0 && IsSound(lines_[i - 1], "color_ball_throw")) << l.time;
      }
    }
  }
  EXPECT_EQ(throws, 100);
  EXPECT_EQ(colourThrows, 20);
  EXPECT_EQ(roars, colourGoals);
  EXPECT_EQ(colourSwishes, colourGoals) << "every colour ball that went in swished its own way";
}

TEST_F(BasketFeedbackScript, TheCrowdCheersAFinishInTheTopThree) {
  // Going through to round two, and winning it: each result's frame has the
  // cheer, and no other frame does.
  std::vector<double> cheers, finishes;
  for (const TraceLine& l : lines_) {
    if (IsSound(l, "crowd_cheer")) cheers.push_back(l.time);
    if (l.kind == "result") finishes.push_back(l.time);
  }
  ASSERT_EQ(finishes.size(), 2u);
  EXPECT_EQ(cheers, finishes);
}

TEST_F(BasketFeedbackScript, TheRackCounterCountsEveryBallAndRefillsAtEachStation) {
  int throws = 0, refills = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const TraceLine& l = lines_[i];
    SCOPED_TRACE(std::to_string(l.time) + " " + l.kind + " " + l.fields);
    size_t at = i + 1;
    if (l.kind == "throw" && FieldOf(l, "mode") == "contest") {
      ++throws;
      // The rack shows the throw in the same frame.
      const TraceLine* rack = NextLine(lines_, at, "rack");
      ASSERT_NE(rack, nullptr);
      EXPECT_DOUBLE_EQ(rack->time, l.time);
      EXPECT_EQ(FieldOf(*rack, "station"), FieldOf(l, "station"));
      EXPECT_EQ(FieldOf(*rack, "left"), std::to_string(5 - std::stoi(FieldOf(l, "index"))));
    } else if (l.kind == "station" && FieldOf(l, "station") != "1") {
      // The camera arrives at a station whose rack was refilled when it left
      // the one before.
      ++refills;
      size_t back = i;
      while (back > 0 && lines_[back].kind != "rack") --back;
      EXPECT_EQ(FieldOf(lines_[back], "station"), FieldOf(l, "station"));
      EXPECT_EQ(FieldOf(lines_[back], "left"), "5");
    } else if (l.kind == "turn") {
      const TraceLine* rack = NextLine(lines_, at, "rack");
      ASSERT_NE(rack, nullptr);
      // A new turn starts with a full rack at station 1.
      EXPECT_EQ(FieldOf(*rack, "station"), "1");
      EXPECT_EQ(FieldOf(*rack, "left"), "5");
    }
  }
  EXPECT_EQ(throws, 100);
  EXPECT_EQ(refills, 16);
}

}  // namespace
}  // namespace swish::testing
