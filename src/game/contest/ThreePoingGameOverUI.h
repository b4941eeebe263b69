// The contest's game-over screen: the results fill its rows and show it in
// place of the HUD; its buttons play the next round, replay the round or go
// home.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Widget.h"

namespace swish {

class ThreePointShoot;

class ThreePoingGameOverUI : public Component, public ClickReceiver {
 public:
  // Set in the scene. The HUD, shown again on replay.
  GameObject* threepointPageObj = nullptr;
  // Carries a Button; the results may have switched it off.
  GameObject* nextBtn = nullptr;

  void UIActive(GameObject& button) override;
  Routine StartReplay();

  bool isReplaying() const { return isReplaying_; }

 private:
  ThreePointShoot* Controller() const;

  // A replay is closing the screen: a second one would set up the turn
  // twice, with two balls at the first station.
  bool isReplaying_ = false;
};

}  // namespace swish
