// The computer opponents' plans and their make-or-miss rule.
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "game/contest/AIPlanner.h"

namespace swish::testing {
namespace {

// Gathers the five separate fields in station order, so that a plan can be looped over or compared
// with a list in one step.
std::array<int, 5> Normals(const AIModel& m) {
  return {m.index1NormalRandom, m.index2NormalRandom, m.index3NormalRandom, m.index4NormalRandom,
          m.index5NormalRandom};
}

// The cases sit on the edges of each band. A last score of 30 gives 25 to 30; 25 to 29 gives five
// below it up to 26; 21 to 24 gives 20 to 25; the other scores tried, even 31 and -3, give 18 to
// 25.
TEST(AIPlanner, PlannedScoreRangeFollowsTheLastScore) {
  struct Case {
    int lastScore, low, high;
  };
  for (Case c :
       {Case{30, 25, 30}, Case{29, 24, 26}, Case{27, 22, 26}, Case{25, 20, 26}, Case{24, 20, 25},
        Case{21, 20, 25}, Case{20, 18, 25}, Case{0, 18, 25}, Case{31, 18, 25}, Case{-3, 18, 25}}) {
    auto [low, high] = AIPlanner::PlannedScoreRange(c.lastScore);
    EXPECT_EQ(low, c.low) << c.lastScore;
    EXPECT_EQ(high, c.high) << c.lastScore;
  }
}

// The widest range here has eight scores, 18 to 25, so 400 draws from a fixed seed are plenty to
// meet both ends.
TEST(AIPlanner, DrawnPlansStayInRangeAndAddUpToTheirScore) {
  Random random(7);
  for (int lastScore : {0, 20, 23, 27, 30}) {
    const auto [low, high] = AIPlanner::PlannedScoreRange(lastScore);
    std::set<int> scores;
    for (int i = 0; i < 400; ++i) {
      const AIModel plan = AIPlanner::InitAI(random, lastScore);
      scores.insert(plan.score);
      ASSERT_GE(plan.score, low);
      ASSERT_LE(plan.score, high);
      ASSERT_GE(plan.indexColorRandom, AIPlanner::MinimumColor(plan.score));
      ASSERT_LE(plan.indexColorRandom, 5);
      // A colour ball counts double: 18 points with five colour balls leaves 18 - 10 = 8 normal
      // makes.
      EXPECT_EQ(plan.NormalTotal() + 2 * plan.indexColorRandom, plan.score);
      for (int n : Normals(plan)) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 4);
      }
    }
    // Both ends of the range are drawn.
    EXPECT_EQ(*scores.begin(), low) << lastScore;
    EXPECT_EQ(*scores.rbegin(), high) << lastScore;
  }
}

// The minimum keeps the normal makes within the 20 that five racks hold. A score of 29 with four
// colour balls would need 29 - 8 = 21, so it takes five.
TEST(AIPlanner, ColourMinimumByPlannedScore) {
  struct Case {
    int score, minimum;
  };
  for (Case c : {Case{30, 5}, Case{29, 5}, Case{28, 4}, Case{23, 4}, Case{22, 3}, Case{18, 3},
                 Case{17, 2}, Case{31, 2}})
    EXPECT_EQ(AIPlanner::MinimumColor(c.score), c.minimum) << c.score;
  Random random(3);
  // At 29 the minimum equals the maximum of five, so the draw has only one possible result.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(AIPlanner::GetAIPreColorIndex(random, 29), 5);
}

// What the colour balls leave is split evenly, and the remainder goes to the first stations. For 5
// colour balls and 26 points, 26 - 10 = 16 makes become 4 3 3 3 3.
TEST(AIPlanner, NormalBallsAreSharedOutFromStationOne) {
  struct Case {
    int color, score;
    std::array<int, 5> normals;
  };
  for (Case c : {Case{4, 23, {3, 3, 3, 3, 3}}, Case{5, 26, {4, 3, 3, 3, 3}},
                 Case{5, 30, {4, 4, 4, 4, 4}}, Case{5, 18, {2, 2, 2, 1, 1}},
                 // Outside what the draw gives: held to what five racks hold.
                 Case{0, 40, {4, 4, 4, 4, 4}}, Case{5, 3, {0, 0, 0, 0, 0}}}) {
    const AIModel plan = AIPlanner::GetAIPreNormalIndex(c.color, c.score);
    EXPECT_EQ(Normals(plan), c.normals) << c.color << " " << c.score;
    // Only the normal makes are filled in; the caller has to set the colour count and the score
    // itself.
    EXPECT_EQ(plan.indexColorRandom, 0);
    EXPECT_EQ(plan.score, 0);
  }
}

// TakeShot takes each make out of the plan it is given. The three colour makes go to the fifth
// balls of stations 1 to 3, so stations 4 and 5 end in a miss.
TEST(AIPlanner, MakesAreSpentFromTheFirstBallsAndTheFirstStations) {
  AIModel plan = AIPlanner::GetAIPreNormalIndex(3, 19);  // 13 normal: 3 3 3 2 2
  plan.indexColorRandom = 3;
  std::string shots;
  for (int station = 1; station <= 5; ++station) {
    for (int ball = 1; ball <= 5; ++ball)
      shots += AIPlanner::TakeShot(plan, station, ball) ? 'o' : 'x';
    shots += ' ';
  }
  EXPECT_EQ(shots, "oooxo oooxo oooxo ooxxx ooxxx ");
  EXPECT_EQ(plan.NormalTotal(), 0);
  EXPECT_EQ(plan.indexColorRandom, 0);
  AIModel full = AIPlanner::GetAIPreNormalIndex(5, 30);
  full.indexColorRandom = 5;
  // Stations outside 1 to 5 give a miss and spend nothing, even for a fifth ball with colour makes
  // left.
  EXPECT_FALSE(AIPlanner::TakeShot(full, 0, 1));
  EXPECT_FALSE(AIPlanner::TakeShot(full, 6, 5));
  EXPECT_EQ(full.indexColorRandom, 5);
}

TEST(AIPlanner, MissesFallShortAndMakesArePerfect) {
  Random random(11);
  EXPECT_EQ(AIPlanner::ShotOffsets(random, true), Vector3(0, 0, 0));
  for (int i = 0; i < 100; ++i) {
    const Vector3 miss = AIPlanner::ShotOffsets(random, false);
    EXPECT_EQ(miss.x, 0);
    EXPECT_GE(miss.y, -1.0f);
    EXPECT_LE(miss.y, -0.5f);
    EXPECT_EQ(miss.z, 0.5f);  // less speed along the stations' -Z launch
  }
}

}  // namespace
}  // namespace swish::testing
