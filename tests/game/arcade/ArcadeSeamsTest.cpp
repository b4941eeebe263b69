// Whole arcade games played by the real binary where play meets a seam: a
// restart while a ball is in the air, a long run of flicks, a run that starts
// in the arcade scene itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/core/CoreFixture.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveRecords.h"
#include "support/ScriptTrace.h"

namespace swish::testing {
namespace {

const std::string kBinary = SWISH_BINARY_DIR "/swish";

std::string Stamp(double time) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", time);
  return text;
}

// The flick the arcade script uses: take a ball at (240, 250), hold it at
// (240, 300), let go 260 pixels higher; straight through the still hoop.
std::string ThrowAt(double t) {
  return Stamp(t) + " press 240 250\n" + Stamp(t + 0.034) + " move 240 300\n" + Stamp(t + 0.068) +
         " release 240 560\n";
}

std::vector<TraceLine> Play(const std::string& script, ScriptOptions options) {
  EXPECT_EQ(::access(kBinary.c_str(), X_OK), 0) << "build the swish target first";
  const ScriptRun run = RunSwishScriptText(kBinary, script, options);
  EXPECT_TRUE(run.Succeeded()) << run.out.substr(0, 2000);
  return ParseTrace(run.out);
}

int Count(const std::vector<TraceLine>& lines, const std::string& kind,
          const std::string& part = "") {
  return CountLines(lines, 0, lines.size(), kind, part);
}

// Runs over the fixture's data folder, which outlives each run, and reads the
// save the runs leave there.
class ArcadeSeams : public CoreFixture {
 protected:
  std::vector<TraceLine> PlayOnTheSave(const std::string& script, const std::string& scene,
                                       const std::string& seconds) {
    ScriptOptions options;
    options.scene = scene;
    options.deviceId = "core-test-device";
    options.dataDir = folder_.string();
    options.args = {"--seconds", seconds};
    std::vector<TraceLine> lines = Play(script, options);
    // A new run of the store, to read what the game wrote.
    Restart();
    return lines;
  }
  static std::vector<ToulanjiModel> StoredHistory() {
    return SaveRecords::ParseScoreHistory(GameData::GetString("ScoreHistory", ""), nullptr);
  }
};

TEST_F(ArcadeSeams, ABallThrownBeforeARestartCountsForNoGame) {
  // Thrown at 5.0 s and restarted from the pause menu while it flies; the new
  // game throws one ball at 10.0 s.
  const std::string script =
      ThrowAt(5.0) + "5.2 click ToulanjiPause\n5.3 click Replay\n" + ThrowAt(10.0);
  const std::vector<TraceLine> lines = PlayOnTheSave(script, "Scene1", "71");
  size_t at = 0;
  ASSERT_NE(NextLine(lines, at, "level", "reason=start"), nullptr);
  ASSERT_NE(NextLine(lines, at, "level", "reason=start"), nullptr);
  const size_t restart = at;
  // The first ball goes in during the new opening and scores nothing; the
  // second starts its own streak at 1.
  const TraceLine* goal = NextLine(lines, at, "goal", "mode=arcade");
  ASSERT_NE(goal, nullptr);
  EXPECT_GT(goal->time, 10.0);
  EXPECT_EQ(FieldOf(*goal, "streak"), "1");
  EXPECT_EQ(CountLines(lines, restart, lines.size(), "goal"), 1);
  const TraceLine* over = NextLine(lines, at, "gameover", "mode=arcade");
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(FieldOf(*over, "thrown"), "1");
  EXPECT_EQ(FieldOf(*over, "goals"), "1");
  EXPECT_EQ(GameData::GetInt("HitRatio"), 100);
  const std::vector<ToulanjiModel> history = StoredHistory();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].shootCount, 1);
  EXPECT_FLOAT_EQ(history[0].hitRatio, 1);
}

TEST_F(ArcadeSeams, EveryGoodFlickOfALongRunThrows) {
  // Each swipe spends a little time above the holding band before its
  // release; that time belongs to its own touch.
  std::string script;
  for (int i = 0; i < 73; ++i) script += Stamp(2.0 + 0.8 * i) + " swipe 240 250 240 620 0.15\n";
  ScriptOptions options;
  options.deviceId = "arcade-flicks";
  const std::vector<TraceLine> lines = Play(script, options);
  EXPECT_EQ(Count(lines, "throw", "mode=arcade"), 73);
}

TEST_F(ArcadeSeams, TheStoredHistoryIsKeptWhicheverSceneTheRunStartsIn) {
  GameData::SetString("ScoreHistory", "Player,40,0.5,100#Player,30,0.4,50");
  GameData::Flush();
  // How each run reaches the arcade machine, and when it is there.
  struct Case {
    const char* scene;
    std::string way;
    double arrival;
  };
  const Case cases[] = {
      {"Scene1", "", 0},
      {"HomePage", "1.0 click ToulanjiBtn\n", 1.0},
      {"Scene2", "3.0 click Pause\n3.5 click Exit\n5.0 click ToulanjiBtn\n", 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::vector<ToulanjiModel> before = StoredHistory();
    ASSERT_EQ(before.size(), 2u);
    // A game of one basket, home, back, a game of two baskets, home.
    const double t = c.arrival;
    const std::string script = c.way + ThrowAt(t + 4) + Stamp(t + 66) + " click Exit\n" +
                               Stamp(t + 67) + " click ToulanjiBtn\n" + ThrowAt(t + 71) +
                               ThrowAt(t + 73) + Stamp(t + 133) + " click Exit\n";
    const std::vector<TraceLine> lines = PlayOnTheSave(script, c.scene, Stamp(t + 134));
    EXPECT_EQ(Count(lines, "gameover", "mode=arcade"), 2);
    std::vector<int> scores;
    for (const ToulanjiModel& record : StoredHistory()) scores.push_back(record.highScore);
    EXPECT_EQ(scores, (std::vector<int>{100, 50, 4, 2}));
    // The next case starts from the same two stored records.
    GameData::SetString("ScoreHistory", SaveRecords::FormatScoreHistory(before));
    GameData::Flush();
  }
}

}  // namespace
}  // namespace swish::testing
