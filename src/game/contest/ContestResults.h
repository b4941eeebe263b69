// The end of a contest turn or round: records whoever just shot, keeps each
// participant's best score in the save store, ranks the round's table, fills
// the result panel's rows and decides what may follow (advancing after round
// one, the trophy after round two, a draw between two players).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/contest/AIModel.h"
#include "game/core/Config.h"

namespace swish {

class GameObject;
class Log;

// What a result left behind, for the controller's sound and the trace.
struct ContestOutcome {
  // The player's place in the ranked table (1-based); 0 between two players.
  int playerRank = 0;
  // Round one: the player may go on to round two.
  bool advance = false;
  // Round two: the player won it and a trophy was stored.
  bool trophy = false;
  // Between two players: equal scores.
  bool draw = false;
};

class ContestResults {
 public:
  static constexpr int ADVANCING_RANKS = 3;

  // Set in the scene. The rows of the result table in rank order; each has
  // the labels "name", "normalCount", "colorCount", "ratio", "score",
  // "highScore", the sprite "ItemBg" and the object "Icon".
  std::array<GameObject*, 6> gameOverItemObjs{};
  // Carries a Button and a child label "Label".
  GameObject* nextBtn = nullptr;
  GameObject* replayBtn = nullptr;
  GameObject* tipObj = nullptr;
  GameObject* drawGameObj = nullptr;
  // Carries a Label.
  GameObject* congratulationObj = nullptr;
  GameObject* threepointPageObj = nullptr;
  GameObject* gameOverObj = nullptr;
  Log* log = nullptr;

  // Records the turn that just ended (Data::Current) into the round-two
  // record of Config::curPlayerName.
  void PlayerResult();
  // Adds a record of the player who just shot to the round-two table.
  void PlayerToPlayerResult();
  static ThreePointTable& SortDictionary();
  static ThreePointTable& SortRoundTwoDictionary();
  // Records the last turn, ranks, fills the panel, stores the outcome and
  // shows the panel in place of the HUD. `isSkip` is consumed; the plans in
  // `AICacheList` stand in for the computers' turns that were skipped.
  ContestOutcome ThreePointResult(bool& isSkip, const std::vector<AIModel>& AICacheList);

  // "60%": the hit ratio in whole percent, halves to even.
  static std::string RatioText(float hitRatio);
  // Higher score first; equal scores, higher ratio first.
  static bool RanksAbove(const ThreePointModel& a, const ThreePointModel& b);

 private:
  // Writes the turn's counts into `record` and its best score as the games
  // against the computer keep it.
  void RecordTurn(ThreePointModel& record);
  void FillRow(size_t row, const ThreePointModel& record, bool markPlayer);
  // Fills the rows from `table` in order; the player's 1-based rank, or 0.
  int FillRows(const ThreePointTable& table, bool markPlayer);
  void ShowRows(size_t from, bool visible);
  void SetNextButton(bool enabled);
  ContestOutcome ResultRoundOne();
  ContestOutcome ResultRoundTwo(bool& isSkip, const std::vector<AIModel>& AICacheList);
  ContestOutcome ResultPlayerToPlayer();
  std::shared_ptr<ThreePointModel> Lookup(ThreePointTable& table, const char* tableName);
};

}  // namespace swish
