// The result panel's figures against the stored ones, and the score history.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/arcade/ArcadeFixture.h"
#include "game/arcade/ToulanjiGameOverUI.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveRecords.h"

namespace swish::testing {
namespace {

// Drives the result panel in the real scene by writing the counters and forcing a game over, so no
// ball has to be thrown. Each test starts in play. EndGame fills the counters and shows the panel,
// Value and Arrow read one of its rows, and NextGame replays back into play so that another
// EndGame can follow. Stored figures and the score history carry over between the games of one
// test, which is what the comparisons rely on.
class ArcadeResults : public ArcadeFixture {
 protected:
  void SetUp() override {
    ArcadeFixture::SetUp();
    UseSimulatedHost({});
    LoadAndOpen();
  }
  // Ends a game with these counters, as the time-out does.
  GameObject& EndGame(int thrown, int goals, int score) {
    Data::Current.curNum = thrown;
    Data::Current.goalsNum = goals;
    Data::Current.scoreNum = score;
    // The counters must be written before this call, because the panel takes its figures from
    // them. The 0.6 s that follow let the panel finish opening, so later clicks find it at rest.
    shoot().StartGameOver();
    StepSeconds(0.6f);
    return Obj("ToulanjiGameOverUI");
  }
  // Needs the result panel open at game over, since Replay does nothing in another state. It
  // returns only once the opening is through and play runs.
  void NextGame() {
    Click("Replay");
    EXPECT_TRUE(StepUntil([] { return Config::CurGameStatusMode == GameStatusMode::Play; }, 200));
  }
  std::string Value(GameObject& panel, const char* item) {
    return panel.transform().Find(item)->Find("Value")->gameObject().GetComponent<Label>()->text;
  }
  // "red", "blue" or "none".
  std::string Arrow(GameObject& panel, const char* item) {
    Transform* t = panel.transform().Find(item);
    const bool red = t->Find("RedJiantou")->gameObject().activeSelf();
    const bool blue = t->Find("BlueJiantou")->gameObject().activeSelf();
    // Two arrows at once give "both", which matches no expected value, so such a panel fails
    // instead of passing as red.
    return red ? (blue ? "both" : "red") : (blue ? "blue" : "none");
  }
};

// The ties show the rounding: 13/40 is 32.5 and goes down to 32, while 3/8 is 37.5 and goes up to
// 38. The ratio itself stays unrounded, and zero throws give 0 instead of a division by zero.
TEST(ArcadeRatio, HalvesGoToTheEvenWholePercentAndNothingPassesTheWhole) {
  struct Case {
    int goals, thrown, percent;
    float ratio;
  };
  for (Case c : {Case{13, 40, 32, 0.325f}, Case{3, 8, 38, 0.375f}, Case{10, 30, 33, 1.0f / 3},
                 Case{1, 2, 50, 0.5f}, Case{1, 8, 12, 0.125f}, Case{5, 8, 62, 0.625f},
                 Case{0, 5, 0, 0}, Case{7, 7, 100, 1}, Case{0, 0, 0, 0},
                 // More goals than throws cannot be a share of the throws.
                 Case{2, 1, 100, 1}, Case{9, 4, 100, 1}}) {
    EXPECT_EQ(ToulanjiGameOverUI::HitRatioPercent(c.goals, c.thrown), c.percent)
        << c.goals << "/" << c.thrown;
    EXPECT_FLOAT_EQ(ToulanjiGameOverUI::HitRatio(c.goals, c.thrown), c.ratio)
        << c.goals << "/" << c.thrown;
  }
}

// With nothing stored, each figure is compared with 0, so all four arrows are red. The ratio is
// stored as the rounded whole percent, 32 for 13 of 40.
TEST_F(ArcadeResults, FirstGameShowsRedForEveryFigureAboveZero) {
  GameObject& panel = EndGame(40, 13, 26);
  EXPECT_EQ(Value(panel, "Item1"), "40");
  EXPECT_EQ(Value(panel, "Item2"), "32%");
  EXPECT_EQ(Value(panel, "Item3"), "26");
  EXPECT_EQ(Value(panel, "Item4"), "26");
  for (const char* item : {"Item1", "Item2", "Item3", "Item4"})
    EXPECT_EQ(Arrow(panel, item), "red") << item;
  EXPECT_EQ(GameData::GetInt("CurNum"), 40);
  EXPECT_EQ(GameData::GetInt("HitRatio"), 32);
  EXPECT_EQ(GameData::GetInt("CurScore"), 26);
  EXPECT_EQ(GameData::GetInt("HighScore"), 26);
  // The leaderboard got the best known before this game's figures were stored.
  EXPECT_EQ(trace().Count("host", "method=SumbitScore arg=26"), 1);
}

TEST_F(ArcadeResults, LaterGamesCompareWithTheLastAndTheBest) {
  EndGame(30, 10, 20);
  NextGame();
  // Fewer throws, a better ratio, the same score, equal to the best.
  GameObject& panel = EndGame(20, 10, 20);
  // Throws fell from 30 to 20, the ratio rose from 33% to 50%, and an equal score shows no arrow.
  EXPECT_EQ(Arrow(panel, "Item1"), "blue");
  EXPECT_EQ(Arrow(panel, "Item2"), "red");
  EXPECT_EQ(Value(panel, "Item2"), "50%");
  EXPECT_EQ(Arrow(panel, "Item3"), "none");
  EXPECT_EQ(Value(panel, "Item4"), "20");
  EXPECT_EQ(Arrow(panel, "Item4"), "none");
  EXPECT_EQ(GameData::GetInt("CurNum"), 20);
  EXPECT_EQ(GameData::GetInt("HitRatio"), 50);
  NextGame();
  // Nothing thrown: 0% with no arrows and the stored ratio kept; a worse score
  // shows the best.
  GameObject& third = EndGame(0, 0, 0);
  EXPECT_EQ(Value(third, "Item2"), "0%");
  EXPECT_EQ(Arrow(third, "Item2"), "none");
  EXPECT_EQ(GameData::GetInt("HitRatio"), 50);
  EXPECT_EQ(Arrow(third, "Item3"), "blue");
  EXPECT_EQ(Value(third, "Item4"), "20");
  // Each of the three game ends sends the best score, so the last one sends 20 although it scored
  // 0.
  EXPECT_EQ(trace().Count("host", "method=SumbitScore arg=20"), 3);
  ASSERT_EQ(Config::toulanjiList.size(), 2u);  // 20 by Player once, then 0
  EXPECT_EQ(Config::toulanjiList[0].highScore, 20);
  // The second game had the same name and score and added no entry; the one kept still has the
  // first game's ratio, 10/30 and not 0.5.
  EXPECT_FLOAT_EQ(Config::toulanjiList[0].hitRatio, 10.0f / 30);
  EXPECT_FLOAT_EQ(Config::toulanjiList[1].hitRatio, 0);
}

TEST_F(ArcadeResults, ButtonsAnswerOnlyAtGameOver) {
  GameObject& panel = EndGame(1, 1, 2);
  auto& results = *panel.GetComponent<ToulanjiGameOverUI>();
  Click("Replay");
  EXPECT_EQ(State(), GameStatusMode::None);
  // Counted after the first Replay, so that its own restart is part of the baseline.
  const int restarts = trace().Count("level", "reason=start");
  // The handler is called directly, while the panel is still closing, to get past the pointer. The
  // step after it gives a scene change the frame it would need to show.
  results.UIActive(panel.transform().Find("Replay")->gameObject());
  results.UIActive(panel.transform().Find("Exit")->gameObject());
  Step(1);
  EXPECT_EQ(trace().Count("level", "reason=start"), restarts);
  EXPECT_EQ(engine().activeScene()->name(), "Scene1");
}

TEST_F(ArcadeResults, HistoryKeepsTenStoredAndAllInMemory) {
  // Added in rising order, 100 to 111, so 111 at the front shows that recording the game sorts the
  // list from the highest down.
  for (int i = 0; i < 12; ++i) Config::toulanjiList.push_back({"Player", 10, 0.5f, 100 + i});
  EndGame(10, 5, 10);
  ASSERT_EQ(Config::toulanjiList.size(), 13u);
  EXPECT_EQ(Config::toulanjiList.front().highScore, 111);
  EXPECT_EQ(Config::toulanjiList.back().highScore, 10);
  Restart();
  std::vector<ToulanjiModel> loaded;
  SaveRecords::LoadScoreHistory(loaded);
  ASSERT_EQ(loaded.size(), 10u);
  EXPECT_EQ(loaded.front().highScore, 111);
  // The ten best of the thirteen are 111 down to 102; 101, 100 and the new 10 are not saved.
  EXPECT_EQ(loaded.back().highScore, 102);
}

TEST_F(ArcadeResults, SubmitStoresTheGameInTheLocalRankingsAndSaysAtWhichPlace) {
  struct Case {
    std::vector<int> earlier;  // scores already in the history
    int score;
    const char* lang;
    const char* message;
  };
  const std::vector<int> twelve = {111, 110, 109, 108, 107, 106, 105, 104, 103, 102, 101, 100};
  // A score of 20 between 30 and 10 takes place 2. After the twelve, a 10 comes thirteenth, beyond
  // the ten saved.
  for (const Case& c : {Case{{}, 0, "en", "Saved to the local rankings, No. 1"},
                        Case{{30, 10}, 20, "en", "Saved to the local rankings, No. 2"},
                        Case{{30, 10}, 20, "cn", "已保存到本地排行榜，第2名"},
                        // Below the ten the save keeps: stored in this run's
                        // list, and no place to tell.
                        Case{twelve, 10, "en", "Saved to the local rankings"}}) {
    SCOPED_TRACE(c.message);
    // All cases run in one scene, so the list left by the case before is emptied first.
    Config::toulanjiList.clear();
    for (int s : c.earlier) Config::toulanjiList.push_back({"Player", 10, 0.5f, s});
    Config::Language = c.lang;
    GameObject& panel = EndGame(10, 5, c.score);
    // As if the game had not been recorded when the panel showed: Submit
    // stores it.
    std::erase_if(Config::toulanjiList,
                  [&](const ToulanjiModel& m) { return m.highScore == c.score; });
    GameObject& message = panel.transform().Find("SubmitMessage")->gameObject();
    // Also checks, from the second case on, that the message of the game before is hidden again.
    EXPECT_FALSE(message.activeSelf());
    Click("Sumbit");
    // The second click must not store the game twice; the count below stays at 1.
    Click("Sumbit");
    EXPECT_TRUE(message.activeSelf());
    EXPECT_EQ(message.GetComponent<Label>()->text, c.message);
    EXPECT_EQ(std::count_if(Config::toulanjiList.begin(), Config::toulanjiList.end(),
                            [&](const ToulanjiModel& m) { return m.highScore == c.score; }),
              1);
    std::vector<ToulanjiModel> saved;
    SaveRecords::LoadScoreHistory(saved);
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(),
                            [&](const ToulanjiModel& m) { return m.highScore == c.score; }),
              c.earlier.size() < 10 ? 1 : 0);
    NextGame();
  }
}

}  // namespace
}  // namespace swish::testing
