#include "game/contest/AIPlanner.h"

#include <algorithm>

#include "engine/Random.h"

namespace swish {

std::pair<int, int> AIPlanner::PlannedScoreRange(int lastScore) {
  if (lastScore == 30) return {25, 30};
  if (lastScore >= 25 && lastScore <= 29) return {lastScore - 5, 26};
  if (lastScore >= 21 && lastScore <= 24) return {20, 25};
  return {18, 25};
}

int AIPlanner::MinimumColor(int AIScore) {
  if (AIScore >= 29 && AIScore <= 30) return 5;
  if (AIScore >= 23 && AIScore <= 28) return 4;
  if (AIScore >= 18 && AIScore <= 22) return 3;
  return 2;
}

int AIPlanner::GetAIPreColorIndex(Random& random, int AIScore) {
  return random.RangeInclusive(MinimumColor(AIScore), STATIONS);
}

AIModel AIPlanner::GetAIPreNormalIndex(int colorCount, int AIScore) {
  // The drawn scores keep this within 8..20; a rack has only four normal
  // balls, so anything outside is held to what five racks can make.
  const int n = std::clamp(AIScore - 2 * colorCount, 0, STATIONS * NORMAL_PER_RACK);
  const int q = n / STATIONS, r = n % STATIONS;
  AIModel plan;
  for (int station = 1; station <= STATIONS; ++station)
    *plan.NormalAt(station) = station <= r ? q + 1 : q;
  return plan;
}

AIModel AIPlanner::InitAI(Random& random, int lastScore) {
  const auto [low, high] = PlannedScoreRange(lastScore);
  const int AIScore = random.RangeInclusive(low, high);
  const int colorCount = GetAIPreColorIndex(random, AIScore);
  AIModel plan = GetAIPreNormalIndex(colorCount, AIScore);
  plan.indexColorRandom = colorCount;
  plan.score = AIScore;
  return plan;
}

bool AIPlanner::TakeShot(AIModel& plan, int station, int ball) {
  int32_t* left = ball == COLOR_BALL ? &plan.indexColorRandom : plan.NormalAt(station);
  if (station < 1 || station > STATIONS || !left || *left <= 0) return false;
  *left -= 1;
  return true;
}

Vector3 AIPlanner::ShotOffsets(Random& random, bool make) {
  if (make) return {0, 0, 0};
  // The stations launch along -Z: less forward speed is +0.5 on that axis.
  // Added as -0.5 the throw flies longer as it flies lower, and about half
  // of the misses would drop in.
  return {0, random.Range(-1.0f, -0.5f), MISS_FORWARD};
}

}  // namespace swish
