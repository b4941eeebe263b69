/*
 * Finds the main camera and converts between screen pixels and world space. The conversions share
 * one measure, tan(fieldOfView / 2), the half-height of the view at distance 1, widened by the
 * aspect ratio, so ScreenToWorldPoint and WorldToScreenPoint undo each other for points in front.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace swish {

Camera* Camera::main(const Scene& scene) {
  for (const auto& o : scene.objects()) {
    if (o->destroyPending() || !o->CompareTag("MainCamera") || !o->activeInHierarchy()) continue;
    // A tagged object without an enabled camera does not end the search.
    if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
  }
  return nullptr;
}

Vector2 Camera::ScreenSize() const {
  const Platform& p = engine().platform();
  // At least 1 by 1, since aspect and the pixel conversions divide by these.
  return {static_cast<float>(p.screenWidth() > 0 ? p.screenWidth() : 1),
          static_cast<float>(p.screenHeight() > 0 ? p.screenHeight() : 1)};
}

float Camera::aspect() const {
  Vector2 s = ScreenSize();
  return s.x / s.y;
}

Ray Camera::ScreenPointToRay(Vector2 px) const {
  Vector2 size = ScreenSize();
  float t = std::tan(fieldOfView * 0.5f * kDegToRad);
  // Pixels become -1 to 1: on an 800-pixel width, 0 gives -1, 400 gives 0 and 800 gives 1.
  float nx = 2 * px.x / size.x - 1;
  float ny = 2 * px.y / size.y - 1;
  Vector3 local(nx * t * aspect(), ny * t, 1);
  Quaternion rot = transform().rotation();
  Ray ray;
  ray.origin = transform().position() + rot * (local * nearClipPlane);
  ray.direction = glm::normalize(rot * local);
  return ray;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector2 size = ScreenSize();
  float t = std::tan(fieldOfView * 0.5f * kDegToRad);
  float nx = 2 * screen.x / size.x - 1;
  float ny = 2 * screen.y / size.y - 1;
  Vector3 local(nx * t * aspect() * screen.z, ny * t * screen.z, screen.z);
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 size = ScreenSize();
  Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  float t = std::tan(fieldOfView * 0.5f * kDegToRad);
  // A point level with the camera has no projection; for one behind it, z comes back negative.
  if (std::fabs(local.z) < 1e-6f) return {0, 0, 0};
  float nx = local.x / (local.z * t * aspect());
  float ny = local.y / (local.z * t);
  return {(nx + 1) * 0.5f * size.x, (ny + 1) * 0.5f * size.y, local.z};
}

Matrix4 Camera::ViewMatrix() const {
  // Scale is left out, so a scaled object does not distort the view.
  Matrix4 world =
      glm::translate(Matrix4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect(), nearClipPlane, farClipPlane);
}

}  // namespace swish
