// Sound through SDL2_mixer. Clips (mono 16-bit PCM) are converted once to the
// device's format and kept as chunks; each play takes a free channel, and a
// source id remembers the channels it plays on so Stop and IsPlaying reach
// them. A play's volume is already the source's times the listener's; when the
// listener volume changes later, what is playing follows it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"

struct Mix_Chunk;

namespace swish {

class Log;

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int CHANNELS = 24;

  explicit SdlAudioBackend(Log& log);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // Opens the device; false (logged once) when there is none: then the game
  // goes on silently with no back end attached.
  bool Open();
  bool open() const { return open_; }

  void Play(const AudioPlay& play) override;
  void Stop(int sourceId) override;
  void SetListenerVolume(float volume) override;
  bool IsPlaying(int sourceId) const override;
  void SetPaused(bool paused) override;

  // The device format, for tests.
  int deviceRate() const { return rate_; }
  int deviceChannels() const { return channels_; }

 private:
  struct Chunk;
  Chunk* ChunkFor(const AudioClip& clip);

  struct ChannelUse {
    int sourceId = 0;
    bool oneShot = false;
    float sourceVolume = 0;  // the play's volume without the listener's
  };

  Log& log_;
  bool open_ = false;
  int rate_ = 0;
  unsigned short format_ = 0;
  int channels_ = 0;
  float listener_ = 1;
  bool paused_ = false;
  std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
  std::vector<ChannelUse> uses_;
};

}  // namespace swish
