/*
 * Checks how two XML tables, a roster of computer players and a ladder of titles, become lists of
 * records. A test either registers its own XML under a table's resource name or leaves the load to
 * read the asset folder, then asks the single DataManager for the list. That manager is shared by
 * the whole process, so the fixture resets and binds it before each test and resets it again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/SaveRecords.h"

namespace swish::testing {
namespace {

class DataManagerTest : public ::testing::Test {
 protected:
  DataManagerTest() {
    log_.SetEchoToStderr(false);
    resources_.SetAssetFolder(std::string(SWISH_SOURCE_DIR) + "/assets");
    DataManager::ResetStatics();
    DataManager::Bind(resources_, log_);
  }
  // The manager is bound to resources_ and log_, which are destroyed right after this body, so the
  // binding must end here.
  ~DataManagerTest() override { DataManager::ResetStatics(); }

  std::vector<ThreePointModel> Roster(const std::string& xml) {
    resources_.RegisterText(std::string(DataManager::COMPUTER_RESOURCE), xml);
    return DataManager::GetInstance().LoadThreePointData();
  }
  std::vector<TitleModel> Titles(const std::string& xml) {
    resources_.RegisterText(std::string(DataManager::TITLE_RESOURCE), xml);
    return DataManager::GetInstance().LoadTitleModel();
  }

  // Declared before resources_, which is constructed with it; members are built in this order and
  // destroyed in reverse.
  Log log_;
  Resources resources_{log_};
};

TEST_F(DataManagerTest, TheShippedEpithetLadderRises) {
  LogCapture capture(log_);
  auto titles = DataManager::GetInstance().LoadTitleModel();
  ASSERT_GE(titles.size(), 10u);
  for (size_t i = 0; i < titles.size(); ++i) {
    EXPECT_FALSE(titles[i].title.empty());
    EXPECT_FALSE(titles[i].title_en.empty());
    EXPECT_NE(titles[i].title, titles[i].title_en);  // the Chinese column is Chinese
    if (i > 0) {
      EXPECT_GT(titles[i].cup, titles[i - 1].cup);
    }
  }
  EXPECT_GT(titles.front().cup, 0);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(DataManagerTest, TheShippedRosterMakesAContest) {
  LogCapture capture(log_);
  auto roster = DataManager::GetInstance().LoadThreePointData();
  ASSERT_GE(roster.size(), 8u);
  std::set<std::string> names;
  // Both start outside the possible scores, 0 to 30, so the first contestant sets them.
  int weakest = 100, strongest = -1;
  for (const ThreePointModel& c : roster) {
    EXPECT_TRUE(SaveRecords::IsUsableParticipantName(c.playerName)) << c.playerName;
    // "Computer" plus a number is what the loader puts in for a missing or refused name, so a
    // shipped entry must not show it.
    EXPECT_EQ(c.playerName.rfind("Computer", 0), std::string::npos);
    names.insert(c.playerName);
    // Four plain balls and one colour ball per rack, five racks.
    EXPECT_GE(c.shootNormalCount, 0);
    EXPECT_LE(c.shootNormalCount, 20);
    EXPECT_GE(c.shootColorCount, 0);
    EXPECT_LE(c.shootColorCount, 5);
    EXPECT_GE(c.highScore, c.curScore) << c.playerName;
    // 20 plain balls at one point and 5 colour balls at two give 20 + 5 * 2 = 30 at most.
    EXPECT_LE(c.highScore, 30);
    weakest = std::min(weakest, c.curScore);
    strongest = std::max(strongest, c.curScore);
  }
  EXPECT_EQ(names.size(), roster.size());
  EXPECT_LE(weakest, 10);
  EXPECT_GE(strongest, 25);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(DataManagerTest, RosterFieldsAndDerivedValues) {
  auto roster = Roster(
      "<computers>\n"
      "  <computer3 playerName=\"Third\"/>\n"
      "  <computer1 playerName=\"First\" shootNormalCount=\"12\" shootColorCount=\"3\" "
      "highScore=\"20\"/>\n"
      "  <computer2/>\n"
      "</computers>");
  ASSERT_EQ(roster.size(), 3u);
  EXPECT_EQ(roster[0].playerName, "First");
  // A plain ball counts one and a colour ball two: 12 + 3 * 2 = 18.
  EXPECT_EQ(roster[0].curScore, 18);
  // Hits over all 25 balls of a round: (12 + 3) / 25 = 0.6.
  EXPECT_FLOAT_EQ(roster[0].hitRatio, 0.6f);
  EXPECT_EQ(roster[0].highScore, 20);
  // The fallback name uses the element's number, 2, and not its index in the list, 1.
  EXPECT_EQ(roster[1].playerName, "Computer2");
  EXPECT_EQ(roster[1].shootNormalCount, 0);
  EXPECT_EQ(roster[1].curScore, 0);
  EXPECT_EQ(roster[1].hitRatio, 0.0f);
  EXPECT_EQ(roster[2].playerName, "Third");

  // Each load hands out its own list, so a caller may change one without touching another.
  auto again = DataManager::GetInstance().LoadThreePointData();
  again[0].playerName = "changed";
  EXPECT_EQ(roster[0].playerName, "First");
  EXPECT_NE(&again[0], &roster[0]);
}

TEST_F(DataManagerTest, TitleFieldsFollowTheNumbering) {
  auto titles = Titles(
      "<?xml version=\"1.0\"?>\n<Title>\n"
      "  <item2 title=\"二\" title_en=\"Two\" cup=\"5\"/>\n"
      "  <item1 title=\"一\" title_en=\"One\"/>\n"
      "</Title>");
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0].title, "一");
  EXPECT_EQ(titles[0].title_en, "One");
  EXPECT_EQ(titles[0].cup, 0);
  EXPECT_EQ(titles[1].title_en, "Two");
  EXPECT_EQ(titles[1].cup, 5);
}

// A broken table never stops the game: an error naming the table, and an empty list.
TEST_F(DataManagerTest, BrokenTablesGiveEmptyListsWithAnError) {
  std::string binary;
  // 193 is odd, so the sum runs through all 256 byte values, zero included, before it repeats.
  for (int i = 0; i < 65536; ++i) binary += static_cast<char>((i * 193 + 5) & 0xFF);
  std::string huge = "<computers><computer1 playerName=\"" + std::string(6u << 20, 'x') + "\"/>";
  const std::string cases[] = {
      "",
      "not xml at all",
      binary,
      "<computers><computer1 playerName=\"A\"/>",         // truncated
      "<Title><item1 title=\"a\"/></Title>",              // wrong root
      "<computers><computer1/><computer3/></computers>",  // a gap
      "<computers><computer1/><computer1/></computers>",  // a repeat is a gap
      "<computers><computer1/><extra/></computers>",      // a stray element
      huge,
  };
  for (const std::string& xml : cases) {
    // The capture lives for one case, so the count of one error below belongs to that case alone.
    LogCapture capture(log_);
    EXPECT_TRUE(Roster(xml).empty()) << xml.substr(0, 60);
    EXPECT_EQ(capture.Count(LogLevel::Error, "GameConfig/ThreePointComputerConfig"), 1)
        << xml.substr(0, 60);
  }
  LogCapture capture(log_);
  EXPECT_TRUE(Titles("<Title><item1/><item2/><item4/></Title>").empty());
  EXPECT_EQ(capture.Count(LogLevel::Error, "GameConfig/TitleConfig"), 1);

  resources_.ForgetText(DataManager::TITLE_RESOURCE);
  resources_.SetAssetFolder("/nonexistent");
  // The capture already holds the error from the gap in the titles above; without clearing, the
  // count would be 2.
  capture.Clear();
  EXPECT_TRUE(DataManager::GetInstance().LoadTitleModel().empty());
  EXPECT_EQ(capture.Count(LogLevel::Error, "GameConfig/TitleConfig"), 1);
}

TEST_F(DataManagerTest, BadValuesAreLoggedAndTheRestLoads) {
  LogCapture capture(log_);
  auto roster = Roster(
      "<computers><!-- a note -->\n"
      "  <computer1 playerName=\"A\" shootNormalCount=\"12x\" shootColorCount=\"3\"/>\n"
      "  <computer2 playerName=\"Sound\" shootNormalCount=\"4\"/>\n"
      "  <computer3 playerName=\"Li, Wei\" highScore=\"99999999999\"/>\n"
      "</computers>");
  ASSERT_EQ(roster.size(), 3u);
  EXPECT_EQ(roster[0].shootNormalCount, 0);
  // The unreadable count "12x" becomes 0 while the colour count still scores: 0 + 3 * 2 = 6.
  EXPECT_EQ(roster[0].curScore, 6);
  EXPECT_EQ(roster[1].playerName, "Computer2");
  EXPECT_EQ(roster[1].shootNormalCount, 4);
  EXPECT_EQ(roster[2].playerName, "Computer3");
  EXPECT_EQ(roster[2].highScore, 0);
  // One each for the count "12x", the names "Sound" and "Li, Wei", and the high score too large
  // for an int.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 4);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(DataManagerTest, OneManagerForEveryThread) {
  // Drops the instance and the fixture's binding, so the threads below compete to create the first
  // manager.
  DataManager::ResetStatics();
  EXPECT_FALSE(DataManager::HasInstance());
  DataManager* seen[8] = {};
  std::vector<std::thread> threads;
  // Each thread writes only its own array element, so no lock is needed; the joins make the
  // results visible before they are compared.
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = &DataManager::GetInstance(); });
  for (auto& t : threads) t.join();
  for (DataManager* m : seen) EXPECT_EQ(m, seen[0]);
  EXPECT_TRUE(DataManager::HasInstance());

  // Unbound, the tables are empty but asking is safe.
  EXPECT_TRUE(DataManager::GetInstance().LoadTitleModel().empty());
}

}  // namespace
}  // namespace swish::testing
