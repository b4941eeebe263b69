// Turns a shot clock on the court about the vertical axis so that its face
// (the side its text is on, local -Z) looks at the camera position of the
// station being shot, so the player reads it from every station.
#pragma once

#include "engine/Component.h"

namespace swish {

class FaceStation : public Component {
 public:
  void Start() override;
  void LateUpdate() override;

  // The yaw in degrees that turns local -Z from `from` towards `to`.
  static float YawFacing(float fromX, float fromZ, float toX, float toZ);

 private:
  void Face();
  int facing_ = -1;
};

}  // namespace swish
