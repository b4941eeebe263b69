// Small DSP pieces for the synthesized clips: a table sine, noise, envelopes,
// filters, and the conversion to 16-bit samples.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace swish::sound {

using Signal = std::vector<float>;

inline constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;

inline constexpr int SIN_TABLE_SIZE = 4096;
// One period of a sine and its first sample again, so interpolation never
// needs to wrap.
inline const std::array<float, SIN_TABLE_SIZE + 1> SIN_TABLE = [] {
  std::array<float, SIN_TABLE_SIZE + 1> t{};
  for (int i = 0; i <= SIN_TABLE_SIZE; ++i)
    t[static_cast<size_t>(i)] = static_cast<float>(
        std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / SIN_TABLE_SIZE));
  return t;
}();

// sin(2π · phase) from the table; phase in cycles, positive or negative.
inline float TableSin(float phase) {
  float p = phase - static_cast<float>(static_cast<int>(phase));
  if (p < 0) p += 1;
  p *= SIN_TABLE_SIZE;
  int i = static_cast<int>(p);
  float f = p - static_cast<float>(i);
  float a = SIN_TABLE[static_cast<size_t>(i)], b = SIN_TABLE[static_cast<size_t>(i) + 1];
  return a + (b - a) * f;
}

// A cheap tanh-like saturation (exact at 0, flat beyond ±3).
inline float SoftClip(float x) {
  if (x <= -3) return -1;
  if (x >= 3) return 1;
  return x * (27 + x * x) / (27 + 9 * x * x);
}

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  // White noise in [-1, 1].
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
  }
  float Uniform() { return (Next() + 1) * 0.5f; }

 private:
  uint32_t state_;
};

// A second-order band-pass (constant peak gain), re-tunable per sample block.
class BandPass {
 public:
  void Tune(float centreHz, float q, float sampleRate);
  float Process(float x) {
    float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePole {
 public:
  void SetCutoff(float hz, float sampleRate) { k_ = 1.0f - std::exp(-TWO_PI * hz / sampleRate); }
  float LowPass(float x) { return y_ += k_ * (x - y_); }
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float k_ = 1, y_ = 0;
};

// Attack then exponential decay with time constant tau, in seconds.
inline float Pluck(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// The same envelope as Pluck, stepped one sample at a time (no exp per
// sample).
class PluckEnv {
 public:
  PluckEnv(float attack, float tau, float rate)
      : attackStep_(attack > 0 ? 1.0f / (attack * rate) : 1.0f),
        decay_(std::exp(-1.0f / (tau * rate))) {}
  float Next() {
    if (rising_) {
      value_ += attackStep_;
      if (value_ < 1) return value_;
      value_ = 1;
      rising_ = false;
      return 1;
    }
    return value_ *= decay_;
  }

 private:
  float attackStep_, decay_;
  float value_ = 0;
  bool rising_ = true;
};

// exp(-t / tau) stepped one sample at a time.
class Decay {
 public:
  Decay(float tau, float rate) : k_(std::exp(-1.0f / (tau * rate))) {}
  float Next() {
    float v = value_;
    value_ *= k_;
    return v;
  }

 private:
  float k_;
  float value_ = 1;
};

inline float MidiHz(float note) {
  return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

inline int Samples(float seconds, int rate) {
  return static_cast<int>(std::lround(seconds * static_cast<float>(rate)));
}

// Scales the signal so that its peak sits at `peak` of full scale (never
// louder), then rounds to 16-bit.
std::vector<int16_t> ToPcm16(const Signal& s, float peak = 0.89f);

}  // namespace swish::sound
