/*
 * Checks the daily challenge's rules: dates as day numbers, the mode and seed that follow from a
 * day, the result code, the streak, and the table of days played. The first four tests pass values
 * straight to the functions and need no file. The DailyTable tests point the static table path
 * into a test folder, where Begin records a try, Finish enters its score and ReadTable reads the
 * file back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/core/DailyChallenge.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

TEST(DailyChallenge, DayNumbersOfDates) {
  // An empty day means the date must be refused.
  struct Case {
    const char* date;
    std::optional<int64_t> day;
  };
  // Day 0 is 1970-01-01 and earlier dates are refused. 2100 is no leap year, so its 29 February is
  // refused while that of 2024 is accepted. The shape is strict too: a one-digit month, a trailing
  // letter, slashes or a plus sign each fail.
  const std::vector<Case> cases = {
      {"1970-01-01", 0},     {"2000-03-01", 11017}, {"2024-02-29", 19782}, {"2026-12-25", 20812},
      {"2026-12-26", 20813}, {"2100-03-01", 47541}, {"2025-02-29", {}},    {"2100-02-29", {}},
      {"1969-12-31", {}},    {"2026-13-01", {}},    {"2026-04-31", {}},    {"2026-1-05", {}},
      {"2026-01-05x", {}},   {"2026/01/05", {}},    {"+026-01-05", {}},    {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DailyChallenge::DayNumber(c.date), c.day) << c.date;
    if (c.day) {
      EXPECT_EQ(DailyChallenge::DateOfDay(*c.day), c.date);
    }
  }
  // Steps of 37 days sample dates from 1970 into 2106, past the leap day that 2100 lacks.
  for (int64_t day = 0; day < 50000; day += 37)
    EXPECT_EQ(DailyChallenge::DayNumber(DailyChallenge::DateOfDay(day)), day) << day;
}

// Even days are contests and odd days arcade: 2026-12-25 is day 20812, a contest, and the next day
// is arcade. The table test below relies on this pair.
TEST(DailyChallenge, ModesAlternateAndEveryDayHasItsOwnSeed) {
  std::set<uint64_t> seeds;
  for (int64_t day = 20000; day < 20400; ++day) {
    EXPECT_EQ(DailyChallenge::ModeOfDay(day),
              day % 2 == 0 ? DailyMode::Contest : DailyMode::Arcade);
    seeds.insert(DailyChallenge::SeedOfDay(day));
  }
  EXPECT_EQ(seeds.size(), 400u);
  EXPECT_STREQ(DailyChallenge::SceneOf(DailyMode::Contest), "Scene2");
  EXPECT_STREQ(DailyChallenge::SceneOf(DailyMode::Arcade), "Scene1");
}

TEST(DailyChallenge, CodesReadBackAndBadOnesAreRefused) {
  const DailyCode code{"2026-12-25", DailyMode::Arcade, 1234, "0123456789ab"};
  const std::string text = DailyChallenge::FormatCode(code);
  EXPECT_EQ(text, "20261225-A-1234-0123456789ab");
  const auto back = DailyChallenge::ParseCode(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->date, code.date);
  EXPECT_EQ(back->mode, code.mode);
  EXPECT_EQ(back->score, code.score);
  EXPECT_EQ(back->check, code.check);
  // Each entry breaks the format in its own way, among them a missing check, day 32, an unknown
  // mode letter, a negative or signed score, and a check that is too short or in capitals.
  for (const char* bad :
       {"", "20261225-A-1234", "20261232-A-1-0123456789ab", "20261225-X-1-0123456789ab",
        "20261225-C--1-0123456789ab", "20261225-C-1-0123456789", "20261225-C-1-0123456789AB",
        "20261225-C-1-0123456789ab-", "2026125-C-1-0123456789ab", "20261225-C-+1-0123456789ab"})
    EXPECT_FALSE(DailyChallenge::ParseCode(bad)) << bad;
}

// The streak ends today, or yesterday if today is still unplayed. The gap at 21 December cuts the
// run to the 22nd, 23rd and 24th, giving 3 on the 24th and the 25th and 0 on the 26th. Asked for
// the 21st it gives 1, from the 20th, and ignores later dates.
TEST(DailyChallenge, StreakCountsDaysInARowUpToTodayOrYesterday) {
  auto days = [](const std::vector<std::string>& dates) {
    std::vector<DailyDay> out;
    out.reserve(dates.size());
    for (const auto& d : dates) out.push_back({d, 3, 1});
    return out;
  };
  const std::vector<DailyDay> played =
      days({"2026-12-20", "2026-12-22", "2026-12-23", "2026-12-24"});
  EXPECT_EQ(DailyChallenge::Streak(played, "2026-12-24"), 3);
  EXPECT_EQ(DailyChallenge::Streak(played, "2026-12-25"), 3) << "today not played yet";
  EXPECT_EQ(DailyChallenge::Streak(played, "2026-12-26"), 0);
  EXPECT_EQ(DailyChallenge::Streak(played, "2026-12-21"), 1);
  EXPECT_EQ(DailyChallenge::Streak(days({"2026-12-31", "2027-01-01"}), "2027-01-01"), 2);
  EXPECT_EQ(DailyChallenge::Streak({}, "2026-12-24"), 0);
}

class DailyTable : public ::testing::Test {
 protected:
  // The reset comes before the path is set so that it cannot undo it.
  void SetUp() override {
    DailyChallenge::ResetStatics();
    DailyChallenge::tableFile = (folder_ / "daily.txt").string();
  }
  // The table path, the active challenge and the recording check are static, so without this they
  // would leak into the next test.
  void TearDown() override { DailyChallenge::ResetStatics(); }
  TestFolder folder_{"daily"};
};

TEST_F(DailyTable, TheFirstTryCountsAndLaterOnesArePractice) {
  // Stands in for a real recording; Finish passes this text on as the check of its code.
  DailyChallenge::recordingCheck = [] { return std::string("aaaaaaaaaaaa"); };
  DailyChallenge::Begin("2026-12-25");
  ASSERT_TRUE(DailyChallenge::active);
  EXPECT_FALSE(DailyChallenge::active->practice);
  EXPECT_EQ(DailyChallenge::active->mode, DailyMode::Contest);
  // The try is spent from the start: leaving the game does not give it back.
  auto table = DailyChallenge::ReadTable(DailyChallenge::tableFile);
  ASSERT_EQ(table.size(), 1u);
  // Begin has already written the day's line, with -1 for a try that has no score yet.
  EXPECT_EQ(table[0].best, -1);
  EXPECT_EQ(DailyChallenge::Finish(12).check, "aaaaaaaaaaaa");

  DailyChallenge::Begin("2026-12-25");
  EXPECT_TRUE(DailyChallenge::active->practice);
  // 30 beats the 12 of the first try, yet only the number of tries may change.
  DailyChallenge::Finish(30);
  table = DailyChallenge::ReadTable(DailyChallenge::tableFile);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].best, 12) << "practice leaves the day's score alone";
  EXPECT_EQ(table[0].tries, 2);

  DailyChallenge::Begin("2026-12-26");
  EXPECT_FALSE(DailyChallenge::active->practice);
  EXPECT_EQ(DailyChallenge::active->mode, DailyMode::Arcade);
}

// Two of the seven lines survive. The others have a malformed date, a score below -1, zero tries,
// a date already seen, or an extra field.
TEST_F(DailyTable, ADamagedTableLosesOnlyItsBadLines) {
  std::ofstream(DailyChallenge::tableFile)
      << "swish-daily 1\n2026-12-24 5 1\n2026-12-2x 5 1\n2026-12-23 -2 1\n2026-12-22 4 0\n"
         "2026-12-24 9 9\n2026-12-21 7 2 extra\n2026-12-20 8 3\n";
  const auto table = DailyChallenge::ReadTable(DailyChallenge::tableFile);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].date, "2026-12-24");
  EXPECT_EQ(table[0].best, 5) << "a date's first line wins";
  EXPECT_EQ(table[1].date, "2026-12-20");
  // Without the right header line the whole file is refused, even though its second line is well
  // formed. The temporary stream closes at the end of the statement, so the text is on disk before
  // the read.
  std::ofstream(DailyChallenge::tableFile) << "not a table\n2026-12-24 5 1\n";
  EXPECT_TRUE(DailyChallenge::ReadTable(DailyChallenge::tableFile).empty());
}

}  // namespace
}  // namespace swish::testing
