// The arcade's continue panel, shown when a level ends below its target while
// the host has a rewarded video ready. "OK" asks the host to play the video;
// the host's "ContinueCallback" "OK" then grants 45 s more at the same level.
// "Exit" declines and ends the game. The panel's object is named "ContinueUI":
// the host delivers its callback to that name.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/ui/Widget.h"

namespace swish {

class ToulanjiShoot;

class ContinueUI : public Component, public ClickReceiver {
 public:
  // The arcade controller's object, handed over when the panel is shown.
  GameObject* gamePlay = nullptr;

  void OnEnable() override;
  void UIActive(GameObject& button) override;
  bool OnMessage(std::string_view method, std::string_view text) override;

  // Declines the offer: the game-over screen at once, the panel shrinks away.
  void GameOver();
  void ContinueCallback(std::string_view msg);
  void RecoveryStatus();
  void Back();

  // True from the panel's showing until the offer is taken or declined.
  bool isOpen() const { return isOpen_; }

 private:
  ToulanjiShoot* Controller() const;
  void Close();

  // Once the offer is answered, later presses and a late video callback must
  // not end or resume the game a second time.
  bool isOpen_ = false;
};

}  // namespace swish
