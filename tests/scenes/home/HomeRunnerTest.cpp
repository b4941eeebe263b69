// The home page through the headless runner, as a bot or a replay drives it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "game/core/Config.h"
#include "game/persistence/PersistenceBinding.h"
#include "game/persistence/StringEncryption.h"
#include "game/screens/CoverUI.h"

namespace swish::testing {
namespace {

// Each test gets a fresh data folder and cleared statics, since the statics would otherwise carry
// state from one test to the next within the process.
class HomeRunnerTest : public ::testing::Test {
 protected:
  HomeRunnerTest() {
    char pattern[] = "/tmp/swish-home-run-XXXXXX";
    folder_ = mkdtemp(pattern);
    Config::ResetStatics();
    CoverUI::languageOverride.clear();
  }
  ~HomeRunnerTest() override {
    Config::ResetStatics();
    PersistenceBinding::ResetStatics();
    // With an error code the removal reports failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Plays a script in a new runner and returns what it wrote to its output, the trace the tests
  // search. Each script line is a time in seconds, a command and its arguments. The exit code is
  // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
  std::string Run(std::string_view script, bool signedIn = false) {
    AppOptions o;
    o.headless = true;
    o.dataDir = folder_.string();
    o.deviceId = "home-runner";
    o.host = "simulated";
    if (signedIn) o.hostSettings["GetGoogleGameSingedIn"] = "true";
    std::ostringstream out, err;
    HeadlessRunner runner(o, out, err);
    EXPECT_EQ(runner.RunScriptText("home.swish", script), 0) << err.str();
    return out.str();
  }

  std::filesystem::path folder_;
};

TEST_F(HomeRunnerTest, TappingTheArcadeButtonWhereItRestsLoadsScene1) {
  // The button rests at canvas (-60, -90): pixel (204.9, 347.3) on 480 × 800.
  const std::string trace = Run("1.5 press 205 347\n1.6 release 205 347\n");
  EXPECT_NE(trace.find("click button=ToulanjiBtn"), std::string::npos) << trace;
  EXPECT_NE(trace.find("scene name=Scene1"), std::string::npos) << trace;
}

// The key at 2.5 seconds ends the run after 150 frames, at 60 a second. The click scheduled for
// 5.0 is there to show that nothing later in the script is played, so Scene1 must not appear.
TEST_F(HomeRunnerTest, ScriptedClicksReachTheScreens) {
  const std::string trace =
      Run("1.0 click HighScoreBtn\n"
          "1.2 click TitleBtn\n"
          "1.8 click ExitBtn\n"
          "2.0 click SoundBtn\n"
          "2.5 key F12\n"
          "5.0 click ToulanjiBtn\n",
          true);
  EXPECT_NE(trace.find("host method=ChildProtection"), std::string::npos) << trace;
  EXPECT_NE(trace.find("host method=ShowLeaderboards"), std::string::npos) << trace;
  EXPECT_NE(trace.find("host method=Exit"), std::string::npos) << trace;
  EXPECT_NE(trace.find("click button=ExitBtn"), std::string::npos) << trace;
  EXPECT_NE(trace.find("flush written=true"), std::string::npos) << trace;
  // The back key on the home page ends the app through the host.
  EXPECT_NE(trace.find("end frames=150 time=2.500 reason=quit"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("scene name=Scene1"), std::string::npos) << trace;
}

// A first start writes the first-run defaults and nothing else, whichever
// scene it opens: the history read that follows waits for the next writer.
TEST_F(HomeRunnerTest, AFirstStartSavesOnlyTheFirstRunDefaultsInEveryScene) {
  for (const char* scene : {"HomePage", "Scene1", "Scene2"}) {
    SCOPED_TRACE(scene);
    // The saved file and the statics both have to go before each scene, or the second and third
    // passes would not be first starts.
    std::filesystem::remove_all(folder_ / "GameStatus.txt");
    Config::ResetStatics();
    PersistenceBinding::ResetStatics();
    AppOptions o;
    o.headless = true;
    o.dataDir = folder_.string();
    o.deviceId = "home-runner";
    o.scene = scene;
    o.seconds = 0.1;
    std::ostringstream out, err;
    HeadlessRunner runner(o, out, err);
    ASSERT_EQ(runner.Run(), 0) << err.str();
    // The runner is still alive here, so the file must have been written during the run and not by
    // the runner's destructor.
    std::ifstream file(folder_ / "GameStatus.txt");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    // The device id serves as the key, so it has to match the one given to the runner above.
    CipherResult plain = StringEncryption::TryDecrypt(line, "home-runner");
    ASSERT_TRUE(plain.ok) << plain.error;
    // The whole text is compared, so one extra saved entry, or a change in their order, fails the
    // test.
    EXPECT_EQ(plain.text, "Sound : True : System.Boolean ; isFirst : False : System.Boolean");
  }
}

}  // namespace
}  // namespace swish::testing
