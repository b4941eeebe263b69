// Start-up cost of the generated assets: painting every texture and
// synthesizing every clip, which the game does once at each start (wall-clock
// time: the work is spread over threads).
#include <benchmark/benchmark.h>

#include <future>
#include <utility>

#include "scenes/art/SceneArt.h"
#include "scenes/audio/SoundEffects.h"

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

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
