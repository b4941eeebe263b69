// The engine's sound service: the clip library, the listener volume, and the
// back end that mixes (SDL2_mixer in the window build, a recorder headless).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

class Trace;
struct Time;

struct AudioClip {
  std::string name;
  std::vector<int16_t> samples;  // mono, 16-bit
  int sampleRate = 44100;
  float length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                          : 0.0f;
  }
};

// One play request as the back end sees it.
struct AudioPlay {
  const AudioClip* clip;
  float volume;  // source volume × listener volume
  bool loop;
  int sourceId;  // the AudioSource that plays it; one-shots share their source's id
  bool oneShot;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const AudioPlay& play) = 0;
  virtual void Stop(int sourceId) = 0;
  virtual void SetListenerVolume(float volume) = 0;
  virtual bool IsPlaying(int sourceId) const = 0;
  // Holds every sound where it is (the app went to the background), or lets
  // them go on; what is played while held waits too.
  virtual void SetPaused(bool /*paused*/) {}
};

class AudioSystem {
 public:
  AudioSystem(Trace& trace, const Time& time) : trace_(trace), time_(time) {}

  void SetBackend(AudioBackend* backend) {
    backend_ = backend;
    if (backend_ && paused_) backend_->SetPaused(true);
  }
  AudioBackend* backend() const { return backend_; }

  void RegisterClip(std::shared_ptr<AudioClip> clip);
  // Null if no clip has that name.
  std::shared_ptr<AudioClip> GetClip(std::string_view name) const;

  // The volume every source is heard at (the camera's listener), 0 to 1.
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  // While the app is away (unfocused, minimised, in the background) every
  // sound, the music with them, holds where it is; it goes on when the app is
  // back. A change emits an "audio paused=true|false" trace event.
  bool paused() const { return paused_; }
  void SetPaused(bool paused);

  // Called by AudioSource; records the play, emits a "sound" trace event when
  // the trace has a listener, and hands the play to the back end.
  void Play(const AudioPlay& play, std::string_view objectName);
  void Stop(int sourceId);
  bool IsPlaying(int sourceId) const;
  int NewSourceId() { return nextSourceId_++; }

  // The latest plays, for tests. A session plays sounds for hours, so the record
  // drops its older half once it holds MAX_RECORDED_PLAYS.
  static constexpr size_t MAX_RECORDED_PLAYS = 4096;
  struct Record {
    double time;
    std::string clip;
    std::string object;
    float volume;
    bool loop;
  };
  const std::vector<Record>& plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }

 private:
  Trace& trace_;
  const Time& time_;
  AudioBackend* backend_ = nullptr;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
  float listenerVolume_ = 1;
  bool paused_ = false;
  int nextSourceId_ = 1;
  std::vector<Record> plays_;
};

}  // namespace swish
