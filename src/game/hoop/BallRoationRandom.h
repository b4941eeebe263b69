// Gives a ball a random starting orientation so no two lie alike.
#pragma once

#include "engine/Component.h"

namespace swish {

class BallRoationRandom : public Component {
 public:
  void Start() override;
};

}  // namespace swish
