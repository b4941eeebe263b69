// The daily challenge's screens: the home page's panel (today's date and
// mode, the day's score, the streak, and the button that starts it), and the
// strip its game shows at the result, with the result code.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Widget.h"
#include "game/core/GameEnums.h"

namespace swish {

class DailyPanelUI : public Component, public ClickReceiver {
 public:
  // Set in the scene.
  GameObject* panel = nullptr;
  Label* dateLabel = nullptr;
  Label* modeLabel = nullptr;
  Label* bestLabel = nullptr;
  Label* streakLabel = nullptr;
  Label* playLabel = nullptr;

  // "DailyBtn" opens the panel, "DailyPlayBtn" asks for today's run,
  // "DailyCloseBtn" closes it.
  void UIActive(GameObject& button) override;
  void Fill();
};

class DailyResultUI : public Component {
 public:
  // Set in the scene.
  GameObject* panel = nullptr;
  Label* titleLabel = nullptr;
  Label* codeLabel = nullptr;

  void Update() override;

 private:
  bool sawPlay_ = false;
  bool done_ = false;
  int bestLevel_ = 0;
};

}  // namespace swish
