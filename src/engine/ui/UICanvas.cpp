/*
 * Converts between screen pixels and canvas units and works out where each widget lies on the
 * canvas. CanvasSize fixes the scale that the pixel conversions and the screen rectangles are
 * built on. CanvasMatrix climbs from an object towards its root, and at the first anchor that
 * applies it hands over to AnchoredMatrix, which places the object against the current screen.
 * Corners, hit tests and text sizes all go through that matrix, so a change to it shifts all of
 * them together. Nothing is cached: each call reads the transforms and the screen size afresh.
 */
#include "engine/ui/UICanvas.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"

namespace swish {

namespace {

// Applied to a point from right to left: scale, then rotation, then translation.
Matrix4 LocalTRS(const Transform& t) {
  return glm::translate(Matrix4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Matrix4(1), t.localScale());
}

// Starts at the parent, so a root does not count as being above itself.
bool HasRootAbove(const Transform& t) {
  for (const Transform* p = t.parent(); p; p = p->parent())
    if (IsCanvasRoot(p->gameObject())) return true;
  return false;
}

// On the reference canvas (819.6 x 1366) the anchor {0.5, 1} gives (0, 683), the middle of the top
// edge.
Vector2 PointOf(const CanvasRect& r, Vector2 anchor) {
  return r.min + anchor * r.Size();
}

// The anchored object's matrix in canvas units, from the matrix of the frame
// it lives in (`parent`), its local position, rotation and scale.
Matrix4 AnchoredMatrix(const UIAnchor& a, const Platform& screen, const Matrix4& parent,
                       Vector3 position, const Quaternion& rotation, Vector3 scale) {
  const int w = screen.screenWidth(), h = screen.screenHeight();
  const CanvasRect full = ScreenCanvasRect(w, h);
  const CanvasRect safe = SafeCanvasRect(w, h, screen.safeArea());
  const CanvasRect reference = ScreenCanvasRect(REFERENCE_WIDTH, REFERENCE_HEIGHT);
  float fit = 1;
  // A size of 0 would divide by zero, so such an anchor keeps fit at 1. A panel 800 x 1200 on an
  // 800 x 480 screen (canvas 1366 x 819.6) gets 819.6 / 1200 = 0.683. With both flags set,
  // covering overrides fitting.
  if (a.fitSize.x > 0 && a.fitSize.y > 0) {
    if (a.fitToScreen)
      fit = std::min({1.0f, safe.Size().x / a.fitSize.x, safe.Size().y / a.fitSize.y});
    if (a.coverScreen)
      fit = std::max({1.0f, full.Size().x / a.fitSize.x, full.Size().y / a.fitSize.y});
  }
  // The offset from the anchor point on the reference screen, in the frame's
  // units, kept on this screen; a fitted object's offset shrinks with it.
  Vector2 offset = Vector2(position) - PointOf(reference, a.anchor);
  Vector2 anchor = a.anchor;
  // Done after the offset is taken from the unmirrored anchor point: 60 units in from the right
  // edge (-60) becomes 60 units in from the left.
  if (a.mirrorX) {
    anchor.x = 1 - anchor.x;
    offset.x = -offset.x;
  }
  // The length of the parent's x axis turns the offset from frame units into canvas units; one
  // factor serves both axes.
  const float frameScale = glm::length(Vector3(parent[0]));
  const Vector2 at = PointOf(a.safeArea ? safe : full, anchor) + offset * frameScale * fit;
  // The target is a canvas point, so it is taken back into the parent's frame before the parent's
  // matrix is applied again below. The object's own z is kept.
  const Vector4 local = glm::inverse(parent) * Vector4(at.x, at.y, 0, 1);
  position = {local.x, local.y, position.z};
  return parent * glm::translate(Matrix4(1), position) * glm::mat4_cast(rotation) *
         glm::scale(Matrix4(1), scale * fit);
}

}  // namespace

// Reuses an anchor that is already there, so a second call changes the anchor point and leaves the
// other settings alone.
UIAnchor& AnchorTo(GameObject& object, Vector2 anchor) {
  UIAnchor* a = object.GetComponent<UIAnchor>();
  if (!a) a = &object.AddComponent<UIAnchor>();
  a->anchor = anchor;
  return *a;
}

UIAnchor& FitPanel(GameObject& panel, Vector2 size) {
  UIAnchor& a = AnchorTo(panel, anchors::CENTRE);
  a.fitToScreen = true;
  a.fitSize = size;
  return a;
}

// Sizes below 1 are raised to 1 to keep the divisions defined. A 480 x 960 screen has tall = 1.2,
// so its canvas is 1639.2 high and 819.6 wide.
Vector2 CanvasSize(int screenWidth, int screenHeight) {
  const float w = static_cast<float>(std::max(screenWidth, 1));
  const float h = static_cast<float>(std::max(screenHeight, 1));
  if (w > h) return {CANVAS_SHORT_SIDE * w / h, CANVAS_SHORT_SIDE};
  // Written so that the reference screen gets exactly the canvas it always had.
  const double tall =
      static_cast<double>(h) * REFERENCE_WIDTH / (static_cast<double>(w) * REFERENCE_HEIGHT);
  const float height = static_cast<float>(CANVAS_HEIGHT * tall);
  return {height * w / h, height};
}

float CanvasPixelsPerUnit(int screenWidth, int screenHeight) {
  return static_cast<float>(std::max(screenHeight, 1)) / CanvasSize(screenWidth, screenHeight).y;
}

Vector2 ScreenToCanvas(Vector2 pixels, int screenWidth, int screenHeight) {
  const float w = static_cast<float>(std::max(screenWidth, 1));
  const float h = static_cast<float>(std::max(screenHeight, 1));
  const float k = CanvasSize(screenWidth, screenHeight).y / h;
  return {(pixels.x - w * 0.5f) * k, (pixels.y - h * 0.5f) * k};
}

Vector2 CanvasToScreen(Vector2 canvas, int screenWidth, int screenHeight) {
  const float k =
      CanvasSize(screenWidth, screenHeight).y / static_cast<float>(std::max(screenHeight, 1));
  return {canvas.x / k + static_cast<float>(screenWidth) * 0.5f,
          canvas.y / k + static_cast<float>(screenHeight) * 0.5f};
}

CanvasRect ScreenCanvasRect(int screenWidth, int screenHeight) {
  const Vector2 half = CanvasSize(screenWidth, screenHeight) * 0.5f;
  return {-half, half};
}

CanvasRect SafeCanvasRect(int screenWidth, int screenHeight, const SafeArea& safe) {
  const float k = CanvasPixelsPerUnit(screenWidth, screenHeight);
  CanvasRect r = ScreenCanvasRect(screenWidth, screenHeight);
  // Insets come in pixels, hence the division: 40 pixels at the top of a 480 x 800 screen are 68.3
  // units, which lowers max.y from 683 to 614.7.
  r.min += Vector2(static_cast<float>(safe.left), static_cast<float>(safe.bottom)) / k;
  r.max -= Vector2(static_cast<float>(safe.right), static_cast<float>(safe.top)) / k;
  // Insets wider than the screen leave its centre line, not a negative box.
  for (int i = 0; i < 2; ++i)
    if (r.min[i] > r.max[i]) r.min[i] = r.max[i] = (r.min[i] + r.max[i]) * 0.5f;
  return r;
}

int MinTextPixels(int screenWidth, int screenHeight) {
  const float shortSide = static_cast<float>(std::max(std::min(screenWidth, screenHeight), 1));
  return std::max(12, static_cast<int>(std::lround(shortSide * 0.025f)));
}

LabelPixels LabelTextPixels(const Label& label, const Platform& screen) {
  const int w = screen.screenWidth(), h = screen.screenHeight();
  const Matrix4 m = CanvasMatrix(label.gameObject());
  // The letters' height follows the matrix's vertical axis.
  const float scale = glm::length(Vector3(m[1]));
  LabelPixels p;
  p.laidOut = static_cast<float>(label.fontSize) * scale * CanvasPixelsPerUnit(w, h);
  p.drawn = p.laidOut;
  const auto least = static_cast<float>(MinTextPixels(w, h));
  // Font size 16 at scale 1 on a 480 x 800 screen is laid out at about 9.4 pixels and drawn at 12.
  // A size of 0 stays 0.
  if (p.laidOut > 0 && p.laidOut < least && scale >= 0.5f) p.drawn = least;
  return p;
}

bool IsCanvasRoot(const GameObject& object) {
  return object.GetComponent<UIRoot>() != nullptr || object.name() == "UI Root";
}

// Each step multiplies on the left, so the child's matrix is applied before its parent's.
Matrix4 CanvasMatrix(const GameObject& object) {
  Matrix4 m(1);
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    const UIRoot* root = o.GetComponent<UIRoot>();
    const bool nestedRoot = root && HasRootAbove(*t);
    // A topmost root ignores its anchor. AnchoredMatrix already includes everything above the
    // object, so the walk ends here.
    if (const UIAnchor* a = o.GetComponent<UIAnchor>();
        a && a->enabled() && t->parent() && (!root || nestedRoot)) {
      const Vector3 scale = root ? t->localScale() * root->scaleToCanvas : t->localScale();
      const Quaternion rotation = root ? Quaternion(1, 0, 0, 0) : t->localRotation();
      return AnchoredMatrix(*a, o.engine().platform(), CanvasMatrix(t->parent()->gameObject()),
                            t->localPosition(), rotation, scale) *
             m;
    }
    if (root) {
      Matrix4 s = glm::scale(Matrix4(1), t->localScale() * root->scaleToCanvas);
      // The topmost root ends the walk with its scale alone; a nested one adds its position and
      // the walk goes on. Neither uses its rotation.
      if (!nestedRoot) return s * m;
      m = glm::translate(Matrix4(1), t->localPosition()) * s * m;
      continue;
    }
    if (o.name() == "UI Root") return m;
    m = LocalTRS(*t) * m;
  }
  return m;
}

// The corners run round the outline in order, which WidgetContains needs for its edges.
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
    // The sign tells the side of the edge. A point on an edge gives 0 and counts as inside; a
    // mirrored widget gives all negative signs and still works.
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
  // The sort must be stable, or widgets of equal depth could swap places between calls.
  std::stable_sort(out.begin(), out.end(),
                   [](const Widget* a, const Widget* b) { return a->depth < b->depth; });
}

}  // namespace swish
