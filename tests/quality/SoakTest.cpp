// Long play: arcade games (Scene1) and contests (Scene2) one after another, with
// balls thrown through the swipe, and the number of live objects and the
// process's resident memory sampled after each. Nothing may pile up: the counts
// of the last round match the first, and memory stops growing once warm.
//
// SWISH_SOAK_ROUNDS sets the number of rounds (scripts/soak.sh runs many).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/Trace.h"
#include "engine/audio/AudioSystem.h"
#include "game/persistence/PersistenceBinding.h"
#include "scenes/Scenes.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

// Memory that warm rounds may still gain (allocator caches, a log that has
// reached its size); a leak of one scene's objects per round passes it soon.
constexpr long RSS_SLACK_KB = 8 * 1024;
constexpr const char* SCENES[] = {"Scene1", "Scene2"};
// Long enough for an arcade game to run out of time and end.
constexpr double GAME_SECONDS = 70;
constexpr int THROWS = 40;

int Rounds() {
  const char* text = std::getenv("SWISH_SOAK_ROUNDS");
  int rounds = text && *text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 3;
}

long RssKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A game's worth of flicks from the bottom band of the screen towards the hoop,
// fanned out a little, in the runner's script format: the first once the
// count-in is over, the last before the arcade's first minute runs out.
std::string ThrowScript(int throws, int round) {
  std::string script;
  for (int i = 0; i < throws; ++i) {
    const double at = 2.5 + i * 1.4;
    const int x = 190 + (i * 37 + round * 11) % 100;
    const int fromY = 230 + (i * 7) % 30;
    const int toY = 520 + (i * 53) % 80;
    script += std::to_string(at) + " swipe " + std::to_string(x) + " " + std::to_string(fromY) +
              " " + std::to_string(x + (i % 5) * 10 - 20) + " " + std::to_string(toY) + " 0.05\n";
  }
  return script;
}

struct Sample {
  int objects = 0;
  long rssKb = 0;
  bool afterWholeGame = true;  // the run that ends here played a game to its end
};

void ExpectFlat(const char* what, const std::vector<std::vector<Sample>>& byScene) {
  for (size_t s = 0; s < byScene.size(); ++s) {
    const std::vector<Sample>& samples = byScene[s];
    ASSERT_FALSE(samples.empty());
    const Sample& first = samples.front();
    const Sample& last = samples.back();
    // Warm after the first round and the first game played to its end: the
    // scene's assets and pools, and what only a game's end makes, exist by then.
    size_t firstWhole = 0;
    while (firstWhole + 1 < samples.size() && !samples[firstWhole].afterWholeGame) ++firstWhole;
    const Sample& warm =
        samples[std::min<size_t>(std::max<size_t>(1, firstWhole), samples.size() - 1)];
    std::printf("soak %s %s: %zu rounds, objects %d -> %d, rss %ld KB -> %ld KB (warm %ld KB)\n",
                what, SCENES[s], samples.size(), first.objects, last.objects, first.rssKb,
                last.rssKb, warm.rssKb);
    if (std::getenv("SWISH_SOAK_VERBOSE")) {
      for (size_t i = 0; i < samples.size(); ++i)
        std::printf("  round %zu: objects %d rss %ld KB\n", i + 1, samples[i].objects,
                    samples[i].rssKb);
    }
    int most = 0;
    for (const Sample& sample : samples) most = std::max(most, sample.objects);
    EXPECT_LE(most, first.objects + std::max(3, first.objects / 20))
        << what << " " << SCENES[s] << ": live objects grow from round to round";
    // The sanitizer's quarantine holds freed memory by design; its leak check
    // covers that build instead.
    if (!SANITIZED) {
      EXPECT_LE(last.rssKb - warm.rssKb, RSS_SLACK_KB)
          << what << " " << SCENES[s] << ": memory grows from round to round";
    }
  }
}

// One engine for the whole run, as in play: each scene loaded again and again,
// balls thrown by pointer input, the scene's objects counted at the end.
TEST(Soak, ScenesLoadedAgainAndAgainInOneEngineStayFlat) {
  TestFolder data("soak");
  EngineSettings settings;
  settings.platform.dataFolder = data.path().string();
  settings.platform.deviceId = "soak-device";
  settings.assetFolder = HeadlessRunner::AssetFolder();
  Engine engine(settings);
  engine.log().SetEchoToStderr(false);
  RegisterScenes(engine);
  PersistenceBinding::Bind(engine);
  int throws = 0, gamesOver = 0;
  engine.trace().AddSink([&throws, &gamesOver](const TraceEvent& e) {
    if (e.kind == "throw") ++throws;
    if (e.kind == "gameover") ++gamesOver;
  });

  constexpr float DT = 1.0f / 60.0f;
  const int rounds = Rounds();
  std::vector<std::vector<Sample>> byScene(std::size(SCENES));
  for (int round = 0; round < rounds; ++round) {
    for (size_t s = 0; s < std::size(SCENES); ++s) {
      engine.LoadSceneNow(SCENES[s]);
      ScriptResult script = ReadScript(ThrowScript(THROWS, round));
      ASSERT_TRUE(script.ok());
      double now = 0;
      for (const ScriptEvent& e : script.events) {
        for (; now < e.time; now += DT) engine.Frame(DT);
        engine.input().QueuePress({e.x0, e.y0});
        engine.Frame(DT);
        for (double t = DT; t < e.duration; t += DT) {
          const float k = static_cast<float>(t / e.duration);
          engine.input().QueueMove({e.x0 + (e.x1 - e.x0) * k, e.y0 + (e.y1 - e.y0) * k});
          engine.Frame(DT);
        }
        engine.input().QueueRelease({e.x1, e.y1});
        engine.Frame(DT);
        now = e.time + e.duration + 2 * DT;
      }
      // Let the last balls land and the game run out of time.
      for (; now < GAME_SECONDS; now += DT) engine.Frame(DT);
      byScene[s].push_back({engine.registry().LiveCount(), RssKb()});
    }
  }
  engine.scenes().Unload();
  PersistenceBinding::Unbind();
  EXPECT_EQ(engine.registry().LiveCount(), 0) << "objects outlive their scene";
  std::printf("soak engine: %d scene loads, %d balls thrown, %d games over\n", rounds * 2, throws,
              gamesOver);
  ExpectFlat("engine", byScene);
}

// The headless runner, run after run in one process, each run a scene and a
// script of throws: what a run leaves behind when its engine ends shows here.
TEST(Soak, HeadlessRunsOneAfterAnotherStayFlat) {
  TestFolder data("soak");
  const int rounds = Rounds();
  std::vector<std::vector<Sample>> byScene(std::size(SCENES));
  std::ostream discard(nullptr);
  int throws = 0, gamesOver = 0;
  for (int round = 0; round < rounds; ++round) {
    for (size_t s = 0; s < std::size(SCENES); ++s) {
      AppOptions options;
      options.headless = true;
      options.scene = SCENES[s];
      options.dataDir = data.path().string();
      options.deviceId = "soak-device";
      options.trace = "-";
      options.seconds = GAME_SECONDS;
      int playing = -1;
      const int gamesOverBefore = gamesOver;
      HeadlessRunner runner(options, discard, discard);
      RunnerHooks hooks;
      // The count while the scene plays, at the script's last input.
      hooks.prepare = [&playing, &throws, &gamesOver](Engine& engine) {
        engine.trace().AddSink([&playing, &throws, &gamesOver, &engine](const TraceEvent& e) {
          if (e.kind == "input") playing = engine.registry().LiveCount();
          if (e.kind == "throw") ++throws;
          if (e.kind == "gameover") ++gamesOver;
        });
      };
      runner.SetHooks(hooks);
      ASSERT_EQ(runner.RunScriptText("soak.swish", ThrowScript(THROWS, round)), 0);
      ASSERT_GE(playing, 0);
      byScene[s].push_back({playing, RssKb(), gamesOver > gamesOverBefore});
    }
  }
  std::printf("soak runner: %d runs, %d balls thrown, %d games over\n", rounds * 2, throws,
              gamesOver);
  ExpectFlat("runner", byScene);
}

// What the soak showed growing in one engine: the record of sounds played, kept
// for tests, took every play of a session.
TEST(Soak, TheRecordOfSoundsPlayedStaysBounded) {
  Engine engine;
  auto clip = std::make_shared<AudioClip>();
  clip->name = "bounce";
  engine.audio().RegisterClip(clip);
  const size_t plays = 3 * AudioSystem::MAX_RECORDED_PLAYS + 5;
  for (size_t i = 0; i < plays; ++i) {
    engine.audio().Play(AudioPlay{clip.get(), 1.0f, false, 1, true}, "ball" + std::to_string(i));
  }
  EXPECT_LE(engine.audio().plays().size(), AudioSystem::MAX_RECORDED_PLAYS);
  ASSERT_FALSE(engine.audio().plays().empty());
  EXPECT_EQ(engine.audio().plays().back().object, "ball" + std::to_string(plays - 1));
}

}  // namespace
}  // namespace swish::testing
