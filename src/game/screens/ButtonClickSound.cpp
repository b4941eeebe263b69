/*
 * Plays the click for a button unless the clip is missing or sound is off.
 */
#include "game/screens/ButtonClickSound.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSystem.h"
#include "game/core/PlayerPrefs.h"
#include "game/hoop/SoundSetting.h"

namespace swish {

void ButtonClickSound::OnButtonClick(Button& button) {
  if (!clickClip || !SoundSettingOn()) return;
  AudioSystem& audio = engine().audio();
  // 0 means no voice yet; the id is taken at the first audible click and shared by later ones.
  if (voice_ == 0) voice_ = audio.NewSourceId();
  const float volume = PlayerPrefs::Current().effectsVolume * audio.listenerVolume();
  audio.Play({clickClip.get(), volume, false, voice_, true}, button.gameObject().name());
}

}  // namespace swish
