// The statistics table beside the save: counting, the arcade window, the file
// round trip and what a damaged file loads as.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "game/persistence/PlayStats.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

// Binary mode keeps the bytes as they are on disk, so a comparison also covers line ends.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A count holds balls thrown, then balls made. The same throws are read back summed by station and
// summed by rack position.
TEST(PlayStatsTest, ThrowsAndBasketsAddUpByStationPositionAndColourBall) {
  PlayStats t;
  // Station 2: the whole rack thrown, the first and the colour ball made.
  for (int p = 1; p <= 5; ++p) EXPECT_TRUE(t.AddThrow(2, p));
  EXPECT_TRUE(t.AddBasket(2, 1));
  EXPECT_TRUE(t.AddBasket(2, 5));
  EXPECT_TRUE(t.AddThrow(4, 5));
  EXPECT_EQ(t.Station(2), (PlayStats::Count{5, 2}));
  EXPECT_EQ(t.Station(4), (PlayStats::Count{1, 0}));
  // Position 5 was thrown from stations 2 and 4 and made only at 2, which gives 2 thrown and 1
  // made. The colour ball is that fifth position, so both views must agree.
  EXPECT_EQ(t.Position(5), (PlayStats::Count{2, 1}));
  EXPECT_EQ(t.Colour(), t.Position(5));
  EXPECT_EQ(t.Position(3), (PlayStats::Count{1, 0}));
  // A basket needs a throw before it; places off the court count nothing.
  EXPECT_FALSE(t.AddBasket(2, 1)) << "the one throw from position 1 has already scored";
  // Station 3 has no throw at all, so its basket is refused although station 2 has throws from the
  // same position.
  EXPECT_FALSE(t.AddBasket(3, 1));
  EXPECT_FALSE(t.AddThrow(0, 1));
  EXPECT_FALSE(t.AddThrow(6, 1));
  EXPECT_FALSE(t.AddThrow(1, 6));
  EXPECT_EQ(t.Station(2), (PlayStats::Count{5, 2}));
}

TEST(PlayStatsTest, TheArcadeKeepsTheLastTwentyGamesOldestFirst) {
  PlayStats t;
  for (int32_t game = 1; game <= 25; ++game) t.AddArcadeGame({game, game * 10});
  // A game without any level is not entered. Had it been, it would have pushed out one more game
  // and the front would be game 7.
  t.AddArcadeGame({});
  ASSERT_EQ(t.ArcadeGames().size(), PlayStats::ARCADE_WINDOW);
  // Games 1 to 25 go through a window of 20, so 1 to 5 drop out and game 6 becomes the oldest.
  EXPECT_EQ(t.ArcadeGames().front(), (std::vector<int32_t>{6, 60}));
  EXPECT_EQ(t.ArcadeGames().back(), (std::vector<int32_t>{25, 250}));
  // The window survives the file: a full table reloads whole.
  std::string problem;
  auto again = PlayStats::FromText(t.ToText(), &problem);
  ASSERT_TRUE(again) << problem;
  EXPECT_EQ(*again, t);
}

TEST(PlayStatsTest, ASavedTableReloadsAsItWasAndReplacesTheOldFile) {
  TestFolder folder("playstats");
  Log log;
  log.SetEchoToStderr(false);
  LogCapture lines(log);
  PlayStats t;
  t.AddThrow(1, 1);
  t.AddBasket(1, 1);
  t.AddThrow(5, 5);
  t.AddArcadeGame({42, 150, 0});
  ASSERT_TRUE(t.Save(folder.path().string(), log));
  // A contest line holds station, position, thrown and made. Only the two cells with throws get a
  // line, and the arcade line keeps its level of 0 points.
  EXPECT_EQ(ReadAll(folder / "PlayStats.txt"),
            "swish-stats 1\ncontest 1 1 1 1\ncontest 5 5 1 0\narcade 42 150 0\n");
  EXPECT_EQ(PlayStats::Load(folder.path().string(), log), t);

  t.AddThrow(3, 2);
  // The second save meets an existing file, so this covers replacing it; the temporary file must
  // be gone afterwards.
  ASSERT_TRUE(t.Save(folder.path().string(), log));
  EXPECT_EQ(PlayStats::Load(folder.path().string(), log), t);
  EXPECT_FALSE(std::filesystem::exists(folder / "PlayStats.txt.tmp"));
  // The capture has been listening since before the first save, so this covers both saves and both
  // loads.
  EXPECT_TRUE(lines.Lines().empty()) << lines.Lines().front().text;
  // No file yet is an empty table, and no news.
  TestFolder fresh("playstats-fresh");
  EXPECT_TRUE(PlayStats::Load(fresh.path().string(), log).Empty());
  EXPECT_TRUE(lines.Lines().empty());
}

TEST(PlayStatsTest, ADamagedFileLoadsAsAnEmptyTableWithAWarning) {
  const std::string head = "swish-stats 1\n";
  // One bad line discards the whole table, even where the lines before it are good: in the case of
  // a cell given twice, the first line alone would be valid.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"another file", "GameStatus\n"},
      {"another version", "swish-stats 2\ncontest 1 1 1 1\n"},
      {"a word for a number", head + "contest 1 1 two 1\n"},
      {"a negative number", head + "contest 1 1 -1 0\n"},
      {"too big a number", head + "contest 1 1 99999999999 0\n"},
      {"more made than thrown", head + "contest 1 1 2 3\n"},
      {"no such station", head + "contest 6 1 2 1\n"},
      {"no such rack place", head + "contest 1 0 2 1\n"},
      {"a cell twice", head + "contest 1 1 2 1\ncontest 1 1 2 1\n"},
      {"a short line", head + "contest 1 1 2\n"},
      {"an arcade game of no level", head + "arcade\n"},
      {"an unknown line", head + "bowling 1 2\n"},
      {"binary bytes", head + std::string("\x00\xff\x80", 3) + "\n"},
      {"more than twenty games",
       [&] {
         std::string t = head;
         // 21 games are one more than the window. Adding games one by one drops the oldest, but a
         // file with too many is refused.
         for (int i = 0; i < 21; ++i) t += "arcade 1\n";
         return t;
       }()},
      {"far too long", head + std::string(PlayStats::MAX_FILE_BYTES, '\n')},
  };
  TestFolder folder("playstats-damaged");
  // Each text goes through the parser directly and then through a file, since loading must turn
  // the parser's refusal into an empty table. The log is new for each case, so the single warning
  // belongs to that case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(PlayStats::FromText(c.text));
    WriteAll(folder / "PlayStats.txt", c.text);
    Log log;
    log.SetEchoToStderr(false);
    LogCapture lines(log);
    EXPECT_TRUE(PlayStats::Load(folder.path().string(), log).Empty());
    EXPECT_EQ(lines.Count(LogLevel::Warning, "is damaged"), 1);
  }
  // Blank lines and extra spaces are not damage.
  auto ok = PlayStats::FromText(head + "\n  contest 2  3 4 1 \n\narcade 7\n");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->Cell(2, 3), (PlayStats::Count{4, 1}));
}

}  // namespace
}  // namespace swish::testing
