// The rules of a computer opponent's second-round turn: the plan drawn from
// the score it is scaled to, and the make-or-miss decision of each throw.
// The contest controller draws plans and throws through these.
#pragma once

#include <utility>

#include "engine/Math.h"
#include "game/contest/AIModel.h"

namespace swish {

class Random;

class AIPlanner {
 public:
  static constexpr int STATIONS = 5;
  static constexpr int NORMAL_PER_RACK = 4;
  static constexpr int COLOR_BALL = 5;
  static constexpr float MISS_FORWARD = 0.5f;

  // The range, both ends included, of the score a plan scaled to `lastScore`
  // is drawn from.
  static std::pair<int, int> PlannedScoreRange(int lastScore);
  // The fewest colour balls a planned score makes.
  static int MinimumColor(int AIScore);
  // A number of colour makes from MinimumColor to 5.
  static int GetAIPreColorIndex(Random& random, int AIScore);
  // A plan whose five normal fields share out AIScore − 2 × colorCount: the
  // remainder goes one each to the first stations.
  static AIModel GetAIPreNormalIndex(int colorCount, int AIScore);
  // A whole plan for a turn after a shooter who scored `lastScore`.
  static AIModel InitAI(Random& random, int lastScore);

  // Whether ball `ball` (1 to 5) of the rack at `station` is made; a make is
  // spent from the plan. Ball 5 is the colour ball.
  static bool TakeShot(AIModel& plan, int station, int ball);
  // Offsets around the station's perfect throw: none for a make; for a miss
  // 0.5 to 1 less upward and 0.5 less forward speed.
  static Vector3 ShotOffsets(Random& random, bool make);
};

}  // namespace swish
