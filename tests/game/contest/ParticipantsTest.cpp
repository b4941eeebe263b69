// The participant tables of a contest against the computer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/contest/ContestResults.h"
#include "game/contest/ThreePointParticipants.h"
#include "game/core/CoreFixture.h"
#include "game/persistence/DataManager.h"

namespace swish::testing {
namespace {

using Participants = CoreFixture;

// Gives each model a normal-shot count by its place in the list, starting at 1, and derives the
// rest from it. The counts must be set before DeriveFromCounts runs. In a list A to E, E gets 5
// and D gets 4, which is why the round two test expects those two as the best computers.
std::vector<ThreePointModel> Roster(std::initializer_list<const char*> names) {
  std::vector<ThreePointModel> roster;
  int n = 0;
  for (const char* name : names) {
    ThreePointModel m;
    m.playerName = name;
    m.shootNormalCount = ++n;
    m.DeriveFromCounts();
    roster.push_back(m);
  }
  return roster;
}

// One Random serves all thirty runs, so each run continues its sequence and the draws can differ
// while the test stays repeatable.
TEST_F(Participants, RoundOneIsFiveDistinctComputersFromTheRosterThenThePlayer) {
  std::ifstream file(SWISH_SOURCE_DIR "/assets/GameConfig/ThreePointComputerConfig.xml");
  const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto roster = DataManager::ParseThreePointData(xml, &engine().log());
  ASSERT_GE(roster.size(), 5u);
  Random random(5);
  std::set<std::string> firsts;
  for (int run = 0; run < 30; ++run) {
    Config::threePointDic.Clear();
    // Set to a wrong name first, so the check at the end of the run shows that InitRoundOne itself
    // puts "Player" back.
    Config::curPlayerName = "Someone";
    ThreePointParticipants::InitRoundOne(random, roster, &engine().log());
    ASSERT_EQ(Config::threePointDic.size(), 6u);
    std::set<std::string> names;
    for (size_t i = 0; i < 5; ++i) {
      const auto& [name, record] = Config::threePointDic.At(i);
      names.insert(name);
      EXPECT_EQ(record->playerName, name);
      EXPECT_NE(name, "Player");
    }
    EXPECT_EQ(names.size(), 5u);
    firsts.insert(Config::threePointDic.At(0).first);
    const auto& [last, player] = Config::threePointDic.At(5);
    EXPECT_EQ(last, "Player");
    EXPECT_EQ(player->curScore, 0);
    EXPECT_EQ(Config::curPlayerName, "Player");
  }
  // A draw that ignored the random numbers would put the same name first every time and leave one
  // entry here.
  EXPECT_GT(firsts.size(), 3u) << "the draw should vary";
}

// Five entries hold three distinct names, so the table ends with A, B and C in drawn order and the
// player at index 3, and the shortfall is logged once.
TEST_F(Participants, AShortRosterEndsTheDrawWithFewerComputers) {
  LogCapture capture(engine().log());
  Random random(1);
  ThreePointParticipants::InitRoundOne(random, Roster({"A", "B", "A", "B", "C"}), &engine().log());
  ASSERT_EQ(Config::threePointDic.size(), 4u);
  EXPECT_EQ(Config::threePointDic.At(3).first, "Player");
  EXPECT_EQ(capture.Count(LogLevel::Warning, "3 distinct computers"), 1);
  Config::threePointDic.Clear();
  // With no roster at all the player still gets an entry.
  ThreePointParticipants::InitRoundOne(random, {}, &engine().log());
  EXPECT_EQ(Config::threePointDic.size(), 1u);
}

TEST_F(Participants, RoundTwoIsThePlayerAndTheTwoBestComputersSharingTheirRecords) {
  Random random(2);
  ThreePointParticipants::InitRoundOne(random, Roster({"A", "B", "C", "D", "E"}), &engine().log());
  // The player ranks first in round one; the two best computers still go.
  Config::threePointDic.Find("Player")->get()->curScore = 40;
  // The sort has to follow the change of the player's score, or the 40 would play no part in the
  // ranking.
  ContestResults::SortDictionary();
  ThreePointParticipants::InitRoundTwo(&engine().log());
  const ThreePointTable& two = Config::threePointRoundTwoDic;
  ASSERT_EQ(two.size(), 3u);
  EXPECT_EQ(two.At(0).first, "Player");
  EXPECT_EQ(two.At(1).first, "E");
  EXPECT_EQ(two.At(2).first, "D");
  // Compares the shared pointers, not the values: an equal copy of E's record would fail. The
  // write to the player's score below shows the same sharing from the other side.
  EXPECT_EQ(two.At(1).second, *Config::threePointDic.Find("E"));
  two.At(0).second->curScore = 3;
  EXPECT_EQ(Config::threePointDic.Find("Player")->get()->curScore, 3);
}

}  // namespace
}  // namespace swish::testing
