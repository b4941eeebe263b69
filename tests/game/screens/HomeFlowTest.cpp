// The home page and the way in and out of the modes, played by the real
// binary, headless, and read from its trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/ScriptTrace.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

const std::string BINARY = SWISH_BINARY_DIR "/swish";

std::vector<TraceLine> Play(std::string_view scene, const std::string& script,
                            const std::string& tag) {
  const TestFolder folder(tag);
  const auto file = folder / "play.swish";
  std::ofstream(file) << script;
  const ScriptRun run = RunSwishScript(BINARY, scene, file.string(), tag);
  EXPECT_TRUE(run.Succeeded()) << run.out.substr(0, 2000);
  return ParseTrace(run.out);
}

// The first line from `from` of this kind holding `part`, or the end of the
// trace.
size_t Find(const std::vector<TraceLine>& lines, size_t from, const std::string& kind,
            const std::string& part) {
  return NextLine(lines, from, kind, part) ? from - 1 : lines.size();
}

TEST(HomeFlow, TapsOnTheEpithetPageNeverReachTheButtonsBehindIt) {
  ASSERT_EQ(::access(BINARY.c_str(), X_OK), 0) << "build the swish target first";
  // (205, 195) is where the rankings button rests; the open page covers it.
  const auto lines = Play("HomePage",
                          "2.0 click TitleBtn\n"
                          "3.0 press 205 195\n3.1 release 205 195\n"
                          "3.5 click ExitBtn\n"
                          "4.5 press 205 195\n4.6 release 205 195\n",
                          "home-epithet-taps");
  const size_t closed = Find(lines, 0, "click", "button=ExitBtn");
  ASSERT_LT(closed, lines.size());
  EXPECT_EQ(CountLines(lines, 0, closed, "click", "button=HighScoreBtn"), 0)
      << "a tap on the open page went through it";
  EXPECT_EQ(CountLines(lines, closed, lines.size(), "click", "button=HighScoreBtn"), 1)
      << "with the page closed the button takes the tap again";
}

// Three arcade games from the arcade's own start, each left through its
// results; back on the home page the review dialog asks for a rating.
TEST(HomeFlow, RateAsksTheHostToOpenTheStoreLinkAndTheDialogStaysUp) {
  ASSERT_EQ(::access(BINARY.c_str(), X_OK), 0) << "build the swish target first";
  const auto lines = Play("Scene1",
                          "70 click Exit\n72 click ToulanjiBtn\n"
                          "142 click Exit\n144 click ToulanjiBtn\n"
                          "214 click Exit\n"
                          "216 press 158 336\n216.1 release 158 336\n"  // "Rate"
                          "217 click Cancel\n",
                          "home-rate");
  EXPECT_EQ(CountLines(lines, 0, lines.size(), "gameover"), 3);
  const size_t rate = Find(lines, 0, "click", "button=Sumbit");
  ASSERT_LT(rate, lines.size()) << "no review dialog after three games";
  size_t at = rate;
  const TraceLine* opened = NextLine(lines, at, "log", "OpenURL");
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(opened->fields.find("market://details?id=com.swish.basketball: not opened"),
            std::string::npos)
      << opened->fields;
  EXPECT_NE(NextLine(lines, at, "flush", "written=true"), nullptr) << "Review is stored";
  EXPECT_NE(NextLine(lines, at, "click", "button=Cancel"), nullptr) << "the dialog stays up";
  EXPECT_EQ(CountLines(lines, 0, lines.size(), "log", "level=warning"), 0);
}

struct MusicCase {
  const char* what;
  const char* scene;
  const char* script;
  const char* gameScene;  // music stops being played from its load on
  int homeMusicAfter;     // tracks started on the home page after the game scene
  friend void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.what; }
};

class HomeMusic : public ::testing::TestWithParam<MusicCase> {};

TEST_P(HomeMusic, MusicPlaysOnTheHomePageAndNotInTheModes) {
  ASSERT_EQ(::access(BINARY.c_str(), X_OK), 0) << "build the swish target first";
  const MusicCase& c = GetParam();
  const auto lines = Play(c.scene, c.script, "home-music");
  const size_t game = Find(lines, 0, "scene", std::string("name=") + c.gameScene);
  ASSERT_LT(game, lines.size());
  const size_t home = Find(lines, game, "scene", "name=HomePage");
  if (c.homeMusicAfter > 0) {
    ASSERT_LT(home, lines.size()) << "never went home";
  }
  EXPECT_EQ(CountLines(lines, 0, game, "sound", "clip=music_"),
            std::string(c.scene) == "HomePage" ? 1 : 0);
  EXPECT_EQ(CountLines(lines, game, home, "sound", "clip=music_"), 0) << "music in the mode";
  EXPECT_EQ(CountLines(lines, home, lines.size(), "sound", "clip=music_"), c.homeMusicAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, HomeMusic,
    ::testing::Values(
        MusicCase{"home to the arcade", "HomePage", "1.0 click ToulanjiBtn\n", "Scene1", 0},
        MusicCase{"home to the contest", "HomePage",
                  "1.0 click ThreePointBtn\n2.0 click PlayToComputerBtn\n", "Scene2", 0},
        MusicCase{"the arcade started directly, then home", "Scene1",
                  "4.0 click ToulanjiPause\n5.0 click Exit\n7.0 press 1 1\n", "Scene1", 1},
        MusicCase{"the contest started directly, then home", "Scene2",
                  "4.0 click Pause\n5.0 click Exit\n7.0 press 1 1\n", "Scene2", 1}));

}  // namespace
}  // namespace swish::testing
