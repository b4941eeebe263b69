/*
 * Fills an engine's audio system from one process-wide list, effects first and then music, built
 * by whichever of the two public functions is called first.
 */
#include "assets/audio/SceneSounds.h"

#include "engine/Engine.h"
#include "assets/audio/SoundEffects.h"

namespace swish {

namespace {

// Synthesis takes milliseconds; tests build many engines in one process.
const std::vector<sound::SynthClip>& Synthesized() {
  // One thread runs this initializer while others wait for it, so preparing and registering may
  // overlap.
  static const std::vector<sound::SynthClip> clips = [] {
    std::vector<sound::SynthClip> all = sound::SynthesizeEffects();
    for (auto& music : sound::SynthesizeMusic()) all.push_back(std::move(music));
    return all;
  }();
  return clips;
}

}  // namespace

void PrepareSceneSounds() {
  Synthesized();
}

void RegisterSceneSounds(Engine& engine) {
  for (const sound::SynthClip& c : Synthesized()) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = c.name;
    clip->samples = c.samples;
    clip->sampleRate = sound::SAMPLE_RATE;
    engine.audio().RegisterClip(std::move(clip));
  }
}

}  // namespace swish
