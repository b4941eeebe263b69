// The arcade flick's rules, from the touch to the ball's launch speed. A touch
// in the holding band (between BandLow and BandHigh) carries a ball; a ball
// dragged below the band is dropped, and one held above it for longer than
// HOLD_SECONDS slips out of the hand. A release throws when the upward swipe
// is longer than MIN_LENGTH reference pixels, strongly (to the hoop) beyond
// STRONG_LENGTH. Sideways the swipe in reference pixels decides the aim, over
// a divisor that depends on where the ball is released. Lengths are measured
// as SwipeScale says; the band is a place on the screen and scales with its
// height.
#pragma once

namespace swish {

struct ArcadeSwipe {
  // The band's bottom: reference pixels (480 × 800 screen) times scaleY.
  static constexpr float BAND_LOW = 140;
  // Lengths in reference pixels.
  static constexpr float MIN_LENGTH = 50;
  static constexpr float STRONG_LENGTH = 100;
  // The band's top is the screen's height over this.
  static constexpr float BAND_HIGH_DIVISOR = 1.7f;
  // Time above the band before the held ball slips.
  static constexpr float HOLD_SECONDS = 0.5f;
  // Upward launch speeds of a strong and of a weak flick.
  static constexpr float STRONG_SPEED = 4.8f;
  static constexpr float WEAK_SPEED = 3.0f;
  // The flick's assumed duration; the forward speed follows from it.
  static constexpr float FLICK_SECONDS = 0.16f;
  static constexpr float FORWARD_DIVISOR = 2.4f;

  static float BandLow(float scaleY) { return BAND_LOW * scaleY; }
  static float BandHigh(int screenHeight) {
    return static_cast<float>(screenHeight) / BAND_HIGH_DIVISOR;
  }
  // The sideways divisor for a ball released at world x.
  static float SidewaysDivisor(float x);
  // Sideways launch speed for a swipe of `dx` reference pixels from a ball at
  // world x: medium swipes made from the left snap to fixed lengths first.
  static float SidewaysSpeed(float dx, float x);
  // Whether a vertical swipe of `dy` reference pixels throws, and how hard.
  static bool Throws(float dy) { return dy > MIN_LENGTH; }
  static float UpwardSpeed(float dy) { return dy > STRONG_LENGTH ? STRONG_SPEED : WEAK_SPEED; }
  static float ForwardSpeed(float flickSeconds) { return 1 / flickSeconds / FORWARD_DIVISOR; }
};

}  // namespace swish
