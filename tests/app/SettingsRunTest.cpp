// The player's settings through the headless runner: a settings file written
// before a start is in effect in that run (the trace shows it), the panel's
// changes are in the file for the next start, a damaged file starts the game
// with the defaults and one log line, and no settings change touches the save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"
#include "game/core/PlayerPrefs.h"
#include "support/ScriptTrace.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The first three throws of a contest: its whistle and the balls' sounds.
constexpr const char* CONTEST_START =
    "2.00 press 240 150\n2.05 release 240 450\n"
    "2.60 press 240 150\n2.65 release 240 450\n"
    "3.20 press 240 150\n3.25 release 240 450\n";

struct Played {
  std::vector<TraceLine> lines;
  std::string out;
};

// One start of the game over `data` from `scene`, playing `script`.
Played Play(const fs::path& data, const std::string& scene, const std::string& script,
            double seconds = 0, const std::string& lang = "", RunnerHooks hooks = {},
            const std::string& host = "none", const std::string& layoutReport = "") {
  AppOptions o;
  o.headless = true;
  o.scene = scene;
  o.dataDir = data.string();
  o.deviceId = "dev-1";
  o.lang = lang;
  o.host = host;
  o.layoutReport = layoutReport;
  if (seconds > 0) o.seconds = seconds;
  std::ostringstream out, err;
  HeadlessRunner runner(o, out, err);
  runner.SetHooks(std::move(hooks));
  EXPECT_EQ(runner.RunScriptText("settings-test", script), 0) << err.str();
  return {ParseTrace(out.str()), out.str()};
}

// Whether the settings panel was on screen at the picture a run took at its
// end, from the run's layout report.
bool SettingsShownAtThePicture(const fs::path& layoutReport) {
  std::ifstream in(layoutReport);
  const std::string layout{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(layout.find("layout "), std::string::npos) << "no picture was taken";
  return layout.find("SettingsPanel/SettingsClose") != std::string::npos;
}

std::vector<double> Volumes(const Played& run, const std::string& object, bool ofObject) {
  std::vector<double> v;
  for (const TraceLine& l : run.lines)
    if (l.kind == "sound" && (FieldOf(l, "object") == object) == ofObject)
      v.push_back(std::atof(FieldOf(l, "volume").c_str()));
  return v;
}

TEST(SettingsRun, MusicAndEffectsVolumesScaleTheirOwnSoundsOnly) {
  TestFolder plain("volumes-default"), set("volumes-set");
  WriteAll(set / "settings.txt", "version 1\nmusicVolume 50\neffectsVolume 30\n");

  const std::vector<double> music = Volumes(Play(plain.path(), "HomePage", "", 1), "Config", true);
  const std::vector<double> quieter = Volumes(Play(set.path(), "HomePage", "", 1), "Config", true);
  ASSERT_EQ(music.size(), 1u);
  ASSERT_EQ(quieter.size(), 1u);
  EXPECT_NEAR(quieter[0], music[0] * 0.5, 0.001);

  const std::vector<double> effects =
      Volumes(Play(plain.path(), "Scene2", CONTEST_START, 5), "Config", false);
  const std::vector<double> softer =
      Volumes(Play(set.path(), "Scene2", CONTEST_START, 5), "Config", false);
  ASSERT_GE(effects.size(), 4u) << "the whistle and three throws";
  ASSERT_EQ(softer.size(), effects.size());
  for (size_t i = 0; i < effects.size(); ++i) EXPECT_NEAR(softer[i], effects[i] * 0.3, 0.001) << i;
}

// The two-player contest names its first player from the text table.
TEST(SettingsRun, TheSavedLanguageIsTheNextStartsAndTheCommandLineWinsForOneRun) {
  const std::string toTwoPlayers = "1.0 click ThreePointBtn\n2.0 click PlayToPlayBtn\n";
  struct Case {
    const char* saved;
    const char* commandLine;
    const char* name;
  };
  for (const Case& c : {Case{"cn", "", "玩家1"}, Case{"en", "", "Player1"},
                        Case{"cn", "en", "Player1"}, Case{"en", "cn", "玩家1"}}) {
    TestFolder data("language");
    WriteAll(data / "settings.txt", std::string("version 1\nlanguage ") + c.saved + "\n");
    const Played run = Play(data.path(), "HomePage", toTwoPlayers, 3, c.commandLine);
    size_t at = 0;
    const TraceLine* turn = NextLine(run.lines, at, "turn", "mode=player");
    ASSERT_NE(turn, nullptr) << c.saved << "/" << c.commandLine;
    EXPECT_EQ(FieldOf(*turn, "name"), c.name) << c.saved << "/" << c.commandLine;
    // The run's own language never rewrites the saved one.
    EXPECT_NE(ReadAll(data / "settings.txt").find(std::string("language ") + c.saved),
              std::string::npos);
  }
}

TEST(SettingsRun, ReduceMotionCutsTheCameraToTheNextStation) {
  std::string script = CONTEST_START;
  script += "3.80 press 240 150\n3.85 release 240 450\n4.40 press 240 150\n4.45 release 240 450\n";
  TestFolder plain("motion-default"), reduced("motion-reduced");
  WriteAll(reduced / "settings.txt", "version 1\nreduceMotion 1\n");
  auto stationTwo = [&](const fs::path& data, double& lastThrow) {
    const Played run = Play(data, "Scene2", script, 10);
    size_t at = 0;
    const TraceLine* fifth = NextLine(run.lines, at, "throw", "station=1 index=5");
    EXPECT_NE(fifth, nullptr);
    lastThrow = fifth ? fifth->time : 0;
    const TraceLine* station = NextLine(run.lines, at, "station", "station=2");
    EXPECT_NE(station, nullptr);
    return station ? station->time : 0;
  };
  double plainThrow = 0, reducedThrow = 0;
  const double glide = stationTwo(plain.path(), plainThrow);
  const double cut = stationTwo(reduced.path(), reducedThrow);
  EXPECT_DOUBLE_EQ(plainThrow, reducedThrow);
  // The rack is cleared 3.5 s after its fifth ball; a cut arrives in that frame's next.
  EXPECT_NEAR(cut - reducedThrow, 3.5, 0.04);
  EXPECT_GT(glide - cut, 0.3) << "the glide takes its time without the setting";
}

// What a frame of the run shows of the first-throw hand.
struct HandSeen {
  bool beforeThrow = false;
  bool afterThrow = false;
};

RunnerHooks WatchHand(HandSeen& seen) {
  RunnerHooks hooks;
  hooks.afterFrame = [&seen](Engine& engine) {
    Scene* scene = engine.activeScene();
    GameObject* hand = scene ? scene->FindIncludingInactive("Hand") : nullptr;
    const bool shown = hand && hand->activeInHierarchy();
    // The script's one throw is released at 2.05 s.
    const double t = engine.time().time;
    if (t < 2.0) seen.beforeThrow |= shown;
    if (t > 2.1) seen.afterThrow |= shown;
    return true;
  };
  return hooks;
}

TEST(SettingsRun, TheFirstThrowHandShowsInTheFirstGameOfEachModeOnly) {
  TestFolder data("hand");
  const std::string oneThrow = "2.00 press 240 150\n2.05 release 240 450\n";
  HandSeen first, second, arcade;
  Play(data.path(), "Scene2", oneThrow, 4, "", WatchHand(first));
  EXPECT_TRUE(first.beforeThrow);
  EXPECT_FALSE(first.afterThrow) << "gone with the first throw";
  EXPECT_NE(ReadAll(data / "settings.txt").find("contestTaught 1"), std::string::npos);
  Play(data.path(), "Scene2", oneThrow, 4, "", WatchHand(second));
  EXPECT_FALSE(second.beforeThrow || second.afterThrow) << "taught once";
  // The arcade teaches its own throw; with no throw the hand stays.
  Play(data.path(), "Scene1", "", 3, "", WatchHand(arcade));
  EXPECT_TRUE(arcade.beforeThrow && arcade.afterThrow);
}

TEST(SettingsRun, SensitivityAndHandednessFillPlayerPrefs) {
  TestFolder data("prefs");
  WriteAll(data / "settings.txt", "version 1\nswipeSensitivity 120\nleftHanded 1\n");
  PlayerPrefs seen;
  RunnerHooks hooks;
  hooks.afterFrame = [&seen](Engine&) {
    seen = PlayerPrefs::Current();
    return true;
  };
  Play(data.path(), "Scene2", "", 0.5, "", hooks);
  EXPECT_FLOAT_EQ(seen.swipeSensitivity, 1.2f);
  EXPECT_TRUE(seen.leftHanded);
  EXPECT_FALSE(seen.reduceMotion);
  EXPECT_FLOAT_EQ(seen.musicVolume, 1.0f);
}

// The saved sensitivity scales the gesture the swipe rules read: one 200
// pixel swipe throws three ways at 70, 100 and 130 %, the same way twice.
TEST(SettingsRun, TheSavedSensitivityChangesHowASwipeThrows) {
  auto throwOf = [](int percent) {
    TestFolder data("sensitivity");
    WriteAll(data / "settings.txt",
             "version 1\nswipeSensitivity " + std::to_string(percent) + "\n");
    const Played run = Play(data.path(), "Scene2", "2.00 press 240 150\n2.05 release 240 350\n", 3);
    for (const TraceLine& l : run.lines)
      if (l.kind == "throw") return FieldOf(l, "vy");
    return std::string("no throw");
  };
  const std::string low = throwOf(70), plain = throwOf(100), high = throwOf(130);
  EXPECT_NE(plain, "no throw");
  EXPECT_NE(low, plain);
  EXPECT_NE(high, plain);
  EXPECT_NE(low, high);
  EXPECT_EQ(throwOf(100), plain);
}

// Left-handed puts the HUD's pause button in the left corner, at the next start.
TEST(SettingsRun, TheSavedHandednessPutsThePauseButtonOnTheLeft) {
  auto pauseX = [](bool left) {
    TestFolder data("handed");
    if (left) WriteAll(data / "settings.txt", "version 1\nleftHanded 1\n");
    float x = 0;
    RunnerHooks hooks;
    hooks.afterFrame = [&x](Engine& engine) {
      if (GameObject* pause = engine.scenes().active()->Find("Pause"))
        if (const Widget* w = pause->GetComponentInChildren<Widget>()) {
          const auto c = WidgetCorners(*w);
          x = (c[0].x + c[2].x) * 0.5f;
        }
      return true;
    };
    Play(data.path(), "Scene2", "", 1, "", hooks);
    return x;
  };
  EXPECT_GT(pauseX(false), 100);
  EXPECT_LT(pauseX(true), -100);
}

TEST(SettingsRun, ADamagedFileStartsWithTheDefaultsAndOneLogLine) {
  const char* damaged[] = {
      "",                                                // empty
      "version 2\nmusicVolume 50\n",                     // a version this game cannot read
      "musicVolume 50\n",                                // no version line
      "version 1\nmusicVolume 150\neffectsVolume -1\n",  // out of range
      "version 1\nswipeSensitivity 69\nlanguage fr\nreduceMotion yes\n",
      "\x01\x02\xff\xfe garbage",
  };
  for (const char* text : damaged) {
    TestFolder data("damaged");
    WriteAll(data / "settings.txt", text);
    const Played run = Play(data.path(), "HomePage", "", 1);
    EXPECT_EQ(CountLines(run.lines, 0, run.lines.size(), "log", "Settings:"), 1) << text;
    const std::vector<double> music = Volumes(run, "Config", true);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_NEAR(music[0], 0.6, 0.001) << text;
  }
  TestFolder fresh("no-file");
  const Played first = Play(fresh.path(), "HomePage", "", 1);
  EXPECT_EQ(CountLines(first.lines, 0, first.lines.size(), "log", "Settings:"), 0)
      << "a first start is not a damaged file";
}

// Over a pause menu the back key closes the panel first; the next one resumes.
// Over the home page it closes the panel and does not end the app.
TEST(SettingsRun, TheBackKeyClosesThePanelBeforeAnythingUnderIt) {
  for (const auto& [scene, pause] : {std::pair{"Scene2", "Pause"}, {"Scene1", "ToulanjiPause"}}) {
    TestFolder data("back-pause");
    const Played run = Play(data.path(), scene,
                            std::string("2.5 click ") + pause +
                                "\n3.0 click SettingsBtn\n3.5 key Escape\n4.0 key Escape\n",
                            5);
    size_t at = 0;
    ASSERT_NE(NextLine(run.lines, at, "state", "mode=Pause"), nullptr) << scene;
    const TraceLine* resumed = NextLine(run.lines, at, "state", "mode=Play");
    ASSERT_NE(resumed, nullptr) << scene;
    EXPECT_NEAR(resumed->time, 4.5, 0.02) << scene << ": the second key's resume, 0.5 s later";
  }
  TestFolder data("back-home");
  // The simulated host ends the app when the home page asks it to.
  const Played home =
      Play(data.path(), "HomePage", "1.0 click SettingsBtn\n1.5 key Escape\n2.0 key Escape\n", 3,
           "", {}, "simulated");
  size_t at = 0;
  const TraceLine* exit = NextLine(home.lines, at, "host", "method=Exit");
  ASSERT_NE(exit, nullptr) << "the second key asks the host to end the app";
  EXPECT_NEAR(exit->time, 2.0, 0.02);
}

// The settings button of a pause menu that is closing after Resume opens
// nothing: play comes back without the panel over it.
TEST(SettingsRun, APauseMenuClosingAfterResumeOpensNoSettings) {
  for (const auto& [scene, pause] : {std::pair{"Scene2", "Pause"}, {"Scene1", "ToulanjiPause"}}) {
    TestFolder data("resume-settings");
    const fs::path layout = data.path() / "layout.txt";
    const Played run = Play(data.path() / "data", scene,
                            std::string("2.5 click ") + pause +
                                "\n3.0 click Resume\n3.2 click SettingsBtn\n4.0 screenshot " +
                                (data.path() / "shot.png").string() + "\n",
                            5, "", {}, "none", layout.string());
    EXPECT_FALSE(SettingsShownAtThePicture(layout)) << scene;
    size_t at = 0;
    ASSERT_NE(NextLine(run.lines, at, "state", "mode=Pause"), nullptr) << scene;
    const TraceLine* play = NextLine(run.lines, at, "state", "mode=Play");
    ASSERT_NE(play, nullptr) << scene;
    EXPECT_NEAR(play->time, 3.5, 0.02) << scene;
  }
}

// A turn that ends while its pause menu is open closes the menu, and the
// settings opened from it with it: they would stay over the turn's results.
TEST(SettingsRun, TheTurnsEndClosesTheSettingsOfItsPauseMenu) {
  // scripts/contest.swish to the round's 25th throw; the turn ends 3.5 s
  // after it (at 36.967 s), with the menu paused over it.
  std::ifstream in(SWISH_SOURCE_DIR "/scripts/contest.swish");
  std::string script;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#' && std::atof(line.c_str()) <= 33.5) script += line + "\n";
  TestFolder data("end-settings");
  const fs::path layout = data.path() / "layout.txt";
  script += "34.5 click Pause\n35.0 click SettingsBtn\n38.0 screenshot " +
            (data.path() / "shot.png").string() + "\n";
  const Played run =
      Play(data.path() / "data", "Scene2", script, 39, "", {}, "none", layout.string());
  size_t at = 0;
  ASSERT_NE(NextLine(run.lines, at, "click", "button=SettingsBtn"), nullptr);
  ASSERT_NE(NextLine(run.lines, at, "state", "mode=None"), nullptr) << "the turn ends under it";
  EXPECT_FALSE(SettingsShownAtThePicture(layout));
}

// Every control of the panel, from the home page; the next start plays with
// what they set, and the save file is the same, byte for byte.
TEST(SettingsRun, ThePanelsChangesAreTheNextStartsAndLeaveTheSaveAlone) {
  TestFolder data("panel");
  Play(data.path(), "HomePage", "", 1);
  const std::string save = ReadAll(data / "GameStatus.txt");
  ASSERT_FALSE(save.empty());

  std::string clicks = "1.0 click SettingsBtn\n";
  double t = 1.1;
  auto click = [&](const char* name, int times) {
    for (int i = 0; i < times; ++i, t += 0.1) clicks += std::to_string(t) + " click " + name + "\n";
  };
  click("MusicMinus", 3);
  click("EffectsMinus", 12);  // stops at 0 %
  click("EffectsPlus", 2);
  click("SensitivityPlus", 5);  // stops at 130 %
  click("LanguageBtn", 1);
  click("LeftHandedBtn", 1);
  click("ReduceMotionBtn", 1);
  click("HowToPlayBtn", 1);
  click("SettingsClose", 1);
  const Played panel = Play(data.path(), "HomePage", clicks, t + 0.5);
  EXPECT_EQ(CountLines(panel.lines, 0, panel.lines.size(), "log", "level=warning"), 0)
      << panel.out.substr(0, 3000);
  EXPECT_EQ(ReadAll(data / "GameStatus.txt"), save);
  EXPECT_EQ(ReadAll(data / "settings.txt"),
            "version 1\nmusicVolume 70\neffectsVolume 20\nswipeSensitivity 130\nlanguage cn\n"
            "leftHanded 1\nreduceMotion 1\ncontestTaught 0\narcadeTaught 0\n");
  EXPECT_FALSE(fs::exists(data / "settings.txt.tmp"));

  const Played next = Play(data.path(), "HomePage", "", 1);
  const std::vector<double> music = Volumes(next, "Config", true);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_NEAR(music[0], 0.6 * 0.7, 0.001);
  EXPECT_EQ(ReadAll(data / "GameStatus.txt"), save);
}

}  // namespace
}  // namespace swish::testing
