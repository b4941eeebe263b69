// Teaches the throw: the first time a mode is played, a hand swipes up over
// the waiting ball, again and again, until the player's first throw. Whether
// a mode has taught it lives in the settings file ("How to play" clears it),
// so the hand shows in one game of each mode and then not again.
//
// It only draws: it reads the play state and the throw counter, and neither
// traces nor touches the game's random numbers or its input.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace swish {

class FirstThrowHint : public Component {
 public:
  enum class Mode { Contest, Arcade };

  static constexpr float SWIPE_SECONDS = 1.1f;
  static constexpr float REST_SECONDS = 0.5f;

  Mode mode = Mode::Contest;
  // The hand sprite that moves along the swipe, and the caption under it.
  GameObject* hand = nullptr;
  GameObject* caption = nullptr;
  // The swipe's path in the hint's local canvas units.
  Vector3 swipeFrom{0, -420, 0};
  Vector3 swipeTo{0, -120, 0};

  void Start() override;
  void Update() override;

  // This game still teaches the throw.
  bool isPending() const { return pending_; }
  // The hand is on screen now.
  bool isShowing() const { return showing_; }

 private:
  void Show(bool show);
  void Animate(float dt);

  bool pending_ = false;
  bool showing_ = false;
  // Shown in this game, so the next throw is the one it taught.
  bool shownOnce_ = false;
  float phase_ = 0;
};

}  // namespace swish
