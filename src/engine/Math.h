// Vector types and the world's conventions: left-handed, Y up, +Z forward.
// Euler angles are degrees applied about Z, then X, then Y (q = qY * qX * qZ);
// a rotation of +θ about Y maps +Z to (sin θ, 0, cos θ).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace swish {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

Quaternion QuaternionIdentity();
Quaternion AngleAxis(float degrees, Vector3 axis);
// Euler degrees (x, y, z) applied Z, then X, then Y.
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) {
  return Euler(Vector3(x, y, z));
}
// The inverse of Euler: angles in [0, 360).
Vector3 EulerAngles(Quaternion q);

// Shortest-path interpolation between two rotations.
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
float Lerp(float a, float b, float t);

// A ray with a normalised direction.
struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace swish
