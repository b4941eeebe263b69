// The synthesizers of every clip (names in SoundNames.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/audio/SoundNames.h"

namespace swish::sound {

struct SynthClip {
  std::string name;
  std::vector<int16_t> samples;  // mono at SAMPLE_RATE
};

std::vector<SynthClip> SynthesizeEffects();
// The background loops: each ends exactly where it begins, so it repeats
// without a click (note tails wrap round to the start).
std::vector<SynthClip> SynthesizeMusic();

}  // namespace swish::sound
