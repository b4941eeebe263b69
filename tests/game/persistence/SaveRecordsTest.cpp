/*
 * Checks how the score history turns into text and back, first on plain strings and then through
 * the save store. A record is four fields joined by commas, and records are joined by a hash sign,
 * so neither separator may stay in a name. Reading skips damaged records one by one and logs a
 * warning for each, while writing cuts the list to ten. The store tests flush and restart before
 * reading, so that the values come from the file and not from memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SaveFixture.h"
#include "engine/Log.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveRecords.h"

namespace swish::testing {
namespace {

// One input with the records it must yield, in text order, and the number of warnings it must log.
struct HistoryCase {
  const char* text;
  std::vector<ToulanjiModel> records;
  int warnings;
};

// Compares the ratios exactly, so a value has to come through the text without any rounding
// difference.
bool Same(const ToulanjiModel& a, const ToulanjiModel& b) {
  return a.name == b.name && a.shootCount == b.shootCount && a.hitRatio == b.hitRatio &&
         a.highScore == b.highScore;
}

TEST(SaveRecords, ParsesHistoryTextAndSkipsDamagedRecords) {
  const ToulanjiModel p12{"Player", 12, 0.25f, 9};
  const ToulanjiModel p40{"Player", 40, 0.5f, 52};
  // Empty pieces between hash signs are no damage and cost no warning, and fields after the fourth
  // are ignored. In the case with three warnings, the x, the 0.2.5 and the 9.0 each cost their own
  // record, and the valid one after them is still read.
  const HistoryCase cases[] = {
      {"", {}, 0},
      {"Player,12,0.25,9", {p12}, 0},
      {"Player,40,0.5,52#Player,12,0.25,9", {p40, p12}, 0},
      {"Player,40,0.5,52#", {p40}, 0},
      {"##Player,40,0.5,52##Player,12,0.25,9#", {p40, p12}, 0},
      {"Player,12,0.25,9,extra,fields", {p12}, 0},
      {"Player,12,0.25#Player,40,0.5,52", {p40}, 1},
      {"Player,x,0.25,9#Player,12,0.2.5,9#Player,12,0.25,9.0#Player,12,0.25,9", {p12}, 3},
      {"Player,12,nan,9#Player,12,0.25,99999999999#Player", {}, 3},
      {"Player,12,1e-1,9", {{"Player", 12, 0.1f, 9}}, 0},
      {"玩家1,3,0.5,4", {{"玩家1", 3, 0.5f, 4}}, 0},
  };
  for (const HistoryCase& c : cases) {
    Log log;
    log.SetEchoToStderr(false);
    LogCapture capture(log);
    auto records = SaveRecords::ParseScoreHistory(c.text, &log);
    ASSERT_EQ(records.size(), c.records.size()) << c.text;
    for (size_t i = 0; i < records.size(); ++i)
      EXPECT_TRUE(Same(records[i], c.records[i])) << c.text;
    EXPECT_EQ(capture.Count(LogLevel::Warning), c.warnings) << c.text;
  }
}

TEST(SaveRecords, ParsingSurvivesJunk) {
  std::string junk;
  // The multiplier is odd, so the low byte passes through all 256 values in every 256 steps,
  // separators and zero bytes included.
  for (unsigned i = 0; i < (1u << 20); ++i) junk += static_cast<char>((i * 7919u + 13u) & 0xFFu);
  // The leading hash sign ends whatever piece the junk left open, so the last record stands alone
  // and must be found.
  junk += "#Player,12,0.25,9";
  auto records = SaveRecords::ParseScoreHistory(junk, nullptr);
  ASSERT_FALSE(records.empty());
  EXPECT_TRUE(Same(records.back(), {"Player", 12, 0.25f, 9}));
  // Eight mebibytes of commas form a single record of empty fields, which must be dropped.
  EXPECT_TRUE(SaveRecords::ParseScoreHistory(std::string(8u << 20, ','), nullptr).empty());
}

TEST(SaveRecords, WritesAtMostTenRecordsInListOrder) {
  std::vector<ToulanjiModel> list;
  // Counts down from 12 to 1, so the ten records kept are 12 to 3: nine separators, with record 3
  // at the end.
  for (int i = 12; i > 0; --i) list.push_back({"Player", i * 10, 0.4f, i});
  const std::string text = SaveRecords::FormatScoreHistory(list);
  EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 9);
  // A search from position 0 backwards can only match at the start, so this is a prefix check.
  EXPECT_EQ(text.rfind("Player,120,0.4,12#Player,110,0.4,11#", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 16), "#Player,30,0.4,3");

  EXPECT_EQ(SaveRecords::FormatScoreHistory({{"Player", 40, 0.5f, 52}, {"Player", 30, 0.4f, 31}}),
            "Player,40,0.5,52#Player,30,0.4,31");
  // The small ratio has to be written out in plain digits, although the parser would also read an
  // exponent.
  EXPECT_EQ(SaveRecords::FormatScoreHistory({{"Player", 100000, 0.00001f, 1}}),
            "Player,100000,0.00001,1");
  EXPECT_EQ(SaveRecords::FormatScoreHistory({}), "");
  // A separator in a name would split the record; it never reaches the text.
  EXPECT_EQ(SaveRecords::FormatScoreHistory({{"a,b#c", 1, 1.0f, 2}}), "a b c,1,1,2");
  // A ratio is a share of the balls thrown: never stored above the whole.
  EXPECT_EQ(SaveRecords::FormatScoreHistory({{"Player", 1, 2.0f, 4}}), "Player,1,1,4");
}

// The comparison is exact as to case: Sound is refused as a fixed key, while sound is a usable
// name. Player3 is free although Player1 and Player2 are not.
TEST(SaveRecords, ParticipantNamesStayClearOfFixedKeysAndSeparators) {
  for (const char* name : {"Sound", "isFirst", "CupCount", "Review", "ToulanTotal", "Player",
                           "Player1", "Player2", "玩家1", "玩家2", "", "a,b", "a#b"}) {
    EXPECT_FALSE(SaveRecords::IsUsableParticipantName(name)) << name;
  }
  for (const char* name : {"Li Wei", "Marcus Reed", "sound", "Player3", "小明"}) {
    EXPECT_TRUE(SaveRecords::IsUsableParticipantName(name)) << name;
  }
  EXPECT_EQ(SaveRecords::Key(DataKey::CupCount), "CupCount");
  EXPECT_EQ(SaveRecords::Key(DataKey::isFirst), "isFirst");
}

class HistoryStoreTest : public SaveFixture {};

TEST_F(HistoryStoreTest, AFreshStoreHasNoHistoryAndEntersTheEmptyText) {
  std::vector<ToulanjiModel> list;
  SaveRecords::LoadScoreHistory(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(GameData::GetString("ScoreHistory"), "");
  // No setter is called in this test, yet the table counts as changed.
  EXPECT_TRUE(GameData::hashTableChanged());
  EXPECT_FALSE(GameData::GetBool("Sound"));
  EXPECT_EQ(GameData::GetInt("CupCount", 0), 0);
}

TEST_F(HistoryStoreTest, HistorySurvivesARestartAndAppendsInTextOrder) {
  SaveRecords::SaveScoreHistory({{"Player", 40, 0.5f, 52}, {"玩家1", 30, 0.4f, 31}});
  ASSERT_TRUE(GameData::Flush());
  Restart();
  LogCapture capture(log_);
  // Loading appends and does not clear the list, so the earlier entry stays at index 0 and the two
  // stored records follow it.
  std::vector<ToulanjiModel> list = {{"earlier", 1, 1.0f, 1}};
  SaveRecords::LoadScoreHistory(list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(Same(list[1], {"Player", 40, 0.5f, 52}));
  EXPECT_TRUE(Same(list[2], {"玩家1", 30, 0.4f, 31}));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0);

  GameData::SetString("ScoreHistory", "Player,1#Player,12,0.25,9");
  // Needed because of the appending; without it the count below would include the three earlier
  // records.
  list.clear();
  SaveRecords::LoadScoreHistory(list);
  ASSERT_EQ(list.size(), 1u);
  // The first record has only two fields. The warning goes to the log the store was bound to,
  // since the call itself takes none.
  EXPECT_EQ(capture.Count(LogLevel::Warning, "ScoreHistory"), 1);
}

TEST_F(HistoryStoreTest, ATrophyIsKeptAfterTheFlush) {
  GameData::SetInt("CupCount", 2);
  // Adds one to the stored count as a read followed by a write: 2 becomes 3.
  GameData::SetInt("CupCount", GameData::GetInt("CupCount", 0) + 1);
  ASSERT_TRUE(GameData::Flush());
  Restart();
  EXPECT_EQ(GameData::GetInt("CupCount"), 3);
}

}  // namespace
}  // namespace swish::testing
