// Plays clips from its object. Playing with no clip does nothing.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioSystem.h"

namespace swish {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  AudioGroup group = AudioGroup::Effects;

  void Awake() override;
  void OnDisable() override;

  // Plays `clip` from the start, replacing what this source played.
  void Play();
  // Plays another clip over whatever is playing, at volume × volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  void Stop();
  bool isPlaying() const;
  int sourceId() const { return sourceId_; }

 private:
  int EnsureId();
  int sourceId_ = 0;
};

}  // namespace swish
