// The player's settings as the game reads them while it plays: sound levels,
// how a swipe is read, the HUD's handedness, motion, and the 3D render scale.
// They are process-wide and start at the defaults every run; the settings
// file (beside the save, never inside it) fills them when the program starts,
// and the settings panel changes them. The defaults are the game as it has
// always played.
#pragma once

namespace swish {

struct PlayerPrefs {
  // 0..1 each.
  float musicVolume = 1;
  float effectsVolume = 1;
  // 0.7..1.3: multiplies a gesture's length before the swipe rules read it.
  float swipeSensitivity = 1;
  // Mirrors the HUD's corner buttons, never the court.
  bool leftHanded = false;
  // No camera glides (cut to the next station), no shakes or scale pops.
  bool reduceMotion = false;
  // The 3D view's size against the screen's; 0 chooses from the screen size.
  float renderScale = 0;

  static PlayerPrefs& Current();
  static void ResetStatics();
};

}  // namespace swish
