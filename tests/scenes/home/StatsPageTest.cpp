// The statistics page after whole games: its numbers are the games' own, as
// the traces tell them, and each language shows only its own text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"
#include "game/core/Config.h"
#include "game/persistence/PersistenceBinding.h"
#include "game/screens/CoverUI.h"
#include "support/ScriptTrace.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

namespace fs = std::filesystem;

// Every visible label of the page by its path below the page ("Stations/Bar1/Value").
using PageTexts = std::map<std::string, std::string>;

std::string PathBelow(const GameObject& object, const GameObject& top) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t && &t->gameObject() != &top;
       t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

class StatsPageTest : public ::testing::Test {
 protected:
  StatsPageTest() : folder_("stats-page") {
    Config::ResetStatics();
    CoverUI::languageOverride.clear();
  }
  ~StatsPageTest() override {
    Config::ResetStatics();
    PersistenceBinding::ResetStatics();
  }

  AppOptions Options(const std::string& scene, const std::string& lang = "") const {
    AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.lang = lang;
    o.dataDir = folder_.path().string();
    o.deviceId = "stats-page";
    o.host = "simulated";
    return o;
  }

  // A whole game of scripts/NAME.swish on this folder's save; its trace.
  std::vector<TraceLine> PlayWholeGame(const std::string& scene, const std::string& name) {
    const fs::path script = fs::path(SWISH_SOURCE_DIR) / "scripts" / (name + ".swish");
    std::ifstream in(script);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ostringstream out, err;
    HeadlessRunner runner(Options(scene), out, err);
    EXPECT_EQ(runner.RunScriptText(script.string(), text), 0) << err.str();
    return ParseTrace(out.str());
  }

  // Opens the page from the home page and reads it once it has grown.
  PageTexts OpenPage(const std::string& lang) {
    std::ostringstream out, err;
    HeadlessRunner runner(Options("HomePage", lang), out, err);
    PageTexts texts;
    RunnerHooks hooks;
    hooks.afterFrame = [&texts](Engine& engine) {
      if (engine.time().time < 2.0) return true;
      Scene& scene = *engine.activeScene();
      GameObject* page = scene.Find("StatsPage");
      if (!page || !page->activeInHierarchy()) return true;
      for (const auto& o : scene.objects()) {
        const Label* label = o->GetComponent<Label>();
        if (!label || label->text.empty() || !o->activeInHierarchy()) continue;
        bool below = false;
        for (const Transform* t = o->transform().parent(); t; t = t->parent())
          below = below || &t->gameObject() == page;
        if (below) texts[PathBelow(*o, *page)] = label->text;
      }
      return false;
    };
    runner.SetHooks(hooks);
    EXPECT_EQ(runner.RunScriptText("stats.swish", "1.5 click StatsBtn\n3.0 key F12\n"), 0)
        << err.str();
    return texts;
  }

  TestFolder folder_;
};

struct Tally {
  int thrown = 0;
  int made = 0;
  std::string Text() const { return std::to_string(made) + "/" + std::to_string(thrown); }
};

TEST_F(StatsPageTest, AfterAContestAndAnArcadeGameThePageShowsWhatTheTracesTell) {
  const std::vector<TraceLine> contest = PlayWholeGame("Scene2", "contest");
  const std::vector<TraceLine> arcade = PlayWholeGame("Scene1", "arcade-game");

  // The person's throws: those of the turns shot by "Player", not by the
  // computers of round two; a throw counts once however often its ball goes
  // in. The trace names a ball by its slot, which a later ball may take.
  struct Throw {
    int station = 0, position = 0;
    bool person = false, scored = false;
  };
  std::map<int, Tally> stations, positions;
  std::map<std::string, Throw> lastThrowOf;
  std::string shooter;
  int computerThrows = 0, personThrows = 0;
  for (const TraceLine& line : contest) {
    if (line.kind == "turn") shooter = FieldOf(line, "name");
    if (FieldOf(line, "mode") != "contest") continue;
    if (line.kind == "throw") {
      Throw t{std::stoi(FieldOf(line, "station")), std::stoi(FieldOf(line, "index")),
              shooter == "Player", false};
      lastThrowOf[FieldOf(line, "ball")] = t;
      if (!t.person) {
        ++computerThrows;
        continue;
      }
      ++personThrows;
      ++stations[t.station].thrown;
      ++positions[t.position].thrown;
    }
    if (line.kind == "goal") {
      auto it = lastThrowOf.find(FieldOf(line, "ball"));
      if (it == lastThrowOf.end() || !it->second.person || it->second.scored) continue;
      it->second.scored = true;
      ++stations[it->second.station].made;
      ++positions[it->second.position].made;
    }
  }
  ASSERT_GT(computerThrows, 0) << "the script plays round two against the computers";
  ASSERT_GT(personThrows, 0);

  // The arcade's points per level: the score at each cleared level's time-out,
  // then at the game over.
  std::vector<int> levelPoints;
  int before = 0;
  for (const TraceLine& line : arcade) {
    const bool cleared = line.kind == "timeout" &&
                         std::stoi(FieldOf(line, "score")) >= std::stoi(FieldOf(line, "target"));
    if (!cleared && line.kind != "gameover") continue;
    const int score = std::stoi(FieldOf(line, "score"));
    levelPoints.push_back(score - before);
    before = score;
  }
  ASSERT_GE(levelPoints.size(), 2u) << "the script clears level 1";

  const PageTexts page = OpenPage("en");
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(page.at("Stations/Bar" + std::to_string(n) + "/Value"), stations[n].Text());
    EXPECT_EQ(page.at("Positions/Bar" + std::to_string(n) + "/Value"), positions[n].Text());
  }
  const Tally colour = positions[5];
  const int percent = colour.thrown ? (200 * colour.made + colour.thrown) / (2 * colour.thrown) : 0;
  EXPECT_EQ(page.at("ColourValue"), std::to_string(percent) + "%  " + colour.Text());
  for (size_t l = 0; l < levelPoints.size() && l < 5; ++l)
    EXPECT_EQ(page.at("Legend" + std::to_string(l + 1)),
              std::to_string(l + 1) + ": " + std::to_string(levelPoints[l]));
  EXPECT_FALSE(page.contains("NoContest"));
  EXPECT_FALSE(page.contains("Chart/NoArcade"));
}

TEST_F(StatsPageTest, EachLanguageShowsOnlyItsOwnText) {
  // Shown with and without games: the empty page has texts of its own.
  for (bool played : {false, true}) {
    if (played) {
      std::ofstream(folder_ / "PlayStats.txt")
          << "swish-stats 1\ncontest 1 5 3 2\narcade 40 120\narcade 20\n";
    }
    for (const std::string lang : {"cn", "en"}) {
      SCOPED_TRACE(lang + (played ? " with games" : " empty"));
      const PageTexts page = OpenPage(lang);
      ASSERT_TRUE(page.contains("Title"));
      EXPECT_EQ(page.contains("NoContest"), !played);
      for (const auto& [path, text] : page) {
        for (unsigned char c : text) {
          if (lang == "cn")
            EXPECT_FALSE(std::isalpha(c)) << path << ": " << text;
          else
            EXPECT_LT(c, 0x80) << path << ": " << text;
        }
      }
    }
  }
}

TEST_F(StatsPageTest, TheBackKeyClosesThePageNotTheApp) {
  std::ostringstream out, err;
  HeadlessRunner runner(Options("HomePage"), out, err);
  EXPECT_EQ(runner.RunScriptText("back.swish",
                                 "1.5 click StatsBtn\n2.0 key Escape\n"
                                 "2.6 click StatsBtn\n3.2 key F12\n"
                                 "4.0 key F12\n5.0 click ToulanjiBtn\n"),
            0);
  const std::vector<TraceLine> trace = ParseTrace(out.str());
  EXPECT_EQ(CountLines(trace, 0, trace.size(), "click", "button=StatsBtn"), 2)
      << "the page closed at the first key, so its button was there again";
  // Only the third press, on the home page itself, ends the app.
  size_t from = 0;
  const TraceLine* exit = NextLine(trace, from, "host", "method=Exit");
  ASSERT_NE(exit, nullptr) << out.str();
  EXPECT_GE(exit->time, 4.0);
}

}  // namespace
}  // namespace swish::testing
