// The pause menu of both modes; each of a mode's two pause panels (plain, and
// with room for the host's native advert) carries one. "Resume" closes the
// panel and hands the paused time to the running mode's controller so it does
// not count; "Replay" restarts the current play; "Exit" returns home. The HUD
// that opened the panel (`pageObj`) notes when the pause began.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Widget.h"

namespace swish {

class SettingsUI;
class ThreePointShoot;

// What a HUD that opens the pause menu offers it: when the pause began, in
// seconds of game time.
class PauseOpener {
 public:
  virtual ~PauseOpener() = default;
  float startTime = 0;
};

class PauseUI : public Component, public ClickReceiver {
 public:
  // When the last resume finished.
  float endTime = 0;
  // The HUD of the running mode (it carries a PauseOpener).
  GameObject* pageObj = nullptr;
  // The third child (index 2) of each holds its text label.
  GameObject* resumeBtn = nullptr;
  GameObject* replayBtn = nullptr;
  GameObject* exitBtn = nullptr;
  // The settings panel that the menu's "SettingsBtn" opens.
  GameObject* settingsObj = nullptr;

  void Start() override;
  void Update() override;
  void UIActive(GameObject& button) override;

  void LanguageChange();
  Routine StartResume();
  Routine StartReplay();
  void PauseClose();

  bool isResuming() const { return isResuming_; }

 private:
  void Resume();
  // Stops a resume still closing the panel, so it never sets play running.
  void CancelResume();
  // The settings panel this menu opens, if the scene gave it one.
  SettingsUI* Settings() const;
  void HideAndRestoreAds();
  // The contest's controller, by its object's name; logged when missing.
  ThreePointShoot* ContestController() const;

  // A resume is closing the panel: a second one would discount the same
  // pause twice.
  bool isResuming_ = false;
};

}  // namespace swish
