/*
 * Turns a finished contest turn into a ranked results page. ThreePointResult is the way in: it
 * picks the handler for the play mode and round, which records the turn, sorts the table, fills
 * the rows and returns a ContestOutcome for the caller. The handlers work on shared state: the
 * turn's counters in Data::Current, the tables and current player name in Config, and the best
 * scores in GameData. Recording has to come before sorting, because ranks are read from the
 * table's order.
 */
#include "game/contest/ContestResults.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Widget.h"
#include "game/contest/ThreePointParticipants.h"
#include "game/core/Data.h"
#include "game/core/LanguageConfig.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveRecords.h"

namespace swish {

namespace {

constexpr const char* ROW_SPRITE = "rank_lb_2";
constexpr const char* PLAYER_ROW_SPRITE = "rank_lb_3";
const Color WHITE{1, 1, 1, 1};
const Color GREY{0.5f, 0.5f, 0.5f, 1};

// Passes a null parent through as null, so lookups can be chained without a check at each step.
GameObject* Child(GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  Transform* t = parent->transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

// A row without the named child, or a child without a Label, is left as it is.
void SetText(GameObject* row, const char* name, std::string text) {
  if (GameObject* o = Child(row, name))
    if (auto* label = o->GetComponent<Label>()) label->SetText(std::move(text));
}

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void RankTable(ThreePointTable& table) {
  table.Sort([](const ThreePointTable::Entry& a, const ThreePointTable::Entry& b) {
    return ContestResults::RanksAbove(*a.second, *b.second);
  });
}

}  // namespace

// The score decides first and the hit ratio only breaks a tie: 20 points at 0.72 rank above 20 at
// 0.60, but below 21 at 0.60. Records equal in both rank neither above the other, which a sort's
// ordering needs.
bool ContestResults::RanksAbove(const ThreePointModel& a, const ThreePointModel& b) {
  if (a.curScore != b.curScore) return a.curScore > b.curScore;
  return a.hitRatio > b.hitRatio;
}

// A ratio of 0.125 gives 12.5 and so "12%", while 0.375 gives 37.5 and so "38%".
std::string ContestResults::RatioText(float hitRatio) {
  // nearbyint rounds halves to even under the default rounding mode.
  return std::to_string(static_cast<long>(std::nearbyint(hitRatio * 100.0f))) + "%";
}

// Sorts the shared table in place and returns that same table, so its earlier order is lost to
// later readers.
ThreePointTable& ContestResults::SortDictionary() {
  RankTable(Config::threePointDic);
  return Config::threePointDic;
}

ThreePointTable& ContestResults::SortRoundTwoDictionary() {
  RankTable(Config::threePointRoundTwoDic);
  return Config::threePointRoundTwoDic;
}

// The pointer returned shares ownership of the table's own record, so writing through it changes
// the table. Callers must check for null.
std::shared_ptr<ThreePointModel> ContestResults::Lookup(ThreePointTable& table,
                                                        const char* tableName) {
  if (auto* record = table.Find(Config::curPlayerName)) return *record;
  // The flow always names a participant of the table; a miss would lose the
  // turn, so it is said loudly rather than dereferenced.
  if (log)
    log->Error("ContestResults: \"" + Config::curPlayerName + "\" is not in " + tableName +
               "; the turn is not recorded");
  return nullptr;
}

// Has to run while Data::Current still holds the turn of the player named in
// Config::curPlayerName.
void ContestResults::RecordTurn(ThreePointModel& record) {
  const Data& data = Data::Current;
  record.shootColorCount = data.shootColorNum;
  record.shootNormalCount = data.shootNormalNum;
  // Both sides are cast to float first; whole-number division would give 0 for every turn short of
  // a full one.
  record.hitRatio = static_cast<float>(data.shootColorNum + data.shootNormalNum) /
                    static_cast<float>(ThreePointModel::BALLS_PER_TURN);
  record.curScore = data.scoreNum;
  const std::string& name = Config::curPlayerName;
  // The best score is stored under the player's name, with 0 for a name not stored yet. With 18
  // stored, a turn of 21 replaces it, while a turn of 18 or less writes nothing and the record
  // shows 18.
  const int32_t best = GameData::GetInt(name, 0);
  if (best < data.scoreNum) {
    record.highScore = data.scoreNum;
    GameData::SetInt(name, data.scoreNum);
    GameData::Flush();
  } else {
    record.highScore = GameData::GetInt(name);
  }
}

void ContestResults::PlayerResult() {
  if (auto record = Lookup(Config::threePointRoundTwoDic, "threePointRoundTwoDic"))
    RecordTurn(*record);
}

// Builds a new record instead of looking one up, because in this mode a player enters the table
// only with a finished turn.
void ContestResults::PlayerToPlayerResult() {
  const Data& data = Data::Current;
  auto record = std::make_shared<ThreePointModel>();
  record->playerName = Config::curPlayerName;
  record->shootColorCount = data.shootColorNum;
  record->shootNormalCount = data.shootNormalNum;
  record->hitRatio = static_cast<float>(data.shootColorNum + data.shootNormalNum) /
                     static_cast<float>(ThreePointModel::BALLS_PER_TURN);
  record->curScore = data.scoreNum;
  // This game's score is shown as the best in any case; the store keeps the
  // higher one.
  record->highScore = data.scoreNum;
  const int32_t best = GameData::GetInt(Config::curPlayerName, 0);
  // An equal score also passes, so a first turn of 0 points still leaves an entry in the store.
  if (data.scoreNum >= best) {
    GameData::SetInt(Config::curPlayerName, data.scoreNum);
    GameData::Flush();
  }
  // Add stands to the left of &&, so the record is added whether or not there is a log.
  if (!Config::threePointRoundTwoDic.Add(Config::curPlayerName, std::move(record)) && log)
    log->Error("ContestResults: \"" + Config::curPlayerName +
               "\" already has a two-player result; the second is dropped");
}

void ContestResults::FillRow(size_t row, const ThreePointModel& record, bool markPlayer) {
  if (row >= gameOverItemObjs.size()) return;
  GameObject* item = gameOverItemObjs[row];
  if (!item) return;
  SetText(item, "name", std::string(LanguageConfig::ShownName(record.playerName)));
  SetText(item, "normalCount", std::to_string(record.shootNormalCount));
  SetText(item, "colorCount", std::to_string(record.shootColorCount));
  SetText(item, "ratio", RatioText(record.hitRatio));
  SetText(item, "score", std::to_string(record.curScore));
  SetText(item, "highScore", std::to_string(record.highScore));
  if (GameObject* bg = Child(item, "ItemBg"))
    if (auto* sprite = bg->GetComponent<Sprite>())
      sprite->spriteName = markPlayer && record.playerName == ThreePointParticipants::PLAYER
                               ? PLAYER_ROW_SPRITE
                               : ROW_SPRITE;
}

// The rank is the player's position in the table counted from 1, so the table must already be
// sorted. It is 0 when the player is not in the table or markPlayer is false. Entries beyond the
// last row are not drawn but still count towards the rank.
int ContestResults::FillRows(const ThreePointTable& table, bool markPlayer) {
  int rank = 0;
  size_t row = 0;
  for (const auto& [name, record] : table) {
    SetActive(row < gameOverItemObjs.size() ? gameOverItemObjs[row] : nullptr, true);
    FillRow(row, *record, markPlayer);
    if (markPlayer && name == ThreePointParticipants::PLAYER) rank = static_cast<int>(row) + 1;
    ++row;
  }
  return rank;
}

// `from` counts from 0, so 3 leaves the first three rows untouched.
void ContestResults::ShowRows(size_t from, bool visible) {
  for (size_t i = from; i < gameOverItemObjs.size(); ++i) SetActive(gameOverItemObjs[i], visible);
}

void ContestResults::SetNextButton(bool enabled) {
  if (!nextBtn) return;
  if (auto* button = nextBtn->GetComponent<Button>()) button->isEnabled = enabled;
  if (GameObject* label = Child(nextBtn, "Label"))
    if (auto* text = label->GetComponent<Label>()) text->color = enabled ? WHITE : GREY;
}

ContestOutcome ContestResults::ResultRoundOne() {
  if (auto record = Lookup(Config::threePointDic, "threePointDic")) RecordTurn(*record);
  ContestOutcome outcome;
  outcome.playerRank = FillRows(SortDictionary(), true);
  // Rank 0 means the player was not found, so the lower bound keeps that case from advancing.
  outcome.advance = outcome.playerRank >= 1 && outcome.playerRank <= ADVANCING_RANKS;
  SetNextButton(outcome.advance);
  return outcome;
}

// `isSkip` is read and then cleared, so one skip serves one result.
ContestOutcome ContestResults::ResultRoundTwo(bool& isSkip,
                                              const std::vector<AIModel>& AICacheList) {
  ThreePointTable& table = Config::threePointRoundTwoDic;
  if (isSkip) {
    // The player was recorded when the player's turn ended; the computers
    // get the totals of the plans drawn for them.
    for (size_t k = 0; k + 1 < table.size(); ++k) {
      // Entry 0 is left alone and plan k belongs to entry k + 1: with three entries, plans 0 and 1
      // fill entries 1 and 2. This relies on the table's order before ranking, so it must stay
      // ahead of the sort.
      if (k >= AICacheList.size()) {
        if (log) log->Error("ContestResults: no plan for computer " + std::to_string(k + 1));
        break;
      }
      const AIModel& plan = AICacheList[k];
      ThreePointModel& record = *table.At(k + 1).second;
      // AIPlanner::TakeShot lowers these counts but not the score, so the plans passed in must be
      // ones no throw has been taken from, or the counts and score would disagree.
      record.shootNormalCount = plan.NormalTotal();
      record.shootColorCount = plan.indexColorRandom;
      record.hitRatio = static_cast<float>(record.shootNormalCount + record.shootColorCount) /
                        static_cast<float>(ThreePointModel::BALLS_PER_TURN);
      record.curScore = plan.score;
    }
    isSkip = false;
  } else {
    PlayerResult();
  }
  ContestOutcome outcome;
  outcome.playerRank = FillRows(SortRoundTwoDictionary(), true);
  ShowRows(3, false);
  SetActive(nextBtn, false);
  SetActive(replayBtn, false);
  SetActive(tipObj, false);
  if (outcome.playerRank == 1) {
    outcome.trophy = true;
    if (congratulationObj) {
      if (auto* label = congratulationObj->GetComponent<Label>())
        label->SetText(std::string(LanguageConfig::Pick(LanguageConfig::cn_congratulation_text,
                                                        LanguageConfig::en_congratulation_text)));
      congratulationObj->SetActive(true);
    }
    const auto key = SaveRecords::Key(DataKey::CupCount);
    // A missing counter reads as 0, so the first win stores 1.
    GameData::SetInt(key, GameData::GetInt(key, 0) + 1);
    GameData::Flush();
  }
  GameData::Flush();
  return outcome;
}

ContestOutcome ContestResults::ResultPlayerToPlayer() {
  PlayerToPlayerResult();
  const ThreePointTable& table = SortRoundTwoDictionary();
  // With markPlayer false every filled row gets the plain background and the returned rank would
  // be 0, so it is ignored.
  FillRows(table, false);
  ContestOutcome outcome;
  // After the sort the two best entries are next to each other. Only their scores are compared: at
  // 17 points each it is a draw, even though a better hit ratio puts one row above the other. The
  // size check comes first so that At(1) is not reached with a single result.
  if (table.size() >= 2 && table.At(0).second->curScore == table.At(1).second->curScore) {
    outcome.draw = true;
    SetActive(drawGameObj, true);
    if (gameOverItemObjs[1]) SetActive(Child(gameOverItemObjs[1], "Icon"), true);
  }
  ShowRows(2, false);
  SetActive(nextBtn, false);
  SetActive(replayBtn, false);
  SetActive(tipObj, false);
  return outcome;
}

ContestOutcome ContestResults::ThreePointResult(bool& isSkip,
                                                const std::vector<AIModel>& AICacheList) {
  ContestOutcome outcome;
  // The play mode is tested first, so a two-player game ignores the round mode.
  if (Config::CurPlayMode == PlayMode::PlayerToPlayer)
    outcome = ResultPlayerToPlayer();
  else if (Config::CurRoundMode == RoundMode::RoundOne)
    outcome = ResultRoundOne();
  else
    outcome = ResultRoundTwo(isSkip, AICacheList);
  // The pages are swapped only after the handler has filled the rows.
  SetActive(threepointPageObj, false);
  SetActive(gameOverObj, true);
  return outcome;
}

}  // namespace swish
