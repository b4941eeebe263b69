// Recording, ranking and the result panel of both contest variants.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/contest/ResultsFixture.h"
#include "game/persistence/GameData.h"

namespace swish::testing {
namespace {

using ContestResultsTest = ResultsFixture;

// Five computers with these (normal, colour) counts, then the player.
void RoundOne(std::initializer_list<std::pair<int, int>> computers) {
  // The modes and tables in Config are global, so they hold until the next assignment or Clear.
  // These two settings go with threePointDic, as RoundTwo's settings go with
  // threePointRoundTwoDic.
  Config::CurPlayMode = PlayMode::PlayerToComputer;
  Config::CurRoundMode = RoundMode::RoundOne;
  int n = 0;
  // Names follow list order, so the first pair becomes C1 and the fifth C5. The 22 is the value
  // the highScore cell later shows for a computer.
  for (auto [normal, color] : computers) {
    const std::string name = "C" + std::to_string(++n);
    Config::threePointDic.Add(name, Record(name, normal, color, 22));
  }
  // The player starts with no hits and must already be in the table when Turn and Result run,
  // because the shooter is looked up by curPlayerName.
  Config::threePointDic.Add("Player", Record("Player", 0, 0));
  Config::curPlayerName = "Player";
}

TEST_F(ContestResultsTest, EqualScoresRankByBallsMadeAndThePlayerRowIsMarked) {
  // Player 18 from 14 balls (10 + 4 colour); C2 18 from 15 (12 + 3).
  RoundOne({{9, 2}, {12, 3}, {5, 1}, {20, 5}, {4, 0}});
  // A normal ball counts one point and a colour ball two: 10 + 2 * 4 = 18, level with C2's 12 + 2
  // * 3. C2 made 15 balls to the player's 14 and so ranks second.
  Turn(10, 4);
  const ContestOutcome outcome = Result();
  const char* order[] = {"C4", "C2", "Player", "C1", "C3", "C5"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(RowShown(i));
    EXPECT_EQ(Cell(i, "name"), order[i]);
    // The table itself ends up in ranking order, not just the panel: the entries went in as C1 to
    // C5 and then Player.
    EXPECT_EQ(Config::threePointDic.At(i).first, order[i]);
  }
  EXPECT_EQ(outcome.playerRank, 3);
  EXPECT_EQ(Cell(2, "normalCount"), "10");
  EXPECT_EQ(Cell(2, "colorCount"), "4");
  // The ratio is balls made out of 25, whatever their colour: 14 / 25 = 56%.
  EXPECT_EQ(Cell(2, "ratio"), "56%");
  EXPECT_EQ(Cell(2, "score"), "18");
  EXPECT_EQ(Cell(2, "highScore"), "18");
  EXPECT_EQ(Cell(0, "ratio"), "100%");
  // C4 scores 30 here, yet the cell keeps the 22 its Record was built with.
  EXPECT_EQ(Cell(0, "highScore"), "22");
  EXPECT_EQ(RowSprite(2), "rank_lb_3");
  for (size_t i : {0u, 1u, 3u, 4u, 5u}) EXPECT_EQ(RowSprite(i), "rank_lb_2");
  EXPECT_FALSE(widgets_.page->activeSelf());
  EXPECT_TRUE(widgets_.gameOverObj->activeSelf());
}

TEST_F(ContestResultsTest, OnlyATopThreeFinishOpensTheNextRound) {
  struct Case {
    int normal, color, rank;
    bool advance;
  };
  // Computers score 28, 25, 20, 15, 10.
  for (Case c :
       {Case{20, 5, 1, true}, Case{13, 4, 3, true}, Case{11, 2, 4, false}, Case{0, 0, 6, false}}) {
    // The table outlives each pass, so the previous case's records have to go before RoundOne adds
    // the same names again.
    Config::threePointDic.Clear();
    RoundOne({{18, 5}, {15, 5}, {10, 5}, {5, 5}, {0, 5}});
    Turn(c.normal, c.color);
    const ContestOutcome outcome = Result();
    EXPECT_EQ(outcome.playerRank, c.rank);
    EXPECT_EQ(outcome.advance, c.advance);
    EXPECT_EQ(widgets_.nextBtn->GetComponent<Button>()->isEnabled, c.advance) << c.rank;
    EXPECT_EQ(NextLabel().color.r, c.advance ? 1.0f : 0.5f) << c.rank;
  }
}

TEST_F(ContestResultsTest, BestScoresAreStoredWhenBeatenAndFlushed) {
  RoundOne({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}});
  GameData::SetInt("Player", 12);
  Turn(5, 1);  // 7: short of the stored 12
  Result();
  EXPECT_EQ(Cell(0, "highScore"), "12");
  Config::threePointDic.Clear();
  RoundOne({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}});
  Turn(11, 2);  // 15
  Result();
  EXPECT_EQ(Cell(0, "highScore"), "15");
  // No Flush is called here before Reopen, so the 15 has to have been written in the course of
  // Result.
  Reopen();
  EXPECT_EQ(GameData::GetInt("Player"), 15);
}

TEST_F(ContestResultsTest, AFirstTimeNameScoringNothingEntersTheStoreWithZero) {
  RoundOne({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}});
  Turn(0, 0);
  Result();
  EXPECT_EQ(Cell(5, "highScore"), "0");
  EXPECT_EQ(Cell(5, "ratio"), "0%");
  EXPECT_TRUE(GameData::HasKey("Player"));
  GameData::Flush();
  Reopen();
  EXPECT_TRUE(GameData::HasKey("Player"));
  // The default of -1 tells a stored 0 apart from a missing key, which GetInt would otherwise
  // answer alike.
  EXPECT_EQ(GameData::GetInt("Player", -1), 0);
}

// Round two: the player and two computers, all sharing round one's records.
void RoundTwo(int playerScore, int c1Score, int c2Score) {
  Config::CurPlayMode = PlayMode::PlayerToComputer;
  Config::CurRoundMode = RoundMode::RoundTwo;
  Config::threePointRoundTwoDic.Add("Player", Record("Player", playerScore, 0));
  Config::threePointRoundTwoDic.Add("C1", Record("C1", c1Score, 0));
  Config::threePointRoundTwoDic.Add("C2", Record("C2", 0, 0));
  // C2 is the last shooter, so its entry starts at zero and Turn fills it in. The scores are
  // passed as normal balls, which makes points and balls equal.
  Config::curPlayerName = "C2";
  Turn(c2Score, 0);
}

TEST_F(ContestResultsTest, WinningRoundTwoAddsATrophyToTheSaveFile) {
  struct Case {
    int player, rank;
    bool trophy;
  };
  for (Case c : {Case{20, 1, true}, Case{15, 2, false}, Case{5, 3, false}}) {
    // A win leaves 5 in the store, so each case starts again from a flushed 4.
    GameData::SetInt("CupCount", 4);
    GameData::Flush();
    Config::threePointRoundTwoDic.Clear();
    // The first case wins and leaves this object active; without hiding it the later cases could
    // not show that a lost round keeps it hidden.
    widgets_.congratulationObj->SetActive(false);
    RoundTwo(c.player, 18, 10);
    const ContestOutcome outcome = Result();
    EXPECT_EQ(outcome.playerRank, c.rank);
    EXPECT_EQ(outcome.trophy, c.trophy);
    EXPECT_EQ(widgets_.congratulationObj->activeSelf(), c.trophy);
    if (c.trophy) {
      EXPECT_EQ(widgets_.congratulationObj->GetComponent<Label>()->text,
                "Congratulations, you win a trophy!");
    }
    // The marked row and the rank follow "Player", although curPlayerName is C2 by now.
    EXPECT_EQ(RowSprite(static_cast<size_t>(c.rank - 1)), "rank_lb_3");
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(RowShown(i), i < 3) << i;
    EXPECT_FALSE(widgets_.nextBtn->activeSelf());
    EXPECT_FALSE(widgets_.replayBtn->activeSelf());
    EXPECT_FALSE(widgets_.tipObj->activeSelf());
    Reopen();
    EXPECT_EQ(GameData::GetInt("CupCount"), c.trophy ? 5 : 4) << c.player;
    EXPECT_EQ(GameData::GetInt("C2"), 10);  // a computer's best is stored too
  }
}

TEST_F(ContestResultsTest, ASkipShowsTheComputersPlannedTotals) {
  RoundTwo(17, 0, 0);
  plans_.resize(2);
  // The first five numbers add up to the normal balls, the sixth is the colour balls and the last
  // the score: 4 + 3 + 3 + 3 + 3 = 16, and 16 + 2 * 5 = 26.
  plans_[0] = {4, 3, 3, 3, 3, 5, 26};
  plans_[1] = {3, 3, 3, 3, 3, 4, 23};
  // Spent plans would show nothing: the copies are what counts.
  isSkip_ = true;
  const ContestOutcome outcome = Result();
  // Result uses up the skip request, so it cannot carry over to a later result.
  EXPECT_FALSE(isSkip_);
  EXPECT_EQ(outcome.playerRank, 3);
  EXPECT_EQ(Cell(0, "name"), "C1");
  EXPECT_EQ(Cell(0, "normalCount"), "16");
  EXPECT_EQ(Cell(0, "colorCount"), "5");
  EXPECT_EQ(Cell(0, "ratio"), "84%");
  EXPECT_EQ(Cell(0, "score"), "26");
  EXPECT_EQ(Cell(1, "name"), "C2");
  EXPECT_EQ(Cell(1, "score"), "23");
  EXPECT_EQ(Cell(1, "ratio"), "76%");
  // The planned total fills C1's row but does not become a stored best score.
  EXPECT_FALSE(GameData::HasKey("C1"));
}

TEST_F(ContestResultsTest, TwoPlayersWithEqualScoresDrawAndTheHigherRatioIsListedFirst) {
  Config::CurPlayMode = PlayMode::PlayerToPlayer;
  GameData::SetInt("Player1", 25);
  Config::curPlayerName = "Player1";
  Turn(20, 0);  // 20 from 20 balls
  // The first player's result has to be taken while curPlayerName still says Player1; the second
  // player's comes from Result below.
  results_.PlayerToPlayerResult();
  Config::curPlayerName = "Player2";
  Turn(10, 5);  // 20 from 15 balls
  const ContestOutcome outcome = Result();
  // Only the points decide a draw. The ratios, 20 / 25 = 80% and 15 / 25 = 60%, merely order the
  // two rows.
  EXPECT_TRUE(outcome.draw);
  EXPECT_EQ(Cell(0, "name"), "Player1");
  EXPECT_EQ(Cell(0, "ratio"), "80%");
  EXPECT_EQ(Cell(0, "highScore"), "20");  // this game's score, not the stored 25
  EXPECT_EQ(Cell(1, "name"), "Player2");
  EXPECT_TRUE(widgets_.drawGameObj->activeSelf());
  EXPECT_TRUE(widgets_.gameOverItemObjs[1]->transform().Find("Icon")->gameObject().activeSelf());
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(RowShown(i), i < 2);
    if (i < 2) {
      // With two human players neither row gets the player's marking, rank_lb_3.
      EXPECT_EQ(RowSprite(i), "rank_lb_2");
    }
  }
  EXPECT_FALSE(widgets_.nextBtn->activeSelf());
  Reopen();
  // The stored 25 beats this game's 20 and stays, while Player2 had no entry and gets 20.
  EXPECT_EQ(GameData::GetInt("Player1"), 25);
  EXPECT_EQ(GameData::GetInt("Player2"), 20);
}

TEST_F(ContestResultsTest, TwoPlayersWithDifferentScoresAreNoDraw) {
  Config::CurPlayMode = PlayMode::PlayerToPlayer;
  Config::curPlayerName = "Player1";
  Turn(13, 0);
  results_.PlayerToPlayerResult();
  Config::curPlayerName = "Player2";
  // 14 + 2 * 1 = 16 beats 13, so the second shooter is listed first.
  Turn(14, 1);
  EXPECT_FALSE(Result().draw);
  EXPECT_EQ(Cell(0, "name"), "Player2");
  EXPECT_EQ(Cell(1, "ratio"), "52%");
  EXPECT_FALSE(widgets_.drawGameObj->activeSelf());
}

TEST_F(ContestResultsTest, AShooterMissingFromTheTableIsLoggedNotRecorded) {
  LogCapture capture(engine().log());
  RoundOne({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}});
  // This has to follow RoundOne, which sets curPlayerName to "Player".
  Config::curPlayerName = "Nobody";
  Turn(5, 5);
  Result();
  EXPECT_TRUE(capture.Contains("\"Nobody\" is not in threePointDic"));
  EXPECT_FALSE(GameData::HasKey("Nobody"));
  // An unknown shooter costs only the record; the panel still opens.
  EXPECT_TRUE(widgets_.gameOverObj->activeSelf());
}

}  // namespace
}  // namespace swish::testing
