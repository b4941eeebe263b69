// The player leaving the app: the window's focus, minimise and background
// events and the script's focus lines pause a running game with its clock
// and hold the sound until the player is back; a game already paused or over
// stays as it is.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "app/HeadlessRunner.h"
#include "app/RenderFixture.h"
#include "engine/Engine.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "scenes/Scenes.h"
#include "support/ScriptTrace.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

struct Frame {
  double time;
  int clock;
  GameStatusMode state;
};

struct Played {
  std::vector<Frame> frames;
  std::vector<TraceLine> trace;
  int pauses = 0;  // Config::pauseAdTimes at the end: the player's pauses

  // The frame at or after `time`.
  const Frame& At(double time) const {
    for (const Frame& f : frames)
      if (f.time + 1e-6 >= time) return f;
    return frames.back();
  }
  int Count(const std::string& kind, const std::string& part) const {
    return CountLines(trace, 0, trace.size(), kind, part);
  }
};

Played Play(const char* scene, const std::string& script, double seconds) {
  const auto folder = MakeTestFolder("focus");
  AppOptions o;
  o.headless = true;
  o.scene = scene;
  o.dataDir = (folder / "data").string();
  o.deviceId = "dev-1";
  o.seconds = seconds;
  std::ostringstream out, err;
  HeadlessRunner runner(o, out, err);
  Played run;
  RunnerHooks hooks;
  hooks.afterFrame = [&run](Engine& e) {
    run.frames.push_back({e.time().time, Data::Current.second, Config::CurGameStatusMode});
    run.pauses = Config::pauseAdTimes;
    return true;
  };
  runner.SetHooks(hooks);
  EXPECT_EQ(runner.RunScriptText("focus.swish", script), 0) << err.str();
  run.trace = ParseTrace(out.str());
  std::filesystem::remove_all(folder);
  return run;
}

TEST(AppFocus, AContestLeftForTwoMinutesKeepsItsClock) {
  // Play from 1.9 s; at 30 s the clock reads round(60 - 28.1) = 32.
  const Played run =
      Play("Scene2", "30.00 focus-lost\n150.00 focus-gained\n152.00 click Resume\n", 156);
  const int atLoss = run.At(29.99).clock;
  EXPECT_EQ(atLoss, 32);
  for (double t : {30.0, 90.0, 150.0, 151.9, 152.4}) {
    EXPECT_EQ(run.At(t).clock, atLoss) << t;
    EXPECT_EQ(run.At(t).state, GameStatusMode::Pause) << t;
  }
  // The resume counts its 0.5 s of closing as paused too: a second later the
  // clock has run one second.
  EXPECT_EQ(run.At(152.6).state, GameStatusMode::Play);
  EXPECT_EQ(run.At(153.5).clock, atLoss - 1);

  size_t from = 0;
  const TraceLine* pause = NextLine(run.trace, from, "state", "mode=Pause");
  ASSERT_NE(pause, nullptr);
  EXPECT_DOUBLE_EQ(pause->time, 30.0);
  EXPECT_EQ(run.Count("audio", "paused=true"), 1);
  EXPECT_EQ(run.pauses, 0) << "not the player's pause: no step towards an interstitial";
  from = 0;
  const TraceLine* back = NextLine(run.trace, from, "audio", "paused=false");
  ASSERT_NE(back, nullptr);
  EXPECT_DOUBLE_EQ(back->time, 150.0);
  const TraceLine* play = NextLine(run.trace, from, "state", "mode=Play");
  ASSERT_NE(play, nullptr);
  EXPECT_DOUBLE_EQ(play->time, 152.5) << "only the player's resume restarts play";
}

struct Leaving {
  const char* what;
  const char* scene;
  std::string script;
  double seconds;
  int panels;        // pause panels opened in the run
  int playerPauses;  // of them, by the player
  double clockAt;    // a time while away...
  int clock;         // ...and what the clock reads then
};

void PrintTo(const Leaving& l, std::ostream* os) {
  *os << l.what;
}

class AppFocusCases : public ::testing::TestWithParam<Leaving> {};

TEST_P(AppFocusCases, PausesOnlyARunningGameOnce) {
  const Leaving& c = GetParam();
  const Played run = Play(c.scene, c.script, c.seconds);
  EXPECT_EQ(run.Count("state", "mode=Pause"), c.panels);
  EXPECT_EQ(run.pauses, c.playerPauses);
  EXPECT_EQ(run.Count("audio", "paused=true"), 1);
  EXPECT_EQ(run.Count("audio", "paused=false"), 1);
  EXPECT_EQ(run.At(c.clockAt).clock, c.clock);
}

INSTANTIATE_TEST_SUITE_P(
    Games, AppFocusCases,
    ::testing::Values(
        // The arcade's clock runs from 1.9 s: at 10 s it shows 51 (60 - 8.1).
        Leaving{"an arcade game, with every event of leaving and coming back", "Scene1",
                "10.00 focus-lost\n10.50 background\n40.00 focus-gained\n40.20 foreground\n", 42, 1,
                0, 39.9, 51},
        Leaving{"a game left during its opening pauses as play starts", "Scene2",
                "1.00 focus-lost\n30.00 focus-gained\n", 31, 1, 0, 29.9, 60},
        Leaving{"a game paused already stays paused", "Scene2",
                "10.00 click Pause\n12.00 focus-lost\n20.00 focus-gained\n", 21, 1, 1, 19.9, 52},
        // Level 1 ends at 61.9 s below its target and no video is ready.
        Leaving{"a game over stays over", "Scene1", "70.00 focus-lost\n80.00 focus-gained\n", 81, 0,
                0, 79.9, 0}),
    [](const auto& info) { return std::to_string(info.index); });

// The real window's events, pushed through SDL as the system sends them.
TEST(AppFocusWindow, TheWindowsFocusMinimiseAndBackgroundEventsPauseTheGame) {
  SdlWindow& window = swish::test::OffscreenWindow();
  const auto folder = MakeTestFolder("focus_window");
  EngineSettings settings;
  settings.platform.dataFolder = folder.string();
  settings.platform.deviceId = "dev-1";
  settings.assetFolder = HeadlessRunner::AssetFolder();
  Engine engine(settings);
  engine.log().SetEchoToStderr(false);
  AppOptions options;
  options.dataDir = folder.string();
  options.deviceId = "dev-1";
  RegisterScenes(engine);
  {
    GameServices services(engine, options);
    engine.LoadSceneNow("Scene1");
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        window.PumpEvents(engine);
        engine.Frame(1.0f / 60);
      }
    };
    frames(150);  // into play
    ASSERT_EQ(Config::CurGameStatusMode, GameStatusMode::Play);
    auto push = [](Uint32 type, Uint8 windowEvent) {
      SDL_Event e{};
      e.type = type;
      e.window.event = windowEvent;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    struct Case {
      const char* what;
      Uint32 leave, leaveEvent, back, backEvent;
    };
    const Case cases[] = {
        {"focus", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT,
         SDL_WINDOWEVENT_FOCUS_GAINED},
        {"minimise", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT,
         SDL_WINDOWEVENT_RESTORED},
        {"background", SDL_APP_WILLENTERBACKGROUND, 0, SDL_APP_DIDENTERFOREGROUND, 0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const int clock = Data::Current.second;
      push(c.leave, static_cast<Uint8>(c.leaveEvent));
      frames(1);
      EXPECT_TRUE(window.inBackground());
      EXPECT_TRUE(engine.audio().paused());
      EXPECT_EQ(Config::CurGameStatusMode, GameStatusMode::Pause);
      frames(300);
      EXPECT_EQ(Data::Current.second, clock);
      push(c.back, static_cast<Uint8>(c.backEvent));
      frames(1);
      EXPECT_FALSE(window.inBackground());
      EXPECT_FALSE(engine.audio().paused());
      EXPECT_EQ(Config::CurGameStatusMode, GameStatusMode::Pause) << "until the player resumes";
      // The pause panel's back key resumes, as the player would.
      engine.input().QueueKey(Key::F12);
      frames(60);
      ASSERT_EQ(Config::CurGameStatusMode, GameStatusMode::Play);
    }
    engine.scenes().Unload();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace swish::testing
