#include "engine/ui/UICanvas.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"

namespace swish {

namespace {

Matrix4 LocalTRS(const Transform& t) {
  return glm::translate(Matrix4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Matrix4(1), t.localScale());
}

bool HasRootAbove(const Transform& t) {
  for (const Transform* p = t.parent(); p; p = p->parent())
    if (IsCanvasRoot(p->gameObject())) return true;
  return false;
}

}  // namespace

Vector2 CanvasSize(int screenWidth, int screenHeight) {
  float h = static_cast<float>(std::max(screenHeight, 1));
  return {CANVAS_HEIGHT * static_cast<float>(std::max(screenWidth, 1)) / h, CANVAS_HEIGHT};
}

Vector2 ScreenToCanvas(Vector2 pixels, int screenWidth, int screenHeight) {
  float w = static_cast<float>(std::max(screenWidth, 1));
  float h = static_cast<float>(std::max(screenHeight, 1));
  float k = CANVAS_HEIGHT / h;
  return {(pixels.x - w * 0.5f) * k, (pixels.y - h * 0.5f) * k};
}

bool IsCanvasRoot(const GameObject& object) {
  return object.GetComponent<UIRoot>() != nullptr || object.name() == "UI Root";
}

Matrix4 CanvasMatrix(const GameObject& object) {
  Matrix4 m(1);
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (const UIRoot* root = o.GetComponent<UIRoot>()) {
      Matrix4 s = glm::scale(Matrix4(1), t->localScale() * root->scaleToCanvas);
      if (!HasRootAbove(*t)) return s * m;
      m = glm::translate(Matrix4(1), t->localPosition()) * s * m;
      continue;
    }
    if (o.name() == "UI Root") return m;
    m = LocalTRS(*t) * m;
  }
  return m;
}

std::array<Vector2, 4> WidgetCorners(const Widget& widget) {
  Matrix4 m = CanvasMatrix(widget.gameObject());
  float hw = widget.width * 0.5f, hh = widget.height * 0.5f;
  const Vector4 local[4] = {{-hw, -hh, 0, 1}, {hw, -hh, 0, 1}, {hw, hh, 0, 1}, {-hw, hh, 0, 1}};
  std::array<Vector2, 4> out{};
  for (int i = 0; i < 4; ++i) {
    Vector4 p = m * local[i];
    out[static_cast<size_t>(i)] = {p.x, p.y};
  }
  return out;
}

bool WidgetContains(const Widget& widget, Vector2 point) {
  // Convex quad: the point is inside when it is on the same side of every edge.
  std::array<Vector2, 4> c = WidgetCorners(widget);
  bool pos = false, neg = false;
  for (size_t i = 0; i < 4; ++i) {
    Vector2 a = c[i], b = c[(i + 1) % 4];
    float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
    pos = pos || cross > 0;
    neg = neg || cross < 0;
  }
  // A widget scaled to nothing covers no point (every cross product is 0).
  return (pos || neg) && !(pos && neg);
}

void CollectVisibleWidgets(const Scene& scene, std::vector<Widget*>& out) {
  out.clear();
  scene.FindObjectsOfType<Widget>(out);
  std::erase_if(out, [](const Widget* w) { return !w->enabled() || w->EffectiveAlpha() <= 0; });
  std::stable_sort(out.begin(), out.end(),
                   [](const Widget* a, const Widget* b) { return a->depth < b->depth; });
}

}  // namespace swish
