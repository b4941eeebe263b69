// The contest's word at the hoop: every basket pops its points there ("+1",
// or "+2" in the colour ball's red, white and blue), rising over the rim and
// fading, and a colour-ball basket brings a roar from the stands. The pops
// take turns among a few widgets, so quick baskets each keep their own; with
// reduce motion on they neither grow nor rise, they only fade.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/audio/AudioSystem.h"

namespace swish {

class AudioSource;
class GameObject;

class BasketPopUI : public Component {
 public:
  // Seconds a pop is on screen, the last FADE_SECONDS of them fading.
  static constexpr float POP_SECONDS = 1.2f;
  static constexpr float FADE_SECONDS = 0.5f;
  // The pop comes in large and settles to its size over GROW_SECONDS.
  static constexpr float GROW_FROM = 1.6f;
  static constexpr float GROW_SECONDS = 0.15f;
  // Canvas units the pop climbs over its time on screen.
  static constexpr float RISE = 110;
  // World height above the rim's centre where a pop starts: just over the
  // ring, in front of the board.
  static constexpr float ABOVE_RIM = 0.35f;
  static constexpr size_t POP_COUNT = 3;

  // Set in the scene: the pop widgets (sprites, hidden until used), directly
  // under the canvas root; the hoop, whose place on screen the pops start
  // from; the sprites of a plain and of a colour-ball basket; the roar.
  std::array<GameObject*, POP_COUNT> popObjs{};
  GameObject* hoopObj = nullptr;
  std::string plainSprite, colorSprite;
  std::shared_ptr<AudioClip> crowdClip;

  void Start() override;
  // A basket worth `points`; `colorBall` when the colour ball scored it.
  void ShowGoal(int points, bool colorBall);

  // Where a pop starts, in canvas units: the point over the rim as the main
  // camera sees it now (the canvas centre without a camera or a hoop).
  Vector3 PopStart() const;

 private:
  Routine Pop(GameObject* obj, Vector3 start, bool motion);

  AudioSource* source_ = nullptr;
  std::array<RoutineId, POP_COUNT> running_{};
  size_t next_ = 0;
};

}  // namespace swish
