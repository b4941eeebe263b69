// Every game sound plays only while the stored "Sound" flag is on.
#pragma once

#include "game/core/GameEnums.h"
#include "game/persistence/GameData.h"

namespace swish {

inline bool SoundSettingOn() {
  return GameData::GetBool(ToString(DataKey::Sound));
}

}  // namespace swish
