/*
 * Compares the configured language text with that of Language::cn at each call.
 */
#include "game/core/LanguageConfig.h"

#include "game/core/Config.h"
#include "game/core/GameEnums.h"

namespace swish {

bool LanguageConfig::IsChinese() {
  return Config::Language == ToString(Language::cn);
}

}  // namespace swish
