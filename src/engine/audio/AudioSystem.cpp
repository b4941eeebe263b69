/*
 * Keeps clips by name and passes play, stop, volume and pause requests to a back end, if one is
 * set. Without a back end, plays are still recorded and traced, while IsPlaying reports false.
 * Volume and pause state are stored here as well, so they can be read back either way.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Trace.h"

namespace swish {

void AudioSystem::RegisterClip(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  // The name is copied out first because the move below empties `clip`, and the assignment
  // evaluates its right side before the key.
  std::string name = clip->name;
  clips_[name] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioSystem::GetClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (backend_) backend_->SetListenerVolume(listenerVolume_);
}

void AudioSystem::SetPaused(bool paused) {
  // Repeating the current state emits no trace event and does not reach the back end.
  if (paused == paused_) return;
  paused_ = paused;
  if (trace_.HasSinks())
    trace_.Emit(time_.time, "audio", TraceFields().Add("paused", paused ? "true" : "false"));
  if (backend_) backend_->SetPaused(paused);
}

void AudioSystem::Play(const AudioPlay& play, std::string_view objectName) {
  if (!play.clip) return;
  // Room for the whole record at the first play, so later plays take none.
  if (plays_.capacity() < MAX_RECORDED_PLAYS) plays_.reserve(MAX_RECORDED_PLAYS);
  // At 4096 records the oldest 2048 go in one move, so the cost of shifting the rest is paid once
  // per 2048 plays.
  if (plays_.size() >= MAX_RECORDED_PLAYS) {
    plays_.erase(plays_.begin(), plays_.begin() + MAX_RECORDED_PLAYS / 2);
  }
  plays_.push_back({time_.time, play.clip->name, std::string(objectName), play.volume, play.loop});
  if (trace_.HasSinks())
    trace_.Emit(time_.time, "sound",
                TraceFields()
                    .Add("clip", play.clip->name)
                    .Add("object", objectName)
                    .Add("volume", play.volume));
  if (backend_) backend_->Play(play);
}

void AudioSystem::Stop(int sourceId) {
  if (backend_) backend_->Stop(sourceId);
}

bool AudioSystem::IsPlaying(int sourceId) const {
  return backend_ ? backend_->IsPlaying(sourceId) : false;
}

}  // namespace swish
