/*
 * Computes band-pass coefficients and converts finished float signals to 16-bit samples.
 */
#include "assets/audio/Synth.h"

#include <algorithm>

namespace swish::sound {

void BandPass::Tune(float centreHz, float q, float sampleRate) {
  // Keeps the centre below half the sample rate: at 44100 Hz it stops at 19845 Hz.
  float w = TWO_PI * std::clamp(centreHz, 10.0f, sampleRate * 0.45f) / sampleRate;
  float alpha = std::sin(w) / (2 * q);
  float a0 = 1 + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2 * std::cos(w) / a0;
  a2_ = (1 - alpha) / a0;
}

std::vector<int16_t> ToPcm16(const Signal& s, float peak) {
  float max = 0;
  for (float v : s) max = std::max(max, std::abs(v));
  // Silence gets gain 0, avoiding a division by zero.
  float gain = max > 0 ? std::min(peak / max, 64.0f) : 0.0f;
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i] * gain, -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace swish::sound
