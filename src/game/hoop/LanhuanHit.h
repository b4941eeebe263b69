// The contest rim's shake: for half a second after any contact it jitters a
// couple of degrees about its rest tilt of 270 degrees about x.
#pragma once

#include "engine/Component.h"

namespace swish {

class LanhuanHit : public Component {
 public:
  static constexpr float SHAKE_TIME = 0.5f;
  static constexpr float REST_X = 270;

  float startTime = 0;
  bool isFirst = false;

  void OnCollisionEnter(const Collision& collision) override;
  void Update() override;
};

}  // namespace swish
