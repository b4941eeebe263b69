#include "game/contest/FaceStation.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/core/Config.h"
#include "game/core/Data.h"

namespace swish {

float FaceStation::YawFacing(float fromX, float fromZ, float toX, float toZ) {
  // A yaw of θ sends local -Z to (-sin θ, -cos θ) in (x, z).
  const float dx = toX - fromX, dz = toZ - fromZ;
  return glm::degrees(std::atan2(-dx, -dz));
}

void FaceStation::Start() {
  Face();
}

void FaceStation::LateUpdate() {
  Face();
}

void FaceStation::Face() {
  const int station = Data::Current.viewIndex;
  if (station == facing_ || station < 1 || station > static_cast<int>(Config::paramList.size()))
    return;
  facing_ = station;
  const Params& p = Config::paramList[static_cast<size_t>(station - 1)];
  const Vector3 at = transform().position();
  transform().SetEulerAngles({0, YawFacing(at.x, at.z, p.cameraPositionX, p.cameraPositionZ), 0});
}

}  // namespace swish
