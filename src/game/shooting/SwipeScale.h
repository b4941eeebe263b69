// How long a gesture is as the swipe rules read it: in pixels of the 480 × 800
// reference screen the rules are written for, times the player's swipe
// sensitivity. The screen's scale is its short side over the reference's short
// side (480), the side the widget canvas is sized by, so a swipe of one length
// on the glass reads the same on a small phone, a tall one, a tablet or the
// same phone turned on its side, and 480 × 800 reads raw pixels.
//
// Only lengths go through here. Where a touch lies on the screen (the arcade's
// holding band) stays a share of the screen's height: it is a place on the
// picture, which the 3D view scales with the height.
#pragma once

namespace swish {

struct SwipeScale {
  static constexpr float REFERENCE_SHORT_SIDE = 480;
  static constexpr float MIN_SENSITIVITY = 0.7f;
  static constexpr float MAX_SENSITIVITY = 1.3f;

  // Screen pixels per reference pixel for a screen of this size.
  static float ScreenScale(int width, int height);
  // The player's swipe sensitivity, kept to 0.7..1.3 (1 for a value that is
  // not a number).
  static float Sensitivity();
  // `pixels` of the screen, in reference pixels times the sensitivity.
  static float Length(float pixels, float screenScale);
};

}  // namespace swish
