// The settings panel, one per scene, opened from the home page's settings
// button and from the pause menus: music and effects volume, the language of
// the next start, swipe sensitivity, left-handed layout, reduce motion, and
// "How to play" (the first-throw hand again in the next game of each mode).
// Every change acts at once where it can (volumes, motion), fills
// PlayerPrefs, and is written to the settings file. The back key closes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Widget.h"

namespace swish {

class SettingsUI : public Component, public ClickReceiver {
 public:
  static constexpr int VOLUME_STEP = 10;  // percent
  static constexpr int VOLUME_MIN = 0;
  static constexpr int VOLUME_MAX = 100;
  static constexpr int SENSITIVITY_STEP = 10;
  static constexpr int SENSITIVITY_MIN = 70;
  static constexpr int SENSITIVITY_MAX = 130;

  // Dims and blocks what lies under the panel while it is open.
  GameObject* black = nullptr;
  // Value labels.
  GameObject* musicValue = nullptr;
  GameObject* effectsValue = nullptr;
  GameObject* sensitivityValue = nullptr;
  GameObject* languageValue = nullptr;
  // Shown when the saved language is not the one on screen.
  GameObject* languageNote = nullptr;
  // Shown once "How to play" has been pressed.
  GameObject* howToPlayNote = nullptr;
  // On/off buttons: their sprite and their child "Label" show the state.
  GameObject* leftHandedBtn = nullptr;
  GameObject* reduceMotionBtn = nullptr;
  // The switches' sprites when on and off.
  std::string switchOnSprite;
  std::string switchOffSprite;

  void Update() override;
  void UIActive(GameObject& button) override;

  void Open();
  void Close();
  bool isOpen() const;
  // Whether the panel object `panel` (may be null) is showing.
  static bool IsOpen(const GameObject* panel);

 private:
  void Refresh();
  // Acts on the changed settings and writes the file.
  void Changed();
  static void Step(float& fraction, int stepPercent, int low, int high);
};

}  // namespace swish
