// Every game sound plays only while the stored "Sound" flag is on.
#pragma once

#include <initializer_list>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "game/core/GameEnums.h"
#include "game/persistence/GameData.h"

namespace swish {

inline bool SoundSettingOn() {
  return GameData::GetBool(ToString(DataKey::Sound));
}

// Plays clip `index` of `clips` once on `source` while the sound is on. An
// index out of range, a missing source or an unset clip plays nothing.
inline void PlayClipAt(AudioSource* source, int index,
                       std::initializer_list<const std::shared_ptr<AudioClip>*> clips) {
  if (index < 0 || static_cast<size_t>(index) >= clips.size()) return;
  const std::shared_ptr<AudioClip>& clip = *clips.begin()[index];
  if (!SoundSettingOn() || !source || !clip) return;
  source->PlayOneShot(clip);
}

}  // namespace swish
