// The contest clock in screen space, at the top of the HUD: it shows what the
// court's shot clock shows (the count and its colour), large enough to read
// from every station, where the clocks on the court are far or edge-on.
#pragma once

#include "engine/Component.h"

namespace swish {

class HudClock : public Component {
 public:
  GameObject* source = nullptr;   // the court clock's count (a text mesh)
  GameObject* count = nullptr;    // the HUD's count label
  GameObject* caption = nullptr;  // the HUD's caption label

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace swish
