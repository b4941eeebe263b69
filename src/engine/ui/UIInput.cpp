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

const Widget* HitWidget(const Button& button) {
  if (const Widget* w = button.gameObject().GetComponent<Widget>()) return w;
  return button.gameObject().GetComponentInChildren<Widget>();
}

namespace {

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
  const Vector2 pointer = input.pointerPosition();
  if (input.GetPointerDown()) {
    LetGo();
    if (Button* b = FindButtonAt(scene(), pointer, screen.screenWidth(), screen.screenHeight()))
      Hold(*b);
  }
  Button* down = pressed_.get();
  if (!down) {
    // Nothing held, or its object went away under the finger.
    LetGo();
    return;
  }
  if (!input.GetPointerUp()) {
    // A drag off the button, or a button that moved away or was switched off
    // under the finger, cancels the press.
    if (!StillOver(*down, pointer)) LetGo();
    return;
  }
  LetGo();
  Button* up = FindButtonAt(scene(), pointer, screen.screenWidth(), screen.screenHeight());
  if (up == down) down->Click();
}

void UIInput::OnDisable() {
  LetGo();
}

void UIInput::Hold(Button& button) {
  pressed_ = button.gameObject().GetComponentHandle<Button>();
  std::vector<Widget*> widgets;
  button.gameObject().GetComponentsInChildren<Widget>(widgets);
  for (Widget* w : widgets) {
    const Color original = w->color;
    w->color = {original.r * PRESSED_SHADE, original.g * PRESSED_SHADE, original.b * PRESSED_SHADE,
                original.a};
    shaded_.push_back({w->gameObject().handle(), w, original, w->color});
  }
  Transform& t = button.transform();
  originalScale_ = t.localScale();
  shownScale_ = originalScale_ * PRESSED_SCALE;
  t.SetLocalScale(shownScale_);
}

void UIInput::LetGo() {
  for (const Shaded& s : shaded_)
    if (s.object && s.widget->color == s.shown) s.widget->color = s.original;
  shaded_.clear();
  if (Button* b = pressed_.get(); b && b->transform().localScale() == shownScale_)
    b->transform().SetLocalScale(originalScale_);
  pressed_.reset();
}

bool UIInput::StillOver(Button& button, Vector2 pointer) {
  const Platform& screen = engine().platform();
  Transform& t = button.transform();
  // The press shrinks the button; it is tested at its own size, or a finger
  // near its edge would cancel by standing still.
  const bool shrunk = t.localScale() == shownScale_;
  if (shrunk) t.SetLocalScale(originalScale_);
  const bool over =
      FindButtonAt(scene(), pointer, screen.screenWidth(), screen.screenHeight()) == &button;
  if (shrunk) t.SetLocalScale(shownScale_);
  return over;
}

}  // namespace swish
