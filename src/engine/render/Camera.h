// A perspective camera looking along its object's local +Z. Screen points are
// pixels from the bottom-left corner of the screen the Platform reports.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace swish {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Cameras draw in rising depth order; the highest is on top.
  float depth = 0;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  bool clearDepthOnly = false;

  // The first active, enabled camera tagged "MainCamera" in the scene.
  static Camera* main(const Scene& scene);

  float aspect() const;
  Ray ScreenPointToRay(Vector2 screenPixels) const;
  // (x, y) in pixels, z the distance in front of the camera along its forward.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // (x, y) in pixels, z the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;

  Matrix4 ViewMatrix() const;
  // Left-handed projection to GL clip space (depth -1..1).
  Matrix4 ProjectionMatrix() const;

 private:
  Vector2 ScreenSize() const;
};

}  // namespace swish
