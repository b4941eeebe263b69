// The arcade rim's shake: for half a second after any contact it jitters a
// couple of degrees about x around level.
#pragma once

#include "engine/Component.h"

namespace swish {

class ToulanjiLanHuan : public Component {
 public:
  static constexpr float SHAKE_TIME = 0.5f;

  float startTime = 0;
  bool isFirst = false;

  void OnCollisionEnter(const Collision& collision) override;
  void Update() override;
};

}  // namespace swish
