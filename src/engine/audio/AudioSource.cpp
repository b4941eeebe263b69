/*
 * Turns a component's clip, volume and group settings into play requests for the engine's
 * AudioSystem. The source takes an id on its first play, and that id is how later stop and playing
 * queries find its sounds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace swish {

int AudioSource::EnsureId() {
  // NewSourceId counts from 1, so 0 can mean that this source has not played yet.
  if (sourceId_ == 0) sourceId_ = engine().audio().NewSourceId();
  return sourceId_;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Play() {
  if (!clip || mute) return;
  AudioSystem& audio = engine().audio();
  int id = EnsureId();
  // Stopping under the same id first is what makes Play a restart; PlayOneShot leaves this out and
  // so layers.
  audio.Stop(id);
  audio.Play({clip.get(), volume * audio.listenerVolume() * audio.groupVolume(group), loop, id,
              false, group, volume},
             gameObject().name());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || mute) return;
  AudioSystem& audio = engine().audio();
  audio.Play(
      {oneShot.get(), volume * volumeScale * audio.listenerVolume() * audio.groupVolume(group),
       false, EnsureId(), true, group, volume * volumeScale},
      gameObject().name());
}

void AudioSource::Stop() {
  if (sourceId_ != 0) engine().audio().Stop(sourceId_);
}

bool AudioSource::isPlaying() const {
  return sourceId_ != 0 && engine().audio().IsPlaying(sourceId_);
}

}  // namespace swish
