// The arcade machine's bottom: a thrown ball that gets back down reports, once,
// whether it went in; the next throw and goal read that for the streak.
#pragma once

#include "engine/Component.h"

namespace swish {

class ButtomTrigger : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace swish
