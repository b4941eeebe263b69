/*
 * Fills the two tables of a contest against the computer. Round one copies computers out of the
 * roster at random and adds an empty player; round two takes the player and the leading computers
 * from that table, which must be ranked by then.
 */
#include "game/contest/ThreePointParticipants.h"

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/core/Config.h"

namespace swish {

void ThreePointParticipants::InitRoundOne(Random& random,
                                          const std::vector<ThreePointModel>& roster, Log* log) {
  // The caller empties the table first; entries left in it would count as computers already drawn.
  ThreePointTable& table = Config::threePointDic;
  // Drawn without putting back, so the draw ends even when the roster holds
  // fewer than five distinct names.
  std::vector<size_t> pool(roster.size());
  for (size_t i = 0; i < pool.size(); ++i) pool[i] = i;
  while (static_cast<int>(table.size()) < COMPUTERS && !pool.empty()) {
    const auto pick = static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())));
    const ThreePointModel& computer = roster[pool[pick]];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    // A copy, so that a turn's results never change the roster.
    table.Add(computer.playerName, std::make_shared<ThreePointModel>(computer));
  }
  // Checked before the player is added, so the size counts computers only.
  if (static_cast<int>(table.size()) < COMPUTERS && log)
    log->Warning("ThreePointParticipants: the roster holds " + std::to_string(table.size()) +
                 " distinct computers, fewer than " + std::to_string(COMPUTERS));
  auto player = std::make_shared<ThreePointModel>();
  player->playerName = PLAYER;
  table.Add(PLAYER, std::move(player));
  Config::curPlayerName = PLAYER;
}

void ThreePointParticipants::InitRoundTwo(Log* log) {
  ThreePointTable& two = Config::threePointRoundTwoDic;
  if (const auto* player = Config::threePointDic.Find(PLAYER)) {
    // The same record, not a copy: a round-two result written to it also shows in the round-one
    // table.
    two.Add(PLAYER, *player);
  } else {
    // Only a round two entered without a round one in this scene gets here.
    if (log) log->Warning("ThreePointParticipants: round two without a round-one \"Player\"");
    auto fresh = std::make_shared<ThreePointModel>();
    fresh->playerName = PLAYER;
    two.Add(PLAYER, std::move(fresh));
  }
  int computers = 0;
  for (const auto& [name, record] : Config::threePointDic) {
    if (computers == ROUND_TWO_COMPUTERS) break;
    if (name == PLAYER) continue;
    // Only entries really added count towards the two places.
    if (two.Add(name, record)) ++computers;
  }
}

}  // namespace swish
