/*
 * Runs the home page in an app driven by HomeFixture and checks it from outside. A test starts the
 * app with StartApp or Restart, steps time until the slides and scale tweens have settled, presses
 * buttons by name or the back key, then reads positions, texts, sprites, the screen mode and the
 * counted host calls. What the page must find when it comes up, such as saved trophies, high
 * scores or a replaced config text, is set in the callback given to Restart. Config, GameData and
 * CoverUI hold this state in statics, so the tests that loop over cases set it anew for each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/core/Config.h"
#include "game/persistence/GameData.h"
#include "game/screens/ExitUI.h"
#include "game/screens/HighScoreUI.h"
#include "game/screens/HomeFixture.h"

namespace swish::test {
namespace {

using HomePageTest = HomeFixture;

TEST_F(HomePageTest, StartSlidesTheButtonsInAndKeepsTheScreenOn) {
  StartApp();
  EXPECT_EQ(Config::CurScreenMode, ScreenMode::HomePage);
  EXPECT_EQ(HostCalls("ChildProtection"), 1);
  EXPECT_EQ(engine->platform().sleepTimeout(), -1);
  // The checks below are on resting places, so the slide has to be over before they are read.
  Step(1.5f);
  const HomePageUI& h = home();
  EXPECT_EQ(h.soundBtn->transform().localPosition(), Vector3(336, 580, 0));
  EXPECT_EQ(h.toulanjiBtn->transform().localPosition(), Vector3(-60, -90, 0));
  EXPECT_EQ(h.threePointBtn->transform().localPosition(), Vector3(-60, -220, 0));
  EXPECT_EQ(h.highScoreBtn->transform().localPosition(), Vector3(-60, -350, 0));
  // The sub menu starts closed: its buttons are shrunk to nothing rather than moved away, and
  // isEnter is false.
  EXPECT_EQ(h.playToPlay->transform().localScale(), Vector3(0));
  EXPECT_FALSE(h.isEnter);
}

TEST_F(HomePageTest, TappingTheArcadeAndTheContestButtonsLoadsTheirScenes) {
  struct Case {
    const char* button;
    const char* scene;
    bool openSubMenu;
    PlayMode mode;
  };
  for (const Case& c : {Case{"ToulanjiBtn", "Scene1", false, PlayMode::PlayerToComputer},
                        Case{"PlayToPlayBtn", "Scene2", true, PlayMode::PlayerToPlayer},
                        Case{"PlayToComputerBtn", "Scene2", true, PlayMode::PlayerToComputer}}) {
    SCOPED_TRACE(c.button);
    // The tap of the case before left the app in another scene, so each case needs a new start.
    // RoundTwo is set here so that finding RoundOne at the end proves it was reset on the way.
    Restart([](Engine&) {
      Config::CurPlayMode = PlayMode::PlayerToPlayer;
      Config::CurRoundMode = RoundMode::RoundTwo;
    });
    // Starts from the opposite of the expected mode; otherwise the check could pass without the
    // button having set anything.
    Config::CurPlayMode =
        c.mode == PlayMode::PlayerToPlayer ? PlayMode::PlayerToComputer : PlayMode::PlayerToPlayer;
    Step(1.5f);
    // The two contest choices have scale zero until the sub menu is open, so it is opened first
    // and given a second to grow them.
    if (c.openSubMenu) {
      Tap("ThreePointBtn");
      Step(1.0f);
    }
    Tap(c.button);
    EXPECT_EQ(scene().name(), c.scene);
    // Play mode and round are checked for the contest scene alone; the arcade case is judged by
    // its scene name.
    if (std::string(c.scene) == "Scene2") {
      EXPECT_EQ(Config::CurPlayMode, c.mode);
      EXPECT_EQ(Config::CurRoundMode, RoundMode::RoundOne);
    }
  }
}

TEST_F(HomePageTest, TwoQuickPressesOfTheContestButtonRunBothSequencesSideBySide) {
  StartApp();
  Step(1.5f);
  ASSERT_TRUE(Click("ThreePointBtn"));
  EXPECT_TRUE(home().isEnter);
  // The second press must fall before the opening's last step at 0.4 s, so that this step is still
  // waiting when the closing begins. The flag flips with each press, not when a sequence ends.
  Step(0.3f);
  ASSERT_TRUE(Click("ThreePointBtn"));
  EXPECT_FALSE(home().isEnter);
  Step(1.5f);
  // The opening's last step (scale the player button up, at 0.4 s) came after
  // the closing had shrunk it (at 0.3 s) and replaced that tween; the rest of
  // the closing came later and won.
  EXPECT_EQ(home().playToPlay->transform().localScale(), Vector3(1));
  EXPECT_EQ(home().playToComputer->transform().localScale(), Vector3(0));
  EXPECT_EQ(home().highScoreBtn->transform().localPosition(), Vector3(-60, -350, 0));
}

// While the sub menu is open the rankings button rests 100 units lower, at -450 instead of -350,
// and closing it brings the button back.
TEST_F(HomePageTest, SubMenuOpensAndClosesWithTheRankingsButtonMakingRoom) {
  StartApp();
  Step(1.5f);
  Click("ThreePointBtn");
  Step(1.0f);
  EXPECT_EQ(home().highScoreBtn->transform().localPosition(), Vector3(-60, -450, 0));
  EXPECT_EQ(home().playToPlay->transform().localScale(), Vector3(1));
  EXPECT_EQ(home().playToComputer->transform().localScale(), Vector3(1));
  Click("ThreePointBtn");
  Step(1.0f);
  EXPECT_EQ(home().highScoreBtn->transform().localPosition(), Vector3(-60, -350, 0));
  EXPECT_EQ(home().playToPlay->transform().localScale(), Vector3(0));
}

TEST_F(HomePageTest, RankingsOpensTheHostLeaderboardOnlyWhenSignedInElseTheLocalHighScores) {
  for (const bool signedIn : {true, false}) {
    SCOPED_TRACE(signedIn ? "signed in" : "no host");
    // Clears the answers of the pass before; a sign-in left over from it would send the second
    // pass to the host's leaderboard too.
    hostSettings = {};
    if (signedIn) hostSettings.answers["GetGoogleGameSingedIn"] = "true";
    // One local record; its last field, 42, is the figure expected in the first row of the local
    // page.
    Restart([](Engine&) { Config::toulanjiList = {{"Player", 31, 0.5f, 42}}; });
    Step(1.5f);
    Tap("HighScoreBtn");
    Step(0.5f);
    EXPECT_EQ(HostCalls("ShowLeaderboards"), signedIn ? 1 : 0);
    EXPECT_EQ(Obj("HighScore").activeSelf(), !signedIn);
    EXPECT_EQ(Config::CurScreenMode, signedIn ? ScreenMode::HomePage : ScreenMode::HighScorePage);
    // For a signed-in player the local page stays inactive and the screen mode unchanged, so the
    // rest concerns the local page only.
    if (signedIn) continue;
    EXPECT_EQ(Obj("HighScore").transform().localScale(), Vector3(1));
    EXPECT_FALSE(home().toulanjiBtn->activeSelf()) << "the home controls hide behind it";
    const HighScoreUI& ranks = *home().highScoreLocal->GetComponent<HighScoreUI>();
    EXPECT_EQ(Text(*ranks.items[0], "highscore"), "42");
    EXPECT_TRUE(ranks.items[0]->activeSelf());
    // The back key closes it and leaves the app running.
    Back();
    // The page is given time to close before it is expected to be inactive.
    Step(0.5f);
    EXPECT_FALSE(Obj("HighScore").activeSelf());
    EXPECT_EQ(HostCalls("Exit"), 0);
    EXPECT_TRUE(home().toulanjiBtn->activeSelf());
  }
}

TEST_F(HomePageTest, EpithetPageListsTheLadderAndBackKeyClosesIt) {
  StartApp();
  Step(1.5f);
  Tap("TitleBtn");
  Step(0.5f);
  EXPECT_EQ(Config::CurScreenMode, ScreenMode::TitlePage);
  EXPECT_TRUE(Obj("TitleBg").activeSelf());
  EXPECT_EQ(Obj("TitleBg").transform().localScale(), Vector3(1));
  for (GameObject* o : {home().soundBtn, home().toulanjiBtn, home().threePointBtn,
                        home().playToPlay, home().playToComputer})
    EXPECT_FALSE(o->activeSelf()) << o->name();
  // Unlike the five controls above, the rankings button stays active under the open page.
  EXPECT_TRUE(home().highScoreBtn->activeInHierarchy());
  EXPECT_EQ(Text(*home().titleItemObjs[0], "name"), "Fresh Face");
  EXPECT_EQ(Text(*home().titleItemObjs[0], "count"), "1");
  EXPECT_EQ(Text(*home().titleItemObjs[11], "name"), "Eternal Legend");

  // Screen mode and home controls are expected back straight after the key, while the page object
  // itself is only checked half a second later.
  Back();
  EXPECT_EQ(HostCalls("Exit"), 0) << "the back key closes the page, not the app";
  EXPECT_EQ(Config::CurScreenMode, ScreenMode::HomePage);
  EXPECT_TRUE(home().toulanjiBtn->activeSelf());
  Step(0.5f);
  EXPECT_FALSE(Obj("TitleBg").activeSelf());
  // Back on the home page itself still ends the app.
  Back();
  EXPECT_EQ(HostCalls("Exit"), 1);
}

TEST_F(HomePageTest, TrophiesAndTheEpithetTheSaveHoldsShowOnTheHomePageAndTheEpithetPage) {
  // The ladder needs 1, 3, 5, 8, ... 150 trophies.
  struct Case {
    int cups;
    const char* lang;
    const char* epithet;
    int litStars;  // rows whose epithet is earned
  };
  // With 4 trophies the steps at 1 and 3 are reached but not the one at 5, so two rows are lit and
  // the second epithet shows. 500 is past the last step of 150 and lights all twelve.
  for (const Case& c : {Case{0, "en", "No epithet yet", 0}, Case{1, "en", "Fresh Face", 1},
                        Case{4, "cn", "街头射手", 2}, Case{500, "en", "Eternal Legend", 12}}) {
    SCOPED_TRACE(c.cups);
    Restart([&](Engine&) {
      GameData::SetInt("CupCount", c.cups);
      CoverUI::languageOverride = c.lang;
    });
    Step(1.5f);
    const std::string name = c.epithet;
    EXPECT_EQ(Text(Obj("Standing"), "CupCount"), std::to_string(c.cups));
    EXPECT_EQ(Text(Obj("Standing"), "TitleName"), name);
    Tap("TitleBtn");
    Step(0.5f);
    // The line on the epithet page is searched for the count and the epithet, so its other wording
    // is free to change.
    const std::string standing = home().titleStandingObj->GetComponent<Label>()->text;
    EXPECT_NE(standing.find(std::to_string(c.cups)), std::string::npos) << standing;
    EXPECT_NE(standing.find(name), std::string::npos) << standing;
    // An earned row has its icon at full alpha; each such comparison adds one to the count.
    int lit = 0;
    for (GameObject* row : home().titleItemObjs)
      lit += row->transform().Find("Icon")->gameObject().GetComponent<Sprite>()->alpha == 1.0f;
    EXPECT_EQ(lit, c.litStars);
  }
}

TEST_F(HomePageTest, EpithetRowsTakeTheFirstRecordsInTheTableOrderAndLanguage) {
  struct Case {
    int records;
    const char* language;
  };
  // 14 records are more than the 12 rows, so the last two find no place; 3 records leave rows 4 to
  // 12 untouched.
  for (const Case& c : {Case{14, "cn"}, Case{14, "en"}, Case{3, "en"}}) {
    SCOPED_TRACE(std::to_string(c.records) + c.language);
    CoverUI::languageOverride = c.language;
    Restart([&](Engine& e) {
      CoverUI::languageOverride = c.language;
      // Written out of order: the numbering decides.
      std::string xml = "<Title>";
      for (int k = c.records; k >= 1; --k)
        xml += "<item" + std::to_string(k) + " title=\"称号" + std::to_string(k) +
               "\" title_en=\"T" + std::to_string(k) + "\" cup=\"" + std::to_string(k * 10) +
               "\"/>";
      e.resources().RegisterText("GameConfig/TitleConfig", xml + "</Title>");
    });
    Step(1.5f);
    Click("TitleBtn");
    const auto& rows = home().titleItemObjs;
    ASSERT_EQ(rows.size(), 12u);
    // Row 0 must show item1 with 10 trophies and, given enough records, row 11 item12 with 120,
    // although item1 was written last.
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::string k = std::to_string(i + 1);
      if (static_cast<int>(i) < c.records) {
        EXPECT_EQ(Text(*rows[i], "name"), std::string(c.language) == "cn" ? "称号" + k : "T" + k);
        EXPECT_EQ(Text(*rows[i], "count"), std::to_string((i + 1) * 10));
      } else {
        EXPECT_EQ(Text(*rows[i], "name"), "-") << "a row without a record keeps its scene text";
      }
    }
  }
}

TEST_F(HomePageTest, SoundToggleSetsIconAndVolumeStoresAndFlushes) {
  StartApp();  // the first start stores "Sound" = true
  Step(1.0f);
  Sprite* icon = home().soundBtn->transform().GetChild(0)->gameObject().GetComponent<Sprite>();
  AudioSource* cameraSource = Obj("Main Camera").GetComponent<AudioSource>();
  AudioSource* music = Obj("Config").GetComponent<AudioSource>();
  EXPECT_EQ(icon->spriteName, "pt_sy");
  EXPECT_EQ(engine->audio().listenerVolume(), 1.0f);
  EXPECT_TRUE(music->isPlaying());

  // Counted from here, because flushes may already have happened during the start; the tap itself
  // must add exactly one.
  const int flushes = recorder->Count("flush", "written=true");
  Tap("SoundBtn");
  EXPECT_EQ(icon->spriteName, "pt_sy_1");
  EXPECT_EQ(engine->audio().listenerVolume(), 0.0f);
  EXPECT_EQ(cameraSource->volume, 0.0f);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(recorder->Count("flush", "written=true"), flushes + 1);

  Restart();
  Step(1.0f);
  // The restart builds new objects, so the pointers taken before it must not be used again and are
  // looked up anew.
  icon = home().soundBtn->transform().GetChild(0)->gameObject().GetComponent<Sprite>();
  music = Obj("Config").GetComponent<AudioSource>();
  EXPECT_EQ(icon->spriteName, "pt_sy_1") << "the choice outlives the app";
  EXPECT_EQ(engine->audio().listenerVolume(), 0.0f);
  EXPECT_FALSE(music->isPlaying());

  Tap("SoundBtn");
  EXPECT_EQ(icon->spriteName, "pt_sy");
  EXPECT_EQ(engine->audio().listenerVolume(), 1.0f);
  EXPECT_EQ(Obj("Main Camera").GetComponent<AudioSource>()->volume, 1.0f);
  EXPECT_TRUE(music->isPlaying()) << "turning sound on restarts the music";
  // The store must follow the second tap as well, or the next start would come up silent.
  EXPECT_TRUE(GameData::GetBool("Sound"));
}

}  // namespace
}  // namespace swish::test
