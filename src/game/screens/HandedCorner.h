// A HUD corner button that changes sides for a left-handed player: it keeps
// its object's screen anchor mirrored while the player's setting says so, so
// a change of the setting shows in the next frame.
#pragma once

#include "engine/Component.h"

namespace swish {

class HandedCorner : public Component {
 public:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Apply();
};

}  // namespace swish
