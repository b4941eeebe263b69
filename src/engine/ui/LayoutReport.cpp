/*
 * Records where the visible widgets stand on the screen, in pixels, and prints that record as
 * text. TakeLayoutSnapshot first collects the widgets that buttons are hit through, then goes over
 * the visible widgets in draw order, drops those with nothing to show and turns the rest into
 * items. Whether an item is moving or keeps to the safe area is found by climbing its parents,
 * because a tween or an anchor on an ancestor acts on the widget too. WriteLayoutSnapshot works
 * from the finished snapshot alone and needs no scene.
 */
#include "engine/ui/LayoutReport.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/Widget.h"

namespace swish {

namespace {

// The climb meets the names leaf first, so pointers to them are gathered and then joined in
// reverse.
std::string PathOf(const GameObject& object) {
  std::vector<const std::string*> names;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    names.push_back(&t->gameObject().name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

// One anchor with safeArea off anywhere up the chain makes this false; a chain with no anchor
// counts as keeping safe.
bool KeepsSafe(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const UIAnchor* a = t->gameObject().GetComponent<UIAnchor>(); a && !a->safeArea)
      return false;
  return true;
}

// Asks the whole chain, since a parent's tween carries the widget along. Only position and scale
// tweens count.
bool Moving(Scene& scene, const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (scene.tweens().IsRunning(t->gameObject(), TweenKind::Position) ||
        scene.tweens().IsRunning(t->gameObject(), TweenKind::Scale))
      return true;
  return false;
}

// A full-screen picture (one that opts out of the safe area, as a panel's
// dimming backdrop does) drawn above the widget and over its centre.
bool UnderABackdrop(const Widget& widget, const std::vector<Widget*>& drawn) {
  // Corners 0 and 2 are diagonal, so their mean is the centre even of a rotated widget.
  const auto c = WidgetCorners(widget);
  const Vector2 centre = (c[0] + c[2]) * 0.5f;
  bool above = false;
  // Relies on the list being in draw order: what comes before the widget cannot cover it. A later
  // picture of equal depth is passed over as well.
  for (const Widget* w : drawn) {
    if (w == &widget) {
      above = true;
      continue;
    }
    if (!above || w->depth <= widget.depth || dynamic_cast<const Label*>(w)) continue;
    if (!KeepsSafe(w->gameObject()) && WidgetContains(*w, centre)) return true;
  }
  return false;
}

}  // namespace

const char* LayoutKindName(LayoutItem::Kind kind) {
  switch (kind) {
    case LayoutItem::Kind::Button:
      return "button";
    case LayoutItem::Kind::Text:
      return "text";
    case LayoutItem::Kind::Picture:
      break;
  }
  return "picture";
}

LayoutSnapshot TakeLayoutSnapshot(Scene& scene) {
  const Platform& screen = scene.engine().platform();
  LayoutSnapshot s;
  s.width = screen.screenWidth();
  s.height = screen.screenHeight();
  const SafeArea& safe = screen.safeArea();
  s.safeLeft = safe.left;
  s.safeTop = safe.top;
  s.safeRight = safe.right;
  s.safeBottom = safe.bottom;
  s.minTextPixels = MinTextPixels(s.width, s.height);

  std::vector<Button*> buttons;
  scene.FindObjectsOfType<Button>(buttons);
  std::unordered_map<const Widget*, const Button*> hitAreas;
  for (const Button* b : buttons)
    if (const Widget* w = HitWidget(*b)) hitAreas.emplace(w, b);

  std::vector<Widget*> widgets;
  CollectVisibleWidgets(scene, widgets);
  for (const Widget* w : widgets) {
    LayoutItem item;
    const auto* label = dynamic_cast<const Label*>(w);
    if (label && label->text.empty()) continue;
    // The label test comes first, so a label that serves as a button's hit widget is still
    // reported as text.
    item.kind = label                  ? LayoutItem::Kind::Text
                : hitAreas.contains(w) ? LayoutItem::Kind::Button
                                       : LayoutItem::Kind::Picture;
    const auto corners = WidgetCorners(*w);
    // Rotation can put any corner at an extreme, so the box grows over all four. CanvasToScreen
    // scales both axes by one positive factor, so lo and hi keep their order.
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    item.min = CanvasToScreen(lo, s.width, s.height);
    item.max = CanvasToScreen(hi, s.width, s.height);
    // A button under the backdrop of an open panel (a full-screen picture
    // drawn over it) takes no tap: it is a picture of a button until the
    // panel goes. One under another button stays a button, so the overlap
    // shows.
    if (item.kind == LayoutItem::Kind::Button && UnderABackdrop(*w, widgets))
      item.kind = LayoutItem::Kind::Picture;
    // Nothing of it on the screen: a button waiting off the edge to slide
    // in, a panel scaled to nothing.
    if (item.max.x - item.min.x < 0.5f || item.max.y - item.min.y < 0.5f) continue;
    // A box that only touches an edge is outside: on a screen 480 wide, min.x = 480 is dropped and
    // 479 goes on.
    if (item.max.x <= 0 || item.max.y <= 0 || item.min.x >= static_cast<float>(s.width) ||
        item.min.y >= static_cast<float>(s.height))
      continue;
    if (label) item.textPixels = LabelTextPixels(*label, screen).drawn;
    item.keepsSafe = KeepsSafe(w->gameObject());
    item.moving = Moving(scene, w->gameObject());
    item.path = PathOf(w->gameObject());
    s.items.push_back(std::move(item));
  }
  return s;
}

void WriteLayoutSnapshot(std::ostream& out, const std::string& name, const LayoutSnapshot& s) {
  out << "layout " << name << ' ' << s.width << 'x' << s.height << " safe=" << s.safeLeft << ','
      << s.safeTop << ',' << s.safeRight << ',' << s.safeBottom << " min-text=" << s.minTextPixels
      << '\n';
  // "moving" wins over "safe" and "free". The path goes last so that a name with spaces in it does
  // not shift the other fields.
  for (const LayoutItem& i : s.items)
    out << LayoutKindName(i.kind) << ' ' << i.min.x << ' ' << i.min.y << ' ' << i.max.x << ' '
        << i.max.y << ' ' << i.textPixels << ' '
        << (i.moving      ? "moving"
            : i.keepsSafe ? "safe"
                          : "free")
        << ' ' << i.path << '\n';
  out << "end\n";
}

}  // namespace swish
