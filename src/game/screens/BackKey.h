// The back action every screen polls: Escape (the phone's back button arrives
// as it, and it is the desktop's own back key) or F12, on every platform.
//
// A screen takes the press only once it has decided to act on it, after its
// own checks of screen mode and play state: the pause panel that the press
// opens then no longer sees it, nor does the home page when the press has
// just closed the screen over it. One press, one action; Escape and F12 down
// in the same frame are one press too.
#pragma once

#include "engine/Input.h"

namespace swish {

inline bool TakeBackKey(Input& input) {
  const bool escape = input.TakeKeyDown(Key::Escape);
  const bool f12 = input.TakeKeyDown(Key::F12);
  return escape || f12;
}

}  // namespace swish
