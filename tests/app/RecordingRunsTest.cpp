/*
 * Saves a series of games into a fresh folder and checks which recordings KeepRecording leaves
 * there: the newest ones, plus a best file for each mode read back from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/RecordingRuns.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

namespace fs = std::filesystem;

// A minimal recording, where a score of -1 means the mode was not played. It has one frame and one
// event because a recording without input is not kept.
Recording Game(int contest, int arcade, const std::string& tag) {
  Recording r;
  r.settings.script = tag;
  r.frames = {TickSeconds(4)};
  r.events.push_back({0, "0.01 click " + tag});
  r.bestContest = contest;
  r.bestArcade = arcade;
  return r;
}

int BestOf(const fs::path& file, bool contest) {
  const RecordingRead read = ReadRecordingFile(file.string());
  EXPECT_TRUE(read.ok()) << file << ": " << read.error;
  return contest ? read.recording.bestContest : read.recording.bestArcade;
}

TEST(KeepRecording, KeepsTheLastGamesAndTheBestOfEachMode) {
  const TestFolder folder("keep");
  const std::string data = folder.path().string();
  // The set sorts paths by name, so the check on the oldest survivor also needs names that sort in
  // the order of saving.
  std::set<std::string> kept;
  for (int i = 0; i < KEPT_RECORDINGS + 5; ++i) {
    // Contest scores rise to 12 then fall; the arcade is played once, early.
    const int contest = i <= 12 ? i : 24 - i;
    const std::string file =
        KeepRecording(data, Game(contest, i == 3 ? 40 : -1, "g" + std::to_string(i)));
    ASSERT_FALSE(file.empty());
    kept.insert(file);
  }
  std::set<std::string> games;
  for (const auto& entry : fs::directory_iterator(folder / "recordings"))
    if (entry.path().filename().string().starts_with("game-")) games.insert(entry.path().string());
  ASSERT_EQ(games.size(), static_cast<size_t>(KEPT_RECORDINGS));
  // The newest stay, the first five went.
  EXPECT_EQ(*games.begin(), *std::next(kept.begin(), 5));
  EXPECT_EQ(BestOf(folder / "recordings" / "best-contest.swishrec", true), 12);
  // Game 3, the only arcade one, is among the five dropped, so the best file must outlive the game
  // it came from.
  EXPECT_EQ(BestOf(folder / "recordings" / "best-arcade.swishrec", false), 40);

  EXPECT_TRUE(KeepRecording(data, Recording{}).empty()) << "a run that read no input";
}

}  // namespace
}  // namespace swish::testing
