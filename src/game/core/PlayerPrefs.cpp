/*
 * Holds the single process-wide settings object, which callers get by reference.
 */
#include "game/core/PlayerPrefs.h"

namespace swish {

namespace {
PlayerPrefs current;
}  // namespace

PlayerPrefs& PlayerPrefs::Current() {
  return current;
}

void PlayerPrefs::ResetStatics() {
  current = PlayerPrefs{};
}

}  // namespace swish
