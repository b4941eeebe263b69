// The arcade HUD: every frame the score, the seconds left, the level and the
// level's target; through the last ten seconds the time count pulses red once
// per shown second. Its pause button and the back key open the pause menu.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Widget.h"
#include "game/screens/PauseUI.h"

namespace swish {

class ToulanPageUI : public Component, public ClickReceiver, public PauseOpener {
 public:
  // Set in the scene: objects with a text label.
  GameObject* basketballCount = nullptr;
  GameObject* timeCount = nullptr;
  // The warning state may be (re)applied.
  bool isFirst = true;
  // The second at which the last pulse started.
  int lastSecond = 0;
  GameObject* pauseObj = nullptr;
  GameObject* pauseNativeAD = nullptr;
  // Its audio source's volume follows the sound setting.
  GameObject* mCamera = nullptr;
  Label* nextScore = nullptr;
  Label* level = nullptr;

  // The game is in this screen's mode from the moment the scene wakes: the
  // scene's other components (the configuration's music among them) start
  // afterwards and must not see the mode of the scene that came before.
  void Awake() override;
  void Start() override;
  void Update() override;
  void UIActive(GameObject& button) override;
  // The app leaving the player (focus lost, minimised, sent to the
  // background) pauses a running game, and one that comes into play before
  // the player is back: no second of the clock goes by unseen.
  void OnApplicationPause(bool paused) override;

  // `byPlayer` false: the app left the player, a pause that is not counted
  // towards the interstitial advert of every third pause.
  Routine StartPause(bool byPlayer = true);
  // The HUD's labels carry no language of their own.
  void LanguageChange() {}

  // The target shown for level `level`.
  static int TargetFor(int level);

 private:
  void PauseWhileAway();
  bool away_ = false;
  void TimeWarning(int second);
};

}  // namespace swish
