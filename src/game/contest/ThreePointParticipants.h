// Who takes part in a contest against the computer: the round-one table of
// five computers drawn from the roster and the player, and the round-two
// table of the player and the two best computers of round one.
#pragma once

#include <vector>

#include "game/persistence/ThreePointModel.h"

namespace swish {

class Log;
class Random;

class ThreePointParticipants {
 public:
  static constexpr int COMPUTERS = 5;
  static constexpr int ROUND_TWO_COMPUTERS = 2;
  static constexpr const char* PLAYER = "Player";

  // Fills Config::threePointDic with up to five computers of distinct names
  // in draw order, then an empty record "Player", and names the player as
  // the shooter. A roster with fewer distinct names gives fewer computers.
  static void InitRoundOne(Random& random, const std::vector<ThreePointModel>& roster, Log* log);
  // Fills Config::threePointRoundTwoDic from the (ranked) round-one table,
  // sharing its records.
  static void InitRoundTwo(Log* log);
};

}  // namespace swish
