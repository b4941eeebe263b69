#include "engine/ui/UIInput.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"

namespace swish {

namespace {

// A button is hit through the widget on its own object, else the first one
// below it (a button object often only groups its background and label).
const Widget* HitWidget(const Button& button) {
  if (const Widget* w = button.gameObject().GetComponent<Widget>()) return w;
  return button.gameObject().GetComponentInChildren<Widget>();
}

bool TakesClicks(const Button& button) {
  return button.enabled() && button.isEnabled && !button.gameObject().destroyPending();
}

bool Seen(const Widget& widget) {
  return widget.enabled() && widget.EffectiveAlpha() > 0;
}

// The nearest button on the widget's object or above it.
const Button* OwningButton(const Widget& widget) {
  for (const Transform* t = &widget.transform(); t; t = t->parent())
    if (const Button* b = t->gameObject().GetComponent<Button>()) return b;
  return nullptr;
}

}  // namespace

Button* FindButtonAt(const Scene& scene, Vector2 screenPixels, int screenWidth, int screenHeight) {
  const Vector2 p = ScreenToCanvas(screenPixels, screenWidth, screenHeight);
  std::vector<Button*> buttons;
  scene.FindObjectsOfType<Button>(buttons);
  std::unordered_map<const Widget*, Button*> hitAreas;
  for (Button* b : buttons)
    if (const Widget* w = HitWidget(*b)) hitAreas.emplace(w, b);

  // Everything that is drawn, plus the hit areas of buttons that are not (an
  // invisible button still takes its clicks), in draw order: rising depth,
  // ties in scene order.
  std::vector<Widget*> widgets;
  scene.FindObjectsOfType<Widget>(widgets);
  std::erase_if(widgets, [&](const Widget* w) { return !Seen(*w) && !hitAreas.contains(w); });
  std::stable_sort(widgets.begin(), widgets.end(),
                   [](const Widget* a, const Widget* b) { return a->depth < b->depth; });

  // The tap belongs to the topmost surface under it. A panel, a backdrop or
  // any other picture covers the buttons below it, so a tap on an open page
  // never reaches a button hidden behind it. Text is not a surface: a label's
  // box is wider than its letters, and labels sit on pictures anyway.
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    const Widget& w = **it;
    if (!WidgetContains(w, p)) continue;
    if (auto area = hitAreas.find(&w); area != hitAreas.end()) {
      if (TakesClicks(*area->second)) return area->second;
      // A switched-off button that can be seen still covers what lies under it.
      if (Seen(w)) return nullptr;
      continue;
    }
    if (dynamic_cast<const Label*>(&w)) continue;
    // A button's own pictures (its icon, its shine) stand for the button over
    // its hit area, and cover like any picture outside it.
    if (const Button* owner = OwningButton(w))
      if (const Widget* area = HitWidget(*owner); area && WidgetContains(*area, p)) continue;
    return nullptr;
  }
  return nullptr;
}

void UIInput::Update() {
  Input& input = engine().input();
  const Platform& screen = engine().platform();
  if (input.GetPointerDown()) {
    Button* b =
        FindButtonAt(scene(), input.pointerPosition(), screen.screenWidth(), screen.screenHeight());
    pressed_ = b ? b->gameObject().GetComponentHandle<Button>() : Handle<Button>();
  }
  if (!input.GetPointerUp()) return;
  Button* down = pressed_.get();
  pressed_.reset();
  if (!down) return;
  Button* up =
      FindButtonAt(scene(), input.pointerPosition(), screen.screenWidth(), screen.screenHeight());
  if (up == down) down->Click();
}

}  // namespace swish
