// The game's sound effects, each synthesized from oscillators, noise,
// envelopes and filters.
#include "assets/audio/SoundEffects.h"

#include <algorithm>
#include <future>

#include "assets/audio/Synth.h"

namespace swish::sound {

namespace {

constexpr float RATE = SAMPLE_RATE;

Signal Blank(float seconds) {
  return Signal(static_cast<size_t>(Samples(seconds, SAMPLE_RATE)));
}

float Time(size_t i) {
  return static_cast<float>(i) / RATE;
}

// Noise through a band-pass whose centre follows centre(t).
// Stops after `until` seconds, where the envelope has died away.
template <class F, class E>
void AddFilteredNoise(Signal& s, uint32_t seed, float q, F&& centre, E&& envelope, float gain,
                      float until = 1e9f) {
  Noise noise(seed);
  BandPass bp;
  size_t end = std::min(s.size(), static_cast<size_t>(until * RATE));
  for (size_t i = 0; i < end; ++i) {
    float t = Time(i);
    if (i % 32 == 0) bp.Tune(centre(t), q, RATE);
    s[i] += bp.Process(noise.Next()) * envelope(t) * gain;
  }
}

// A decaying sine partial.
void AddPartial(Signal& s, float hz, float amp, float tau, float start = 0) {
  float phase = 0;
  Decay decay(tau, RATE);
  for (size_t i = static_cast<size_t>(start * RATE); i < s.size(); ++i) {
    float t = Time(i) - start;
    float e = amp * decay.Next() * std::min(t / 0.001f, 1.0f);
    if (t > 0.01f && e < 1e-4f) break;
    s[i] += TableSin(phase) * e;
    phase += hz / RATE;
  }
}

// A sine whose pitch falls from hz0 towards hz1 with time constant drop.
void AddThump(Signal& s, float hz0, float hz1, float drop, float amp, float tau, float start = 0) {
  float phase = 0;
  Decay fall(drop, RATE);
  PluckEnv env(0.002f, tau, RATE);
  for (size_t i = static_cast<size_t>(start * RATE); i < s.size(); ++i) {
    float hz = hz1 + (hz0 - hz1) * fall.Next();
    s[i] += TableSin(phase) * amp * env.Next();
    phase += hz / RATE;
  }
}

void FadeTail(Signal& s, float seconds) {
  size_t n = std::min(s.size(), static_cast<size_t>(seconds * RATE));
  for (size_t k = 0; k < n; ++k)
    s[s.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(n);
}

Signal Throw() {
  Signal s = Blank(0.38f);
  AddFilteredNoise(
      s, 11, 2.2f, [](float t) { return 500 + 1400 * std::sin(std::min(t / 0.38f, 1.f) * 3.1f); },
      [](float t) {
        return std::sin(std::min(t / 0.38f, 1.f) * 3.14159f) * (0.6f + 0.4f * std::exp(-t / 0.1f));
      },
      1.6f);
  AddThump(s, 220, 120, 0.02f, 0.25f, 0.03f);  // the flick off the fingers
  FadeTail(s, 0.03f);
  return s;
}

Signal Launch() {
  Signal s = Blank(0.42f);
  AddThump(s, 160, 70, 0.03f, 0.9f, 0.06f);  // the machine's kick plate
  AddFilteredNoise(
      s, 12, 1.5f, [](float t) { return 900 + 1800 * t; },
      [](float t) { return Pluck(t - 0.03f, 0.06f, 0.12f); }, 1.2f);
  FadeTail(s, 0.03f);
  return s;
}

Signal RimHit() {
  Signal s = Blank(0.8f);
  // Inharmonic partials of a steel hoop, higher ones dying sooner.
  const float partials[][3] = {{523, 0.55f, 0.32f}, {1187, 0.4f, 0.22f},  {1863, 0.3f, 0.16f},
                               {2650, 0.22f, 0.1f}, {3590, 0.15f, 0.07f}, {4710, 0.1f, 0.05f}};
  for (const auto& p : partials) AddPartial(s, p[0], p[1], p[2]);
  AddPartial(s, 529, 0.3f, 0.35f);  // a slightly detuned twin makes it ring and beat
  AddFilteredNoise(
      s, 13, 1.0f, [](float) { return 3000.0f; }, [](float t) { return std::exp(-t / 0.006f); },
      2.0f, 0.006f * 12);
  AddThump(s, 180, 110, 0.02f, 0.5f, 0.05f);  // the ball's own knock
  FadeTail(s, 0.05f);
  return s;
}

Signal NetSwish() {
  Signal s = Blank(0.55f);
  Noise flutter(21);
  float wobble = 1;
  AddFilteredNoise(
      s, 14, 1.4f, [](float t) { return 2600 + 2600 * std::min(t / 0.25f, 1.f); },
      [&](float t) {
        // Cords slapping the ball: a rustle on top of the swell.
        if (static_cast<int>(t * RATE) % 600 == 0) wobble = 0.6f + 0.4f * flutter.Uniform();
        return Pluck(t, 0.03f, 0.16f) * wobble;
      },
      1.8f);
  AddFilteredNoise(
      s, 15, 0.8f, [](float) { return 900.0f; }, [](float t) { return Pluck(t, 0.02f, 0.08f); },
      0.5f);
  FadeTail(s, 0.04f);
  return s;
}

Signal BackboardHit() {
  Signal s = Blank(0.45f);
  AddThump(s, 140, 85, 0.015f, 0.9f, 0.08f);
  AddPartial(s, 247, 0.35f, 0.12f);  // the board's panel resonance
  AddPartial(s, 413, 0.25f, 0.09f);
  AddPartial(s, 690, 0.12f, 0.06f);
  AddFilteredNoise(
      s, 16, 0.9f, [](float) { return 700.0f; }, [](float t) { return std::exp(-t / 0.015f); },
      1.5f, 0.015f * 12);
  FadeTail(s, 0.04f);
  return s;
}

Signal FloorBounce() {
  Signal s = Blank(0.32f);
  AddThump(s, 150, 62, 0.025f, 1.0f, 0.09f);
  AddPartial(s, 320, 0.15f, 0.04f);  // the ball's air cavity
  AddFilteredNoise(
      s, 17, 0.7f, [](float) { return 1200.0f; }, [](float t) { return std::exp(-t / 0.008f); },
      1.2f, 0.008f * 12);
  FadeTail(s, 0.03f);
  return s;
}

Signal Tick() {
  Signal s = Blank(0.16f);
  AddPartial(s, 1046.5f, 0.7f, 0.045f);
  AddPartial(s, 2093, 0.25f, 0.02f);
  AddPartial(s, 3140, 0.1f, 0.01f);
  FadeTail(s, 0.02f);
  return s;
}

Signal Buzzer() {
  Signal s = Blank(1.25f);
  OnePole lp;
  lp.SetCutoff(2400, RATE);
  float p1 = 0, p2 = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = Time(i);
    float env = std::min(t / 0.01f, 1.0f) * std::min((1.25f - t) / 0.06f, 1.0f);
    // Odd harmonics of two detuned tones: the arena horn's rasp.
    float v = 0;
    for (int h = 1; h <= 9; h += 2) {
      float a = 1.0f / static_cast<float>(h);
      v += a * (TableSin(p1 * static_cast<float>(h)) + 0.8f * TableSin(p2 * static_cast<float>(h)));
    }
    s[i] = lp.LowPass(SoftClip(v * 1.6f)) * env;
    p1 += 196.0f / RATE;
    p2 += 207.6f / RATE;
  }
  return s;
}

// A brass-like voice: a few harmonics whose brightness follows the envelope.
void AddBrass(Signal& s, float note, float start, float length, float amp) {
  float hz = MidiHz(note), phase = 0;
  size_t i0 = static_cast<size_t>(start * RATE);
  size_t i1 = std::min(s.size(), static_cast<size_t>((start + length + 0.25f) * RATE));
  for (size_t i = i0; i < i1; ++i) {
    float t = Time(i) - start;
    float env = std::min(t / 0.03f, 1.0f) * (t < length ? 0.85f + 0.15f * std::exp(-t / 0.1f)
                                                        : 0.85f * std::exp(-(t - length) / 0.07f));
    float vib = 1 + 0.004f * TableSin(t * 5.5f) * std::min(t / 0.3f, 1.0f);
    float v = 0, bright = 0.55f + 0.25f * env, weight = 1;
    for (int h = 1; h <= 5; ++h) {
      v += TableSin(phase * static_cast<float>(h)) * weight / static_cast<float>(h);
      weight *= bright;
    }
    s[i] += v * env * amp;
    phase += hz * vib / RATE;
  }
}

Signal Fanfare() {
  Signal s = Blank(2.4f);
  const float notes[] = {72, 76, 79};
  for (int k = 0; k < 3; ++k) AddBrass(s, notes[k], 0.14f * static_cast<float>(k), 0.12f, 0.5f);
  for (float n : {72.f, 76.f, 79.f, 84.f}) AddBrass(s, n, 0.45f, 1.45f, 0.32f);
  AddBrass(s, 60, 0.45f, 1.45f, 0.3f);
  FadeTail(s, 0.1f);
  return s;
}

Signal Whistle() {
  Signal s = Blank(0.75f);
  float phase = 0;
  Noise noise(18);
  BandPass breath;
  breath.Tune(3000, 3, RATE);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = Time(i);
    float env = std::min(t / 0.02f, 1.0f) * std::min((0.75f - t) / 0.05f, 1.0f);
    // The pea in the whistle chops the tone about 30 times a second.
    float trill = 0.65f + 0.35f * TableSin(t * 31.0f);
    float hz = 2850 + 60 * TableSin(t * 31.0f);
    s[i] = (TableSin(phase) * trill + breath.Process(noise.Next()) * 0.5f) * env;
    phase += hz / RATE;
  }
  return s;
}

// A formant voice: a glottal pulse train through three band-passes whose
// centres glide between vowel targets.
struct Phone {
  float duration;
  float f1, f2, f3;
  float voiced;  // 0 silent/unvoiced, 1 voiced
  float hiss;    // unvoiced noise level
};

Signal Voice(const Phone* phones, int count, float pitch0, float pitch1) {
  float total = 0;
  for (int i = 0; i < count; ++i) total += phones[i].duration;
  Signal s = Blank(total + 0.05f);
  BandPass f1, f2, f3, hissBp;
  hissBp.Tune(4500, 1.5f, RATE);
  Noise noise(19);
  float phase = 0;
  float cf1 = phones[0].f1, cf2 = phones[0].f2, cf3 = phones[0].f3, cv = 0, ch = 0;
  float glide = 1.0f - std::exp(-1.0f / (0.018f * RATE));  // formant transitions
  int phone = 0;
  float phoneEnd = phones[0].duration;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = Time(i);
    while (phone < count - 1 && t >= phoneEnd) phoneEnd += phones[++phone].duration;
    const Phone& p = phones[phone];
    bool done = t >= total;
    cf1 += (p.f1 - cf1) * glide;
    cf2 += (p.f2 - cf2) * glide;
    cf3 += (p.f3 - cf3) * glide;
    cv += ((done ? 0 : p.voiced) - cv) * glide * 0.7f;
    ch += ((done ? 0 : p.hiss) - ch) * glide * 2.0f;
    if (i % 16 == 0) {
      f1.Tune(cf1, 6, RATE);
      f2.Tune(cf2, 8, RATE);
      f3.Tune(cf3, 10, RATE);
    }
    float hz = pitch0 + (pitch1 - pitch0) * (t / total);
    phase += hz / RATE;
    if (phase >= 1) phase -= 1;
    // Glottal pulse: a quick rise and a sharp close, rich in harmonics.
    float g = phase < 0.6f ? 0.5f - 0.5f * TableSin(phase / 0.6f * 0.5f + 0.25f) : 0.0f;
    float src = (g - 0.3f) * cv;
    float v = f1.Process(src) * 1.0f + f2.Process(src) * 0.7f + f3.Process(src) * 0.35f;
    s[i] = v + hissBp.Process(noise.Next()) * ch * 0.8f;
  }
  FadeTail(s, 0.03f);
  return s;
}

Signal TimeUpVoice() {
  // "TIME UP!": t, a→i, m, ʌ, p.
  const Phone phones[] = {
      {0.04f, 700, 1200, 2600, 0, 0},     {0.03f, 700, 1300, 2600, 0, 1},
      {0.12f, 780, 1180, 2500, 1, 0},     {0.14f, 330, 2150, 2900, 1, 0},
      {0.09f, 260, 1100, 2300, 0.55f, 0}, {0.02f, 300, 1100, 2300, 0, 0},
      {0.17f, 640, 1190, 2400, 1, 0},     {0.07f, 600, 1100, 2400, 0, 0},
      {0.04f, 600, 1100, 2400, 0, 0.7f},  {0.05f, 600, 1100, 2400, 0, 0},
  };
  return Voice(phones, static_cast<int>(std::size(phones)), 150, 105);
}

Signal CrowdCheer() {
  Signal s = Blank(2.6f);
  Signal swellCurve(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    swellCurve[i] = Pluck(Time(i), 0.35f, 0.9f) * std::min((2.6f - Time(i)) / 0.3f, 1.0f);
  auto swell = [&](float t) {
    return swellCurve[std::min(static_cast<size_t>(t * RATE), swellCurve.size() - 1)];
  };
  Noise shape(20);
  // Many voices: band-passed noise around vowel formants, each fading in and
  // out on its own.
  for (int v = 0; v < 7; ++v) {
    float centre = 450 + 1800 * shape.Uniform();
    float rate = 1.5f + 3 * shape.Uniform(), offset = shape.Uniform() * 6;
    AddFilteredNoise(
        s, 100 + static_cast<uint32_t>(v), 5,
        [&](float t) { return centre * (1 + 0.1f * TableSin(t * 0.7f + offset)); },
        [&](float t) { return swell(t) * (0.55f + 0.45f * TableSin(t * rate + offset)); }, 0.9f);
  }
  AddFilteredNoise(
      s, 120, 0.6f, [](float) { return 1500.0f; }, swell, 0.6f);
  // Claps scattered through the cheer.
  Noise claps(22);
  for (int c = 0; c < 40; ++c) {
    float start = 0.15f + 2.1f * claps.Uniform();
    Signal clap = Blank(0.03f);
    AddFilteredNoise(
        clap, 200 + static_cast<uint32_t>(c), 1.2f, [](float) { return 1800.0f; },
        [](float t) { return std::exp(-t / 0.006f); }, 1.0f, 0.006f * 12);
    size_t i0 = static_cast<size_t>(start * RATE);
    for (size_t k = 0; k < clap.size() && i0 + k < s.size(); ++k)
      s[i0 + k] += clap[k] * 0.35f * swell(start);
  }
  return s;
}

// The colour ball's sparkle over the common whoosh: a quick rising run of
// bell partials and a bright breath of air, so the money ball is heard
// leaving the hand.
Signal ColorThrow() {
  Signal s = Blank(0.5f);
  const float run[] = {84, 88, 91, 96};  // C, E, G, C: a major arpeggio upwards
  for (int k = 0; k < 4; ++k) {
    const float start = 0.045f * static_cast<float>(k);
    AddPartial(s, MidiHz(run[k]), 0.42f, 0.11f, start);
    AddPartial(s, MidiHz(run[k]) * 2.76f, 0.1f, 0.04f, start);  // the bell's clang partial
  }
  AddFilteredNoise(
      s, 31, 3.0f, [](float t) { return 6500 + 3000 * std::min(t / 0.3f, 1.f); },
      [](float t) { return Pluck(t, 0.02f, 0.12f); }, 0.7f);
  FadeTail(s, 0.04f);
  return s;
}

// The colour ball's sparkle over the net's swish: a bright triad that rings
// on while a glitter of high noise flickers round it.
Signal ColorSwish() {
  Signal s = Blank(0.8f);
  for (float note : {96.f, 100.f, 103.f}) {  // C, E, G two octaves up
    const float start = (note - 96) * 0.006f;
    AddPartial(s, MidiHz(note), 0.32f, 0.22f, start);
    AddPartial(s, MidiHz(note) * 2.01f, 0.08f, 0.08f, start);
  }
  Noise glitter(32);
  float level = 1;
  AddFilteredNoise(
      s, 33, 2.5f, [](float t) { return 7000 + 1500 * TableSin(t * 9.0f); },
      [&](float t) {
        // Flickers: the level jumps about 40 times a second.
        if (static_cast<int>(t * RATE) % 1100 == 0) level = 0.3f + 0.7f * glitter.Uniform();
        return Pluck(t, 0.01f, 0.18f) * level;
      },
      0.9f);
  FadeTail(s, 0.05f);
  return s;
}

// A short roar of the stands: voices that jump in at once, rise in pitch
// ("whoa!") and die away within a second and a half, with a few claps.
Signal CrowdRoar() {
  constexpr float LENGTH = 1.5f;
  Signal s = Blank(LENGTH);
  auto envelope = [](float t) {
    return Pluck(t, 0.03f, 0.45f) * std::min((LENGTH - t) / 0.25f, 1.0f);
  };
  Noise shape(34);
  for (int v = 0; v < 6; ++v) {
    const float centre = 500 + 1400 * shape.Uniform();
    const float lift = 1.15f + 0.25f * shape.Uniform(), offset = shape.Uniform() * 6;
    AddFilteredNoise(
        s, 300 + static_cast<uint32_t>(v), 5,
        [=](float t) {
          // Each voice's vowel rises over the first quarter second.
          return centre * (1 + (lift - 1) * std::min(t / 0.25f, 1.f)) *
                 (1 + 0.06f * TableSin(t * 3.0f + offset));
        },
        [&](float t) { return envelope(t) * (0.6f + 0.4f * TableSin(t * 4.0f + offset)); }, 0.9f);
  }
  AddFilteredNoise(
      s, 320, 0.7f, [](float) { return 1300.0f; }, envelope, 0.55f);
  Noise claps(35);
  for (int c = 0; c < 14; ++c) {
    const float start = 0.05f + 0.9f * claps.Uniform();
    Signal clap = Blank(0.03f);
    AddFilteredNoise(
        clap, 400 + static_cast<uint32_t>(c), 1.2f, [](float) { return 1900.0f; },
        [](float t) { return std::exp(-t / 0.006f); }, 1.0f, 0.006f * 12);
    const size_t i0 = static_cast<size_t>(start * RATE);
    for (size_t k = 0; k < clap.size() && i0 + k < s.size(); ++k)
      s[i0 + k] += clap[k] * 0.3f * envelope(start);
  }
  FadeTail(s, 0.05f);
  return s;
}

Signal ScoreChime() {
  Signal s = Blank(0.7f);
  AddPartial(s, MidiHz(84), 0.5f, 0.25f);
  AddPartial(s, MidiHz(84) * 2.01f, 0.15f, 0.1f);
  AddPartial(s, MidiHz(88), 0.5f, 0.3f, 0.09f);
  AddPartial(s, MidiHz(91), 0.5f, 0.35f, 0.18f);
  AddPartial(s, MidiHz(91) * 2.01f, 0.12f, 0.12f, 0.18f);
  FadeTail(s, 0.05f);
  return s;
}

Signal Click() {
  Signal s = Blank(0.05f);
  AddPartial(s, 1760, 0.6f, 0.008f);
  AddPartial(s, 3520, 0.2f, 0.004f);
  AddFilteredNoise(
      s, 23, 1.0f, [](float) { return 5000.0f; }, [](float t) { return std::exp(-t / 0.002f); },
      1.0f, 0.002f * 12);
  return s;
}

}  // namespace

std::vector<SynthClip> SynthesizeEffects() {
  struct Job {
    std::string_view name;
    Signal (*make)();
    float peak;
  };
  const Job jobs[] = {
      {BALL_THROW, Throw, 0.6f},
      {BALL_LAUNCH, Launch, 0.75f},
      {RIM_HIT, RimHit, 0.89f},
      {NET_SWISH, NetSwish, 0.8f},
      {BACKBOARD_HIT, BackboardHit, 0.89f},
      {FLOOR_BOUNCE, FloorBounce, 0.89f},
      {COUNTDOWN_TICK, Tick, 0.7f},
      {BUZZER, Buzzer, 0.6f},
      {WIN_FANFARE, Fanfare, 0.85f},
      {START_WHISTLE, Whistle, 0.55f},
      {TIME_UP_VOICE, TimeUpVoice, 0.89f},
      {CROWD_CHEER, CrowdCheer, 0.75f},
      {SCORE_CHIME, ScoreChime, 0.75f},
      {BUTTON_CLICK, Click, 0.7f},
      {COLOR_BALL_THROW, ColorThrow, 0.5f},
      {COLOR_BALL_SWISH, ColorSwish, 0.6f},
      {CROWD_ROAR, CrowdRoar, 0.7f},
  };
  // Independent clips, synthesized side by side and gathered in order.
  std::vector<std::future<SynthClip>> running;
  running.reserve(std::size(jobs));
  for (const Job& job : jobs)
    running.push_back(std::async(std::launch::async, [job] {
      return SynthClip{std::string(job.name), ToPcm16(job.make(), job.peak)};
    }));
  std::vector<SynthClip> clips;
  clips.reserve(running.size());
  for (auto& r : running) clips.push_back(r.get());
  return clips;
}

}  // namespace swish::sound
