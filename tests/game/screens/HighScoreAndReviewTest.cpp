/*
 * Drives the high score screen, the cover's start-up work and the review dialog on the real home
 * page. Tests seed the save or the static state in the StartApp callback, which runs after the
 * store is bound and before the page loads, then step frames so that opening and closing can
 * finish. Static state survives a scene load but not Restart, which keeps only the save; several
 * tests use that difference to tell memory from storage.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/Config.h"
#include "game/persistence/GameData.h"
#include "game/screens/ExitUI.h"
#include "game/screens/HighScoreUI.h"
#include "game/screens/HomeFixture.h"

namespace swish::test {
namespace {

using HighScoreTest = HomeFixture;
using ReviewTest = HomeFixture;
using CoverTest = HomeFixture;

// Records are separated by "#", and each holds name, count, hit ratio and high score. Call it from
// the StartApp callback: the store must be bound, and the page reads the history as it loads.
void SeedHistory(Engine&, const std::string& text) {
  GameData::SetString("ScoreHistory", text);
  GameData::Flush();
}

TEST(HighScoreFormat, RatioIsWholePercentWithHalvesToEven) {
  struct Case {
    float ratio;
    const char* text;
  };
  // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 goes down to 12 and 37.5 up
  // to 38.
  for (const Case& c : {Case{0.5f, "50%"}, Case{0.125f, "12%"}, Case{0.375f, "38%"},
                        Case{0.0f, "0%"}, Case{1.0f, "100%"}, Case{0.333f, "33%"}})
    EXPECT_EQ(HighScoreUI::FormatRatio(c.ratio), c.text) << c.ratio;
}

TEST_F(HighScoreTest, ListsTheStoredHistoryInRowsAndHidesTheRest) {
  StartApp([](Engine& e) { SeedHistory(e, "Player,40,0.5,52#Bob,30,0.125,31"); });
  ASSERT_EQ(Config::toulanjiList.size(), 2u);
  Step(1.0f);
  OpenHighScore();
  EXPECT_EQ(Config::CurScreenMode, ScreenMode::HighScorePage);
  auto& ui = *Obj("HighScore").GetComponent<HighScoreUI>();
  ASSERT_TRUE(ui.gameObject().activeSelf());
  EXPECT_FALSE(home().toulanjiBtn->activeSelf());
  EXPECT_EQ(Text(*ui.items[0], "name"), "Player");
  EXPECT_EQ(Text(*ui.items[0], "count"), "40");
  EXPECT_EQ(Text(*ui.items[0], "hitratio"), "50%");
  EXPECT_EQ(Text(*ui.items[0], "highscore"), "52");
  EXPECT_EQ(Text(*ui.items[1], "hitratio"), "12%");
  EXPECT_TRUE(ui.items[1]->activeSelf());
  // The screen has a fixed set of rows; those beyond the two records must be switched off.
  for (size_t i = 2; i < ui.items.size(); ++i) EXPECT_FALSE(ui.items[i]->activeSelf()) << i;
  EXPECT_EQ(ui.titleText->GetComponent<Label>()->text, "Race rankings");
  EXPECT_EQ(Text(*ui.clearBtn, "Label"), "Clear");
}

TEST_F(HighScoreTest, HeadersFollowTheLanguageAndAnEmptyHistoryShowsNoRows) {
  CoverUI::languageOverride = "cn";
  // The cover reads the override while the page loads, so setting it later would leave the texts
  // in English.
  StartApp([](Engine&) { CoverUI::languageOverride = "cn"; });
  Step(1.0f);
  OpenHighScore();
  auto& ui = *Obj("HighScore").GetComponent<HighScoreUI>();
  EXPECT_EQ(ui.seqText->GetComponent<Label>()->text, "名次");
  EXPECT_EQ(ui.highscoreText->GetComponent<Label>()->text, "历史最高分");
  EXPECT_EQ(Text(*ui.clearBtn, "Label"), "清空");
  for (GameObject* row : ui.items) EXPECT_FALSE(row->activeSelf());
}

TEST_F(HighScoreTest, ClearEmptiesTheHistoryForGood) {
  StartApp([](Engine& e) { SeedHistory(e, "Player,12,0.25,9"); });
  Step(1.0f);
  OpenHighScore();
  auto& ui = *Obj("HighScore").GetComponent<HighScoreUI>();
  ASSERT_TRUE(ui.items[0]->activeSelf());
  ASSERT_TRUE(Click("ClearBtn"));
  EXPECT_TRUE(Config::toulanjiList.empty());
  EXPECT_FALSE(ui.items[0]->activeSelf());
  Restart();
  EXPECT_TRUE(Config::toulanjiList.empty()) << "a new start finds no stored history";
  // The fallback "x" would come back if the key were absent, so clearing stores an empty text.
  EXPECT_EQ(GameData::GetString("ScoreHistory", "x"), "");
}

TEST_F(HighScoreTest, BackKeyClosesOnlyInItsOwnScreenModeAndNeverEndsTheApp) {
  StartApp();
  Step(1.0f);
  OpenHighScore();
  GameObject& screen = Obj("HighScore");
  // Forces a mode that does not match the open screen, to show that the key looks at the mode and
  // not at what is visible.
  Config::CurScreenMode = ScreenMode::TitlePage;
  Back();
  Step(0.5f);
  EXPECT_TRUE(screen.activeSelf()) << "the back key acts only in HighScorePage";
  Config::CurScreenMode = ScreenMode::HighScorePage;
  // Counted only now, so that the earlier press in the wrong mode does not matter.
  const int exits = HostCalls("Exit");
  Back();
  EXPECT_EQ(Config::CurScreenMode, ScreenMode::HomePage);
  EXPECT_TRUE(home().toulanjiBtn->activeSelf());
  EXPECT_EQ(HostCalls("Exit"), exits) << "one press closes the screen, nothing more";
  // The mode changes with the key press, but the screen stays active until its closing has run,
  // and it is left at the small scale.
  Step(0.5f);
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_EQ(screen.transform().localScale(), Vector3(0.01f));
}

TEST_F(HighScoreTest, ExitButtonClosesInAnyMode) {
  StartApp();
  Step(1.0f);
  OpenHighScore();
  // The same mismatch that stops the back key must not stop the button.
  Config::CurScreenMode = ScreenMode::TitlePage;
  ASSERT_TRUE(Click("ExitBtn"));
  Step(0.5f);
  EXPECT_FALSE(Obj("HighScore").activeSelf());
  EXPECT_EQ(Config::CurScreenMode, ScreenMode::HomePage);
}

TEST_F(CoverTest, SetsTheLanguageAndLoadsTheHistoryOncePerRun) {
  StartApp([](Engine& e) {
    // Set to Chinese first, so that finding "en" afterwards proves the cover wrote it.
    Config::Language = "cn";
    SeedHistory(e, "Player,40,0.5,52#Player,30,0.4,31");
  });
  EXPECT_EQ(Config::Language, "en") << "the cover chooses English unless told otherwise";
  EXPECT_EQ(Text(*home().toulanjiBtn, "Label"), "Race");
  ASSERT_EQ(Config::toulanjiList.size(), 2u);
  engine->LoadSceneNow("HomePage");  // back from a mode
  Step(DT);
  EXPECT_EQ(Config::toulanjiList.size(), 2u) << "a second wake must not repeat the records";

  // Restart clears the override along with the other statics, so it is set in the callback, which
  // runs after that.
  Restart([](Engine&) { CoverUI::languageOverride = "cn"; });
  EXPECT_EQ(Config::Language, "cn");
  EXPECT_EQ(Text(*home().toulanjiBtn, "Label"), "时间赛");
  EXPECT_EQ(Text(*home().threePointBtn, "Label"), "三分球大赛");
}

TEST_F(ReviewTest, OfferedAfterThreeGameOversUntilAccepted) {
  StartApp([](Engine&) { Config::reviewTimes = 2; });
  EXPECT_FALSE(Obj("ExitUI").activeSelf());
  // The counter is static and is read as the page loads, hence the reload after each change.
  Config::reviewTimes = 3;
  engine->LoadSceneNow("HomePage");
  Step(0.5f);
  // Belongs to this load of the scene; after another load the dialog has to be looked up again.
  GameObject& dialog = Obj("ExitUI");
  EXPECT_TRUE(dialog.activeSelf());
  EXPECT_TRUE(Obj("Black").activeSelf());
  EXPECT_EQ(dialog.transform().localScale(), Vector3(1));
  // Showing the dialog restarts the count, so a dismissal costs three more games.
  EXPECT_EQ(Config::reviewTimes, 0);

  // Dismissed: two more games do not bring it back, a third does.
  ASSERT_TRUE(Click("Cancel"));
  // The backdrop goes at once, while the dialog needs a few frames to close.
  EXPECT_FALSE(Obj("Black").activeSelf());
  Step(0.4f);
  EXPECT_FALSE(dialog.activeSelf());
  Config::reviewTimes = 2;
  engine->LoadSceneNow("HomePage");
  Step(DT);
  EXPECT_FALSE(Obj("ExitUI").activeSelf());
  Config::reviewTimes = 3;
  engine->LoadSceneNow("HomePage");
  Step(0.5f);
  ASSERT_TRUE(Obj("ExitUI").activeSelf());

  // Accepted: the store page opens, the dialog stays until the app comes back.
  ASSERT_TRUE(Click("Sumbit"));
  ASSERT_EQ(engine->platform().openedUrls().size(), 1u);
  EXPECT_EQ(engine->platform().openedUrls()[0], "market://details?id=com.swish.basketball");
  EXPECT_TRUE(Obj("ExitUI").activeSelf());
  // Leaving for the store and coming back are two separate events, and only the return closes the
  // dialog.
  engine->ApplicationPause(true);
  Step(0.1f);
  EXPECT_TRUE(Obj("ExitUI").activeSelf()) << "going away does not close it";
  engine->ApplicationPause(false);
  Step(0.4f);
  EXPECT_FALSE(Obj("ExitUI").activeSelf());

  // Restart resets the statics, so the acceptance can come only from the save.
  Restart([](Engine&) { Config::reviewTimes = 5; });
  Step(0.5f);
  EXPECT_FALSE(Obj("ExitUI").activeSelf()) << "never again once accepted, also after a restart";
}

TEST_F(ReviewTest, BackKeyCancelsTheDialogBeforeAskingToEndTheApp) {
  StartApp([](Engine&) { Config::reviewTimes = 3; });
  Step(0.5f);
  ASSERT_TRUE(Obj("ExitUI").activeSelf());
  Step(1.5f);
  // The backdrop takes taps meant for the page under the dialog.
  Tap("ToulanjiBtn");
  EXPECT_EQ(scene().name(), "HomePage");
  Back();
  // The first press is used up by the dialog; the second, with the dialog gone, reaches the page
  // and asks the host to exit.
  EXPECT_EQ(HostCalls("Exit"), 0);
  Step(0.4f);
  EXPECT_FALSE(Obj("ExitUI").activeSelf());
  Back();
  EXPECT_EQ(HostCalls("Exit"), 1);
}

}  // namespace
}  // namespace swish::test
