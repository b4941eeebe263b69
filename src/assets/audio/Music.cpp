// The two background loops: drums, bass, chords and a lead, written as
// patterns on a sixteenth-note grid and rendered note by note into a ring so
// that every tail wraps round to the loop's start.
#include <algorithm>
#include <array>
#include <future>
#include <initializer_list>
#include <map>
#include <string>

#include "assets/audio/SoundEffects.h"
#include "assets/audio/Synth.h"

namespace swish::sound {

namespace {

constexpr float RATE = SAMPLE_RATE;

// Owns the ring of samples for one loop. The instrument methods take positions and lengths in
// sixteenths, turn them into seconds with Step, and hand Add a function that yields one sample per
// call.
class Loop {
 public:
  // A beat is four sixteenths and a bar sixteen: at 96 beats a minute a sixteenth lasts 60 / 96 /
  // 4 = 0.15625 s, so four bars make a 10 s buffer.
  Loop(float bpm, int bars) : sixteenth_(60.0f / bpm / 4.0f), bars_(bars) {
    buffer_.assign(
        static_cast<size_t>(std::lround(sixteenth_ * 16 * static_cast<float>(bars) * RATE)), 0.0f);
  }

  float Step(float step) const { return step * sixteenth_; }
  int bars() const { return bars_; }

  // Adds v(t) for t from 0 to length seconds, starting at `start`, wrapping.
  // Patterns repeat the same notes many times, so each distinct note (named
  // by key) is rendered once and mixed in again from the cache.
  template <class F>
  void Add(const std::string& key, float start, float length, F&& v) {
    // On a hit v is not called at all, so the key must hold every value that shapes the sound,
    // length included.
    auto found = cache_.find(key);
    if (found == cache_.end()) {
      Signal note(static_cast<size_t>(length * RATE));
      // Calls v in time order, once per sample, because the instruments advance phases, envelopes
      // and noise inside it.
      for (size_t k = 0; k < note.size(); ++k) note[k] = v(static_cast<float>(k) / RATE);
      found = cache_.emplace(key, std::move(note)).first;
    }
    const Signal& note = found->second;
    size_t n = buffer_.size();
    // Needs a start of zero or more and a buffer that is not empty.
    size_t i = static_cast<size_t>(start * RATE) % n;
    for (float x : note) {
      buffer_[i] += x;
      if (++i == n) i = 0;
    }
  }

  // The letter keeps instruments apart, as Bass and Lead both list note, steps and amp. to_string
  // writes six decimals, so values that differ only beyond those share a note.
  static std::string Key(char instrument, std::initializer_list<float> values) {
    std::string key(1, instrument);
    for (float v : values) key += ' ' + std::to_string(v);
    return key;
  }

  void Kick(float at, float amp) {
    float phase = 0;
    Decay drop(0.035f, RATE);
    PluckEnv env(0.002f, 0.13f, RATE);
    // Capturing by reference works because Add finishes with the function before it returns and
    // keeps only the samples.
    Add(Key('k', {amp}), Step(at), 0.32f, [&](float) {
      // The pitch drops from about 158 Hz towards 48 Hz. Phase counts cycles and is summed sample
      // by sample, which keeps the wave continuous while hz changes.
      float hz = 48 + 110 * drop.Next();
      phase += hz / RATE;
      return TableSin(phase) * amp * env.Next();
    });
  }

  void Snare(float at, float amp, uint32_t seed) {
    Noise noise(seed);
    OnePole hp;
    hp.SetCutoff(1500, RATE);
    float phase = 0;
    PluckEnv rattle(0.001f, 0.07f, RATE), body(0.001f, 0.04f, RATE);
    Add(Key('s', {amp, static_cast<float>(seed)}), Step(at), 0.22f, [&](float) {
      phase += 190 / RATE;
      return (hp.HighPass(noise.Next()) * 0.8f * rattle.Next() +
              TableSin(phase) * 0.5f * body.Next()) *
             amp;
    });
  }

  void Hat(float at, float amp, uint32_t seed, float tau = 0.025f) {
    Noise noise(seed);
    float last = 0;
    PluckEnv env(0.0005f, tau, RATE);
    Add(Key('h', {amp, static_cast<float>(seed), tau}), Step(at), 0.09f, [&](float) {
      float x = noise.Next();
      float y = x - last;  // a difference keeps only the top of the spectrum
      last = x;
      return y * amp * env.Next();
    });
  }

  void Bass(float at, float steps, float note, float amp) {
    float hz = MidiHz(note), phase = 0, len = Step(steps);
    PluckEnv pluck(0.004f, 0.4f, RATE);
    Add(Key('b', {note, steps, amp}), Step(at), len + 0.06f, [&](float t) {
      phase += hz / RATE;
      // The clamped factor stays at 1 until len, then falls linearly to 0 over the extra 0.06 s,
      // so the note does not end in a click.
      float env = pluck.Next() * std::clamp((len + 0.06f - t) / 0.06f, 0.f, 1.f);
      float v = TableSin(phase) + 0.35f * TableSin(phase * 2) + 0.12f * TableSin(phase * 3);
      return SoftClip(v * 1.3f) * env * amp;
    });
  }

  // An electric-piano-like chord: sine partials, the upper ones fading sooner.
  void Chord(float at, float steps, std::array<float, 4> notes, float amp) {
    float len = Step(steps);
    std::array<float, 4> hz{}, phase{};
    for (size_t k = 0; k < 4; ++k) hz[k] = MidiHz(notes[k]);
    PluckEnv e1(0.003f, 0.9f, RATE), e2(0.002f, 0.25f, RATE), e4(0.001f, 0.06f, RATE);
    Add(Key('c', {notes[0], notes[1], notes[2], notes[3], steps, amp}), Step(at), len + 0.12f,
        [&](float t) {
          float rel = std::clamp((len + 0.12f - t) / 0.12f, 0.f, 1.f);
          // Stepped once per sample, outside the loop over the notes; inside it the envelopes
          // would run four times too fast.
          float a1 = e1.Next(), a2 = 0.3f * e2.Next(), a4 = 0.1f * e4.Next();
          float v = 0;
          for (size_t k = 0; k < 4; ++k) {
            // The phase is left to grow past 1: wrapping it would make the partial at 4.01 times
            // jump, since that is not a whole multiple.
            phase[k] += hz[k] / RATE;
            v += TableSin(phase[k]) * a1;
            // The bright partials are gone after a second; stop computing them.
            if (t < 1.25f) v += TableSin(phase[k] * 2) * a2 + TableSin(phase[k] * 4.01f) * a4;
          }
          return v * rel * amp;
        });
  }

  void Lead(float at, float steps, float note, float amp) {
    float hz = MidiHz(note), phase = 0, len = Step(steps), vib = 1;
    Decay bloom(0.08f, RATE);
    int sample = 0;
    Add(Key('l', {note, steps, amp}), Step(at), len + 0.1f, [&](float t) {
      // Vibrato moves slowly: a new depth every 64 samples is plenty.
      if (sample++ % 64 == 0) vib = 1 + 0.005f * TableSin(t * 5.0f) * std::min(t / 0.25f, 1.0f);
      phase += hz * vib / RATE;
      float env = std::min(t / 0.015f, 1.0f) * (0.7f + 0.3f * bloom.Next()) *
                  std::clamp((len + 0.1f - t) / 0.1f, 0.f, 1.f);
      float v = TableSin(phase) + 0.25f * TableSin(phase * 3);
      return v * env * amp;
    });
  }

  // Call this last: it moves the buffer out, and Add needs one with samples in it.
  Signal Take() { return std::move(buffer_); }

 private:
  float sixteenth_;
  int bars_;
  Signal buffer_;
  // Belongs to one Loop because keys hold lengths in sixteenths: the same key at another tempo
  // would mean a different length.
  std::map<std::string, Signal> cache_;
};

// A melody on eighth notes: a MIDI note, HOLD to extend the previous note,
// REST for silence.
constexpr int HOLD = -1, REST = -2;

// Keeps one note pending, since its length is known only when the next note, a REST or the end
// arrives. A HOLD can run on across a bar line.
void PlayMelody(Loop& loop, const std::vector<std::array<int, 8>>& bars, float amp) {
  int current = REST;
  float start = 0, length = 0;
  auto flush = [&] {
    if (current >= 0) loop.Lead(start, length, static_cast<float>(current), amp);
  };
  for (size_t b = 0; b < bars.size(); ++b)
    for (int e = 0; e < 8; ++e) {
      int n = bars[b][static_cast<size_t>(e)];
      float step = static_cast<float>(b * 16 + static_cast<size_t>(e) * 2);
      if (n == HOLD) {
        // For 76, HOLD, 74 the first note lasts 1.8 + 2 = 3.8 sixteenths, and the 74 starts 4
        // sixteenths after it.
        length += 2;
        continue;
      }
      flush();
      current = n;
      start = step;
      length = 1.8f;
    }
  // A melody ending on a note or a HOLD has no later entry to sound it.
  flush();
}

Signal SunnyCourt() {
  // Relaxed: Cmaj7 – Am7 – Fmaj7 – G7 at 96 beats a minute.
  Loop loop(96, 4);
  const std::array<float, 4> chords[] = {
      {60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 65}};
  const float roots[] = {48, 45, 41, 43};
  for (int bar = 0; bar < loop.bars(); ++bar) {
    float b = static_cast<float>(bar * 16);
    loop.Chord(b, 6, chords[bar], 0.09f);
    loop.Chord(b + 10, 4, chords[bar], 0.07f);
    float r = roots[bar];
    loop.Bass(b, 3, r, 0.32f);
    loop.Bass(b + 6, 2, r + 12, 0.22f);
    loop.Bass(b + 8, 3, r + 7, 0.28f);
    loop.Bass(b + 14, 2, r, 0.24f);
    loop.Kick(b, 0.8f);
    loop.Kick(b + 8, 0.7f);
    if (bar % 2 == 1) loop.Kick(b + 10, 0.5f);
    loop.Snare(b + 4, 0.45f, 300);
    loop.Snare(b + 12, 0.45f, 301);
    // Four distinct hats are rendered: h % 4 fixes both seed and loudness, so the second half of
    // the bar reuses the first half's notes.
    for (int h = 0; h < 8; ++h)
      loop.Hat(b + static_cast<float>(h * 2), h % 2 ? 0.12f : 0.2f,
               400 + static_cast<uint32_t>(h % 4));
  }
  PlayMelody(loop,
             {{76, 79, 81, 79, 76, HOLD, 74, HOLD},
              {72, 76, 79, 76, 74, HOLD, 72, HOLD},
              {69, 72, 74, 77, 76, HOLD, 72, HOLD},
              {71, 74, 79, 77, 74, HOLD, HOLD, REST}},
             0.1f);
  return loop.Take();
}

Signal StreetGroove() {
  // Upbeat: Am – F – C – G twice at 132 beats a minute, the melody answered
  // an octave up the second time.
  Loop loop(132, 8);
  const std::array<float, 4> chords[] = {
      {57, 60, 64, 69}, {53, 57, 60, 65}, {55, 60, 64, 67}, {55, 59, 62, 67}};
  const float roots[] = {45, 41, 48, 43};
  for (int bar = 0; bar < loop.bars(); ++bar) {
    float b = static_cast<float>(bar * 16);
    // Four chords serve eight bars: bar index 5 takes chord 1 again.
    int c = bar % 4;
    for (int off : {2, 6, 10, 14}) loop.Chord(b + static_cast<float>(off), 1.5f, chords[c], 0.07f);
    for (int e = 0; e < 8; ++e)
      loop.Bass(b + static_cast<float>(e * 2), 1.6f, roots[c] + (e % 2 ? 12.0f : 0.0f),
                e % 2 ? 0.2f : 0.3f);
    for (int beat = 0; beat < 4; ++beat) loop.Kick(b + static_cast<float>(beat * 4), 0.75f);
    loop.Snare(b + 4, 0.5f, 500);
    loop.Snare(b + 12, 0.5f, 501);
    // A soft pickup on the last sixteenth of the fourth and eighth bars; the latter leads back
    // into the loop's start.
    if (bar % 4 == 3) loop.Snare(b + 15, 0.25f, 502);
    for (int h = 0; h < 16; ++h)
      loop.Hat(b + static_cast<float>(h), h % 4 == 2 ? 0.2f : 0.09f,
               600 + static_cast<uint32_t>(h % 8), h % 4 == 2 ? 0.05f : 0.02f);
  }
  PlayMelody(loop,
             {{76, HOLD, 74, 72, 69, HOLD, 72, 74},
              {72, HOLD, HOLD, 69, 65, HOLD, 69, 72},
              {67, HOLD, 72, HOLD, 76, 74, 72, HOLD},
              {74, HOLD, 71, 67, HOLD, HOLD, REST, REST},
              {81, HOLD, 79, 76, 74, HOLD, 76, HOLD},
              {77, HOLD, 76, 72, 69, HOLD, 72, HOLD},
              {76, 79, 76, 72, 74, HOLD, 72, HOLD},
              {71, HOLD, 74, HOLD, 67, HOLD, REST, REST}},
             0.09f);
  return loop.Take();
}

}  // namespace

std::vector<SynthClip> SynthesizeMusic() {
  // Each track builds its own Loop and shares no state with the other, so one can render on a
  // second thread while the caller renders the other.
  auto street = std::async(std::launch::async, [] {
    return SynthClip{std::string(MUSIC_STREET_GROOVE), ToPcm16(StreetGroove(), 0.8f)};
  });
  std::vector<SynthClip> clips;
  clips.push_back({std::string(MUSIC_SUNNY_COURT), ToPcm16(SunnyCourt(), 0.8f)});
  // get waits for the other thread and rethrows anything it threw.
  clips.push_back(street.get());
  return clips;
}

}  // namespace swish::sound
