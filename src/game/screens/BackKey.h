// The back action every screen polls: the Escape key code on Android (the
// system's back button arrives as it), F12 on any platform.
#pragma once

#include "engine/Input.h"

namespace swish {

inline bool BackKeyDown(const Input& input) {
#ifdef __ANDROID__
  if (input.GetKeyDown(Key::Escape)) return true;
#endif
  return input.GetKeyDown(Key::F12);
}

}  // namespace swish
