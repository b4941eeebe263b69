// The contest HUD's buttons: "Pause" (and the back key) open the pause menu,
// "Skip" hands the computers' turns to their plans. The HUD's labels are the
// contest controller's to write.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Widget.h"
#include "game/screens/PauseUI.h"

namespace swish {

class ThreePointShoot;

class ThreePointPageUI : public Component, public ClickReceiver, public PauseOpener {
 public:
  // Set in the scene: the plain pause panel and the one with room for the
  // host's native advert.
  GameObject* pauseObj = nullptr;
  GameObject* pauseNativeAD = nullptr;
  // Its audio source's volume follows the sound setting.
  GameObject* mCamera = nullptr;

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

 private:
  void PauseWhileAway();
  bool away_ = false;
  ThreePointShoot* Controller() const;
  bool CanPause() const;
};

}  // namespace swish
