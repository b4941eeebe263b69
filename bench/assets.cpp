// Start-up cost of the generated assets: painting every texture and
// synthesizing every clip, which the game does once at each start (wall-clock
// time: the work is spread over threads).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <future>
#include <string>
#include <utility>

#include "assets/BakedAssets.h"
#include "assets/art/SceneArt.h"
#include "assets/audio/SoundEffects.h"
#include "engine/Log.h"

namespace swish {
namespace {

void BM_PaintAllTextures(benchmark::State& state) {
  for (auto _ : state) {
    GeneratedArt art = GenerateSceneArt();
    benchmark::DoNotOptimize(art.textures.data());
  }
}
BENCHMARK(BM_PaintAllTextures)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SynthesizeEffects(benchmark::State& state) {
  for (auto _ : state) {
    auto clips = sound::SynthesizeEffects();
    benchmark::DoNotOptimize(clips.data());
  }
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SynthesizeMusic(benchmark::State& state) {
  for (auto _ : state) {
    auto clips = sound::SynthesizeMusic();
    benchmark::DoNotOptimize(clips.data());
  }
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond)->UseRealTime();

// Everything together, as RegisterSceneAssets does it on a cold start: the
// sounds beside the art.
void BM_AllAssets(benchmark::State& state) {
  for (auto _ : state) {
    auto sounds = std::async(std::launch::async, [] {
      return std::make_pair(sound::SynthesizeEffects(), sound::SynthesizeMusic());
    });
    GeneratedArt art = GenerateSceneArt();
    auto [effects, music] = sounds.get();
    benchmark::DoNotOptimize(art.textures.data());
    benchmark::DoNotOptimize(effects.data());
    benchmark::DoNotOptimize(music.data());
  }
}
BENCHMARK(BM_AllAssets)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a start costs instead when the build has baked the assets: reading and
// checking the file, which the build writes to assets/ beside bench/.
void BM_LoadBakedAssets(benchmark::State& state) {
  char self[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path(self, n > 0 ? static_cast<size_t>(n) : 0);
  path = path.substr(0, path.rfind('/'));
  path = path.substr(0, path.rfind('/')) + "/assets/baked.bin";
  Log log;
  log.SetEchoToStderr(false);
  bool generated = false;
  log.AddSink([&generated](LogLevel, std::string_view) { generated = true; });
  for (auto _ : state) {
    SceneAssetSet assets = LoadOrGenerateSceneAssets(path, log);
    benchmark::DoNotOptimize(assets.art.textures.data());
  }
  if (generated) state.SkipWithError(("no usable baked file at " + path).c_str());
}
BENCHMARK(BM_LoadBakedAssets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
