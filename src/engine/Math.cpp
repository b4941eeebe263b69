#include "engine/Math.h"

#include <cmath>

namespace swish {

Quaternion QuaternionIdentity() {
  return Quaternion(1, 0, 0, 0);
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quaternion Euler(Vector3 d) {
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vector3 EulerAngles(Quaternion q) {
  // Rotation matrix of q = Ry * Rx * Rz; element m[col][row] in glm.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Row 1, column 2 (y-row, z-col) is -sin(x).
  float sx = -m[2][1];
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into Y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
  return glm::slerp(a, b, t);
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * t;
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace swish
