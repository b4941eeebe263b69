/*
 * Plays clips through SDL_mixer, and stays silent when no device can be opened. Play converts a
 * clip to the device's format on first use, caches the result in chunks_ and notes in uses_ which
 * source took the channel. Stop, SetListenerVolume and IsPlaying find their channels through that
 * table. Without an open device, calls at most store the pause state and listener volume.
 */
#include "app/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace swish {

struct SdlAudioBackend::Chunk {
  std::string name;
  size_t sampleCount = 0;
  std::vector<uint8_t> data;  // in the device's format; the chunk points into it
  Mix_Chunk* chunk = nullptr;
  // Runs before the members are destroyed, so `data` still exists while the mixer lets go of the
  // chunk.
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

SdlAudioBackend::SdlAudioBackend(Log& log) : log_(log) {}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  // The chunks are freed while the mixer is still open, and after all channels have stopped
  // reading them.
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.Warning(std::string("audio: no audio device (") + SDL_GetError() +
                 "); the game plays silently");
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log_.Warning(std::string("audio: no audio device (") + Mix_GetError() +
                 "); the game plays silently");
    // Undone here because the destructor returns early when open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // ChunkFor converts to what the mixer reports here, not to the values asked for.
  Mix_QuerySpec(&rate_, &format_, &channels_);
  Mix_AllocateChannels(CHANNELS);
  uses_.assign(CHANNELS, {});
  open_ = true;
  return true;
}

// Returns the cached chunk or converts the clip. A failure leaves the slot empty, so the next play
// tries again.
SdlAudioBackend::Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  auto& slot = chunks_[&clip];
  // Another clip made at a dead clip's address is converted afresh.
  if (slot && (slot->name != clip.name || slot->sampleCount != clip.samples.size())) slot.reset();
  if (slot) return slot.get();
  if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_,
                        static_cast<Uint8>(channels_), rate_) < 0) {
    log_.Warning("audio: cannot convert clip " + clip.name + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  auto c = std::make_unique<Chunk>();
  c->name = clip.name;
  c->sampleCount = clip.samples.size();
  const size_t bytes = clip.samples.size() * sizeof(int16_t);
  cvt.len = static_cast<int>(bytes);
  // Conversion happens in place, so the buffer needs room for the result: 1000 bytes of 22050 Hz
  // mono grow to about 4000 as 44100 Hz stereo.
  c->data.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(c->data.data(), clip.samples.data(), bytes);
  if (cvt.needed) {
    cvt.buf = c->data.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      log_.Warning("audio: cannot convert clip " + clip.name + " (" + SDL_GetError() + ")");
      return nullptr;
    }
    c->data.resize(static_cast<size_t>(cvt.len_cvt));
  } else {
    c->data.resize(bytes);
  }
  // Made after the last resize, since the mixer keeps this pointer and not a copy.
  c->chunk = Mix_QuickLoad_RAW(c->data.data(), static_cast<Uint32>(c->data.size()));
  if (!c->chunk) return nullptr;
  slot = std::move(c);
  return slot.get();
}

void SdlAudioBackend::Play(const AudioPlay& play) {
  if (!open_ || !play.clip) return;
  Chunk* c = ChunkFor(*play.clip);
  if (!c) return;
  // A channel still sounding for another source keeps going; a full mixer drops
  // the new one-shot rather than cutting music.
  const int channel = Mix_PlayChannel(-1, c->chunk, play.loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(uses_.size())) return;
  // Already includes the listener's volume, which is divided out below: 0.4 at listener 0.5 stores
  // 0.8 for SetListenerVolume to scale later.
  const float volume = std::clamp(play.volume, 0.0f, 1.0f);
  ChannelUse& use = uses_[static_cast<size_t>(channel)];
  use.sourceId = play.sourceId;
  use.oneShot = play.oneShot;
  // A play made while the listener was silent stays silent: its own volume is unknown.
  use.sourceVolume = listener_ > 0 ? std::min(volume / listener_, 1.0f) : 0.0f;
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  // A newly started channel is not paused, even if the others are.
  if (paused_) Mix_Pause(channel);
}

void SdlAudioBackend::SetPaused(bool paused) {
  paused_ = paused;
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void SdlAudioBackend::Stop(int sourceId) {
  if (!open_) return;
  // Stop ends what the source plays itself; its one-shots run out on their own.
  for (size_t ch = 0; ch < uses_.size(); ++ch)
    if (uses_[ch].sourceId == sourceId && !uses_[ch].oneShot) {
      Mix_HaltChannel(static_cast<int>(ch));
      uses_[ch] = {};
    }
}

void SdlAudioBackend::SetListenerVolume(float volume) {
  // Channels are rescaled from their stored source volume, so going to 0 and back loses nothing.
  listener_ = std::clamp(volume, 0.0f, 1.0f);
  if (!open_) return;
  for (size_t ch = 0; ch < uses_.size(); ++ch)
    if (uses_[ch].sourceId != 0 && Mix_Playing(static_cast<int>(ch)))
      Mix_Volume(static_cast<int>(ch), static_cast<int>(std::lround(uses_[ch].sourceVolume *
                                                                    listener_ * MIX_MAX_VOLUME)));
}

bool SdlAudioBackend::IsPlaying(int sourceId) const {
  // Entries in uses_ outlast their sounds, hence the Mix_Playing test; it also counts paused
  // channels as playing.
  if (!open_) return false;
  for (size_t ch = 0; ch < uses_.size(); ++ch)
    if (uses_[ch].sourceId == sourceId && Mix_Playing(static_cast<int>(ch))) return true;
  return false;
}

}  // namespace swish
