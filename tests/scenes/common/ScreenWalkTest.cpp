// One language at a time: every text the three scenes show (their labels and
// 3D texts, hidden ones included, gathered while the screens are walked
// through the way a player reaches them) and every word painted into the
// generated pictures. In Chinese no Latin word may show but a proper name or
// a number; in English no Chinese character may show. And the reward loop on
// the desktop: a finished arcade game is listed by the home page's rankings.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/SdlText.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"
#include "game/platform/HostBridge.h"
#include "game/screens/HighScoreUI.h"
#include "scenes/Scenes.h"
#include "support/GenerateInProcess.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

constexpr float DT = 1.0f / 20.0f;

// Code points of the Chinese script and its full-width punctuation.
bool IsCjk(char32_t c) {
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

bool HasCjk(std::string_view s) {
  for (char32_t c : Decode(s))
    if (IsCjk(c)) return true;
  return false;
}

// The runs of Latin letters in a text.
std::vector<std::string> LatinWords(std::string_view s) {
  std::vector<std::string> words;
  std::string word;
  for (char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      word.push_back(c);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

struct Texts {
  std::set<std::string> shown;  // every label and 3D text seen
  void Gather(Scene& scene) {
    std::vector<Label*> labels;
    scene.FindObjectsOfType(labels, true);
    for (const Label* l : labels) shown.insert(l->text);
    std::vector<TextMesh*> meshes;
    scene.FindObjectsOfType(meshes, true);
    for (const TextMesh* m : meshes) shown.insert(m->text);
  }
};

// A run of the game as the binary makes one (GameServices), stepped frame by
// frame, with the texts it shows gathered on the way.
class GameRun : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = MakeTestFolder("game-run"); }
  void TearDown() override {
    services_.reset();
    engine_.reset();
    std::filesystem::remove_all(folder_);
  }

  void Start(const std::string& lang, const std::string& host,
             const std::map<std::string, std::string>& hostSettings = {}) {
    AppOptions o;
    o.headless = true;
    o.dataDir = folder_.string();
    o.deviceId = "game-run";
    o.lang = lang;
    o.host = host;
    o.hostSettings = hostSettings;
    EngineSettings settings;
    settings.platform.dataFolder = o.dataDir;
    settings.platform.deviceId = o.deviceId;
    settings.assetFolder = std::string(SWISH_SOURCE_DIR) + "/assets";
    engine_ = std::make_unique<Engine>(settings);
    engine_->log().SetEchoToStderr(false);
    services_ = std::make_unique<GameServices>(*engine_, o);
    RegisterScenes(*engine_);
  }

  Scene& scene() { return *engine_->activeScene(); }

  void Load(const char* name) {
    engine_->LoadSceneNow(name);
    Step(0.1f);
  }
  // Runs the game, gathering the texts a few times a second; `each` runs
  // every frame and may end the wait early by returning true.
  template <class F>
  void StepUntil(float seconds, F&& each) {
    for (int i = 0; i < static_cast<int>(seconds / DT); ++i) {
      engine_->Frame(DT);
      HostBridge::Current().Update();
      if (i % 5 == 0) texts.Gather(scene());
      if (each()) break;
    }
    texts.Gather(scene());
  }
  void Step(float seconds) {
    StepUntil(seconds, [] { return false; });
  }
  bool Click(std::string_view name) {
    GameObject* o = scene().Find(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->Click();
  }
  // The result screen of the mode is up.
  bool Shown(std::string_view name) { return scene().Find(name) != nullptr; }

  std::vector<std::string> TextureNames() const { return engine_->textures().Names(); }
  std::vector<std::string> Lettering(std::string_view texture) const {
    const auto t = engine_->textures().Get(texture);
    return t ? t->lettering : std::vector<std::string>{};
  }

  Texts texts;
  std::unique_ptr<Engine> engine_;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<GameServices> services_;
};

// The simulated host offers a video at every time-out; every screen of the
// three scenes is walked through.
class LanguageWalk : public GameRun, public ::testing::WithParamInterface<const char*> {
 protected:
  void WalkHome() {
    // A history row and the review dialog, as after three arcade games.
    Config::toulanjiList = {{"Player", 20, 0.5f, 30}};
    Config::reviewTimes = 3;
    Load("HomePage");
    Step(1.5f);
    EXPECT_TRUE(Click("Cancel"));
    Step(0.5f);
    EXPECT_TRUE(Click("TitleBtn"));
    Step(0.5f);
    EXPECT_TRUE(Click("ExitBtn"));
    Step(0.5f);
    EXPECT_TRUE(Click("HighScoreBtn"));
    Step(0.5f);
    EXPECT_EQ(Config::CurScreenMode, ScreenMode::HighScorePage);
  }

  void WalkArcade() {
    Load("Scene1");
    Step(2);
    EXPECT_TRUE(Click("ToulanjiPause"));
    Step(0.5f);
    EXPECT_TRUE(Click("Resume"));
    // The first time-out offers the video; it is watched, then the second
    // is declined.
    StepUntil(70, [&] { return Shown("ContinueUI"); });
    EXPECT_TRUE(Click("OK"));
    StepUntil(60, [&] { return !Shown("ContinueUI"); });
    StepUntil(60, [&] { return Shown("ContinueUI"); });
    Step(0.6f);
    EXPECT_TRUE(Click("Exit"));
    Step(1);
    EXPECT_TRUE(Shown("ToulanjiGameOverUI"));
    EXPECT_TRUE(Click("Sumbit"));
    Step(0.2f);
  }

  void WalkContest(PlayMode mode) {
    Config::CurPlayMode = mode;
    Config::CurRoundMode = RoundMode::RoundOne;
    Load("Scene2");
    Step(2.5f);
    EXPECT_TRUE(Click("Pause"));
    Step(0.5f);
    EXPECT_TRUE(Click("Resume"));
    // A straight swipe every 0.6 s (every ball goes in); a turn between
    // two players has no clock and ends with its last ball.
    int frame = 0;
    StepUntil(300, [&] {
      const int phase = frame++ % 12;
      if (phase == 0) engine_->input().QueuePress({240, 150});
      if (phase == 1) engine_->input().QueueRelease({240, 450});
      return Shown("ThreePoingGameOverUI");
    });
    EXPECT_TRUE(Shown("ThreePoingGameOverUI"));
    Step(1);
    if (mode == PlayMode::PlayerToPlayer) return;
    // Round two: the three turns, the computers' skipped.
    EXPECT_TRUE(Click("NextBtn"));
    Step(1);
    StepUntil(2, [&] { return !Shown("ThreePoingGameOverUI"); });
    StepUntil(400, [&] {
      Click("Skip");
      return Shown("ThreePoingGameOverUI");
    });
    EXPECT_TRUE(Shown("ThreePoingGameOverUI"));
    Step(1);
  }
};

TEST_P(LanguageWalk, EveryShownTextAndPaintedWordIsInTheChosenLanguage) {
  const bool chinese = std::string_view(GetParam()) == "cn";
  Start(GetParam(), "simulated", {{"IsVideoAD", "true"}});
  WalkHome();
  WalkArcade();
  WalkContest(PlayMode::PlayerToComputer);
  WalkContest(PlayMode::PlayerToPlayer);

  // Proper names: the game's, and the computers' of the roster.
  std::set<std::string> names = {"Swish"};
  for (const ThreePointModel& m : DataManager::GetInstance().LoadThreePointData())
    for (const std::string& w : LatinWords(m.playerName)) names.insert(w);

  int chineseTexts = 0;
  for (const std::string& text : texts.shown) {
    chineseTexts += HasCjk(text);
    if (!chinese) {
      EXPECT_FALSE(HasCjk(text)) << "\"" << text << "\" in English";
      continue;
    }
    for (const std::string& w : LatinWords(text))
      EXPECT_TRUE(names.contains(w)) << "\"" << w << "\" in \"" << text << "\" in Chinese";
  }
  // The game's CJK font draws every character shown, so none is a box.
  int faceIndex = 0;
  const std::string font = SdlText::FindCjkFont(faceIndex);
  ASSERT_FALSE(font.empty()) << "no CJK font (fonts-wqy-microhei)";
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* face = TTF_OpenFontIndex(font.c_str(), 24, faceIndex);
  ASSERT_NE(face, nullptr) << font;
  for (const std::string& text : texts.shown)
    for (char32_t c : Decode(text))
      EXPECT_TRUE(TTF_GlyphIsProvided32(face, static_cast<Uint32>(c)))
          << "U+" << std::hex << static_cast<uint32_t>(c) << " of \"" << text << "\"";
  TTF_CloseFont(face);
  TTF_Quit();

  // The walk saw the screens it meant to: their texts in the language.
  if (chinese) {
    EXPECT_GT(chineseTexts, 50);
  }
  for (const std::string_view expected :
       chinese
           ? std::vector<std::string_view>{"关卡-1", "玩家", "第二轮", "已保存到本地排行榜，第2名",
                                           "提交分数", "平局", "继续游戏？", "投篮机排行榜"}
           : std::vector<std::string_view>{"Level-1", "Player", "Round Two",
                                           "Saved to the local rankings, No. 2", "Submit", "Draw",
                                           "Continue?", "Race rankings"})
    EXPECT_TRUE(texts.shown.contains(std::string(expected))) << expected;

  // The pictures: whatever language is chosen they letter only the game's
  // name, the brands of the court's adverts and of the machines' cabinets,
  // and numbers.
  const std::set<std::string> brands = {"SWISH",   "HOOPZ COLA", "JUMP SHOES", "NET+ BANK",
                                        "SLAM TV", "FIZZ UP",    "RIMSHOT",    "HOT SHOT",
                                        "SPLASH",  "STAR DUNK"};
  int lettered = 0;
  for (const std::string& name : TextureNames()) {
    for (const std::string& text : Lettering(name)) {
      ++lettered;
      EXPECT_FALSE(HasCjk(text)) << text;
      if (!LatinWords(text).empty()) {
        EXPECT_TRUE(brands.contains(text)) << "\"" << text << "\" painted into " << name;
      }
    }
  }
  EXPECT_GT(lettered, 10) << "the pictures' lettering was not recorded";
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWalk, ::testing::Values("cn", "en"));

using DesktopRankings = GameRun;

// The desktop has no host: from the home page an arcade game is played to its
// end, and the rankings button shows it in the local high score screen.
TEST_F(DesktopRankings, RankingsFromTheHomePageListsAFinishedArcadeGame) {
  Start("en", "none");
  Load("HomePage");
  Step(1.5f);
  ASSERT_TRUE(Click("ToulanjiBtn"));
  Step(0.2f);
  ASSERT_EQ(scene().name(), "Scene1");
  Step(2);
  // Straight flicks through the still hoop for 8 s, too few for the level's
  // target: the clock runs out and, with no host, the game is over.
  int frame = 0;
  StepUntil(90, [&] {
    const int phase = frame < 160 ? frame % 15 : -1;
    ++frame;
    if (phase == 0) engine_->input().QueuePress({240, 250});
    if (phase == 1) engine_->input().QueueMove({240, 300});
    if (phase == 2) engine_->input().QueueRelease({240, 560});
    return Shown("ToulanjiGameOverUI");
  });
  ASSERT_TRUE(Shown("ToulanjiGameOverUI"));
  const int score = Data::Current.scoreNum;
  EXPECT_GT(score, 0);
  Step(1);
  ASSERT_TRUE(Click("Exit"));
  Step(0.2f);
  ASSERT_EQ(scene().name(), "HomePage");
  Step(1.5f);
  ASSERT_TRUE(Click("HighScoreBtn"));
  Step(0.5f);
  EXPECT_EQ(Config::CurScreenMode, ScreenMode::HighScorePage);
  GameObject* screen = scene().Find("HighScore");
  ASSERT_NE(screen, nullptr) << "the local high score screen is not open";
  const auto& rows = screen->GetComponent<HighScoreUI>()->items;
  ASSERT_TRUE(rows[0]->activeSelf());
  EXPECT_FALSE(rows[1]->activeSelf());
  const auto text = [&](const char* child) {
    return rows[0]->transform().Find(child)->gameObject().GetComponent<Label>()->text;
  };
  EXPECT_EQ(text("highscore"), std::to_string(score));
  EXPECT_EQ(text("name"), "Player");
}

}  // namespace
}  // namespace swish::testing
