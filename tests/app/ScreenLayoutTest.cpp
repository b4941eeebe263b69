// Every screen of both modes, at phone, tall-phone, tablet and landscape
// sizes, in both languages: screenshots taken by the real binary, and from the
// widget layout it writes at each one, the rules a player would notice:
// nothing cut by the screen's edge or its safe area, no two buttons on top of
// each other, no text too small to read.
//
// SWISH_SCREENSHOT_DIR keeps the pictures (scripts/gallery.sh uses it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScriptTrace.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

const std::string BINARY = SWISH_BINARY_DIR "/swish";

// One screenshot of a route: what it shows and the objects that must be seen
// on it (as buttons or pictures on the object or below it).
struct Shot {
  std::string name;
  double time;
  std::vector<std::string> mustSee;
};

// One run of the game that passes through several screens.
struct Route {
  std::string name;
  std::string scene;
  std::vector<std::string> args;
  std::function<std::string(int width, int height)> input;
  std::vector<Shot> shots;
};

// An upward swipe every 0.6 s: each one throws whatever its length, so the
// contest moves on from station to station at any screen size.
std::string Swipes(int width, int height, double from, int count) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(2);
  for (int i = 0; i < count; ++i) {
    const double t = from + 0.6 * i;
    s << t << " press " << width / 2 << ' ' << height * 3 / 16 << '\n'
      << t + 0.05 << " release " << width / 2 << ' ' << height * 9 / 16 << '\n';
  }
  return s.str();
}

const std::vector<std::string> HOME_BUTTONS = {"SoundBtn",      "TitleBtn",     "ToulanjiBtn",
                                               "ThreePointBtn", "HighScoreBtn", "DailyBtn",
                                               "StatsBtn",      "SettingsBtn"};

// To add a screen: add a shot to the route that passes through it (or a route).
const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      {"home",
       "HomePage",
       {},
       [](int w, int h) {
         return "2.60 click TitleBtn\n"
                "3.50 click ExitBtn\n"
                // With no leaderboard host Rankings opens the local table.
                "4.20 click HighScoreBtn\n"
                "5.20 click ExitBtn\n"
                "5.60 click SettingsBtn\n"
                "6.50 click SettingsClose\n"
                "7.00 click StatsBtn\n"
                "7.90 click ExitBtn\n"
                "8.40 click DailyBtn\n"
                "9.30 click DailyCloseBtn\n"
                "10.00 click ThreePointBtn\n"
                "10.80 click PlayToPlayBtn\n" +
                Swipes(w, h, 13.0, 160);
       },
       {{"cover", 0.10, {"Logo"}},
        {"home", 2.50, HOME_BUTTONS},
        {"epithet", 3.40, {"TitleBg", "TitleBg/ExitBtn"}},
        {"high-score", 5.00, {"HighScore", "HighScore/ClearBtn", "HighScore/ExitBtn"}},
        {"settings", 6.40, {"SettingsPanel", "SettingsClose"}},
        {"statistics", 7.80, {"StatsPage", "StatsPage/ExitBtn"}},
        {"daily", 9.20, {"DailyPanel", "DailyPlayBtn", "DailyCloseBtn"}},
        {"contest-game-over", 104.0, {"ThreePoingGameOverUI/ExitBtn"}}}},
      {"contest",
       "Scene2",
       {},
       [](int w, int h) { return Swipes(w, h, 2.0, 60); },
       {{"contest-station-1", 3.0, {"Pause", "HudClock/ClockPanel"}},
        {"contest-station-3", 18.5, {"Pause", "HudClock/ClockPanel"}},
        {"contest-station-5", 33.0, {"Pause", "HudClock/ClockPanel"}},
        {"contest-results", 41.0, {"NextBtn", "ReplayBtn", "ThreePoingGameOverUI/ExitBtn"}}}},
      {"arcade",
       "Scene1",
       {"--host", "simulated", "--host-setting", "IsVideoAD=true"},
       [](int, int) { return std::string("66.50 click Exit\n"); },
       {{"arcade-play", 3.0, {"ToulanjiPause"}},
        {"continue-panel", 66.0, {"ContinueUI/OK", "ContinueUI/Exit"}},
        {"arcade-results", 69.0, {"ToulanjiGameOverUI/Replay", "ToulanjiGameOverUI/Exit"}}}},
  };
  return routes;
}

struct Item {
  std::string kind, flag, path;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0, text = 0;
};

struct Snapshot {
  std::string file;
  int width = 0, height = 0, left = 0, top = 0, right = 0, bottom = 0, minText = 0;
  std::vector<Item> items;
};

std::vector<Snapshot> ReadReport(const std::string& path) {
  std::vector<Snapshot> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string head;
    s >> head;
    if (head == "layout") {
      Snapshot snap;
      std::string size, safe, minText;
      s >> snap.file >> size >> safe >> minText;
      std::sscanf(size.c_str(), "%dx%d", &snap.width, &snap.height);
      std::sscanf(safe.c_str(), "safe=%d,%d,%d,%d", &snap.left, &snap.top, &snap.right,
                  &snap.bottom);
      std::sscanf(minText.c_str(), "min-text=%d", &snap.minText);
      out.push_back(snap);
    } else if (head != "end" && !out.empty()) {
      Item i;
      i.kind = head;
      s >> i.x0 >> i.y0 >> i.x1 >> i.y1 >> i.text >> i.flag >> std::ws;
      std::getline(s, i.path);
      out.back().items.push_back(i);
    }
  }
  return out;
}

// The object `name` ("a" or "a/b") or a widget below it.
bool Shows(const std::string& path, const std::string& name) {
  const std::string p = "/" + path + "/";
  return p.find("/" + name + "/") != std::string::npos;
}

// The checks a player would make, one screenshot at a time.
void CheckSnapshot(const Snapshot& s, const Shot& shot) {
  SCOPED_TRACE(s.file);
  constexpr float SLACK = 0.5f;  // rounding of the corners to pixels
  const float left = static_cast<float>(s.left) - SLACK,
              bottom = static_cast<float>(s.bottom) - SLACK;
  const float right = static_cast<float>(s.width - s.right) + SLACK;
  const float top = static_cast<float>(s.height - s.top) + SLACK;
  std::vector<const Item*> buttons;
  for (const Item& i : s.items) {
    // Full-screen pictures may reach every edge; a widget on its way in or
    // out is checked where it rests.
    if (i.flag == "safe") {
      EXPECT_TRUE(i.x0 >= left && i.y0 >= bottom && i.x1 <= right && i.y1 <= top)
          << i.kind << ' ' << i.path << " at " << i.x0 << ',' << i.y0 << " - " << i.x1 << ','
          << i.y1 << " leaves the safe area of " << s.width << 'x' << s.height;
    }
    if (i.kind == "text") {
      EXPECT_GE(i.text + 0.01f, static_cast<float>(s.minText))
          << i.path << " is drawn " << i.text << " pixels high";
    }
    if (i.kind == "button" && i.flag != "moving") buttons.push_back(&i);
  }
  for (size_t a = 0; a < buttons.size(); ++a)
    for (size_t b = a + 1; b < buttons.size(); ++b) {
      const Item& p = *buttons[a];
      const Item& q = *buttons[b];
      const float w = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
      const float h = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
      EXPECT_FALSE(w > 1 && h > 1) << p.path << " overlaps " << q.path;
    }
  for (const std::string& name : shot.mustSee) {
    bool seen = false;
    for (const Item& i : s.items) seen = seen || (i.kind != "text" && Shows(i.path, name));
    EXPECT_TRUE(seen) << name << " is not on the screen";
  }
}

struct Size {
  int width, height;
  const char* safeArea;  // --safe-area
};

struct Case {
  Size size;
  std::string lang;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.size.width << 'x' << c.size.height << ' ' << c.lang;
}

// Mesa's software driver leaves blocks behind when SDL unloads it at exit, in
// a module the leak check can no longer name (why the sanitizer preset leaves
// out SwishBinary.*): the runs that draw pictures skip the leak check, while
// the address and undefined-behaviour checks stay on. No effect on a build
// without sanitizers.
void DrawingRunsSkipTheLeakCheck() {
  const char* options = std::getenv("ASAN_OPTIONS");
  std::string value = options ? options : "";
  if (value.find("detect_leaks=0") != std::string::npos) return;
  if (!value.empty()) value += ':';
  value += "detect_leaks=0";
  setenv("ASAN_OPTIONS", value.c_str(), 1);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  return std::to_string(c.size.width) + "x" + std::to_string(c.size.height) + "_" + c.lang;
}

class ScreenLayout : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenLayout, EveryScreenFitsAndReads) {
  if (!std::filesystem::exists(BINARY)) GTEST_SKIP() << "build the swish target first";
  DrawingRunsSkipTheLeakCheck();
  const Case& c = GetParam();
  const char* keep = std::getenv("SWISH_SCREENSHOT_DIR");
  const std::filesystem::path dir =
      keep && *keep ? std::filesystem::path(keep) : MakeTestFolder("layout");
  std::filesystem::create_directories(dir);
  const std::string tag =
      std::to_string(c.size.width) + "x" + std::to_string(c.size.height) + "-" + c.lang;
  for (const Route& route : Routes()) {
    SCOPED_TRACE(route.name + " at " + tag);
    std::string script = route.input(c.size.width, c.size.height);
    for (const Shot& shot : route.shots) {
      std::ostringstream line;
      line.setf(std::ios::fixed);
      line.precision(2);
      line << shot.time << " screenshot " << (dir / (tag + "-" + shot.name + ".png")).string()
           << '\n';
      script += line.str();
    }
    const std::string report = (dir / (tag + "-" + route.name + ".layout")).string();
    ScriptOptions options;
    options.scene = route.scene;
    options.args = {
        "--size",          std::to_string(c.size.width) + "x" + std::to_string(c.size.height),
        "--lang",          c.lang,
        "--safe-area",     c.size.safeArea,
        "--layout-report", report};
    options.args.insert(options.args.end(), route.args.begin(), route.args.end());
    const ScriptRun run = RunSwishScriptText(BINARY, script, options);
    ASSERT_TRUE(run.Succeeded()) << run.out.substr(0, 2000);
    const std::vector<Snapshot> snaps = ReadReport(report);
    ASSERT_EQ(snaps.size(), route.shots.size());
    for (size_t i = 0; i < snaps.size(); ++i) {
      EXPECT_TRUE(std::filesystem::file_size(snaps[i].file) > 0) << snaps[i].file;
      CheckSnapshot(snaps[i], route.shots[i]);
    }
  }
}

// Turning the phone (or resizing the window) lays the screen out again in the
// very next frame.
TEST(ScreenLayoutResize, TheNextFrameFitsTheNewShape) {
  if (!std::filesystem::exists(BINARY)) GTEST_SKIP() << "build the swish target first";
  DrawingRunsSkipTheLeakCheck();
  const std::filesystem::path dir = MakeTestFolder("resize");
  const std::string report = (dir / "resize.layout").string();
  const std::string script =
      "3.00 resize 800 480\n"
      "3.00 screenshot " +
      (dir / "turned.png").string() + "\n";
  ScriptOptions options;
  options.scene = "Scene2";
  options.args = {"--layout-report", report, "--safe-area", "40,0,40,0"};
  ASSERT_TRUE(RunSwishScriptText(BINARY, script, options).Succeeded());
  const std::vector<Snapshot> snaps = ReadReport(report);
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_EQ(snaps[0].width, 800);
  EXPECT_EQ(snaps[0].height, 480);
  CheckSnapshot(snaps[0], {"turned", 3.0, {"Pause", "HudClock/ClockPanel"}});
}

// Phones from 480 x 800 to 9:19.5 and 9:21 with a camera cut-out and rounded
// corners, a 3:4 tablet, and a phone on its side.
const Size SIZES[] = {{480, 800, "0,0,0,0"},
                      {540, 1170, "0,60,0,30"},
                      {1080, 2340, "0,110,0,60"},
                      {768, 1024, "0,0,0,0"},
                      {800, 480, "40,0,40,20"}};

std::vector<Case> Cases() {
  std::vector<Case> out;
  for (const Size& s : SIZES)
    for (const char* lang : {"cn", "en"}) out.push_back({s, lang});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayout, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace swish::testing
