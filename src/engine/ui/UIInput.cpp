#include "engine/ui/UIInput.h"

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

}  // namespace

Button* FindButtonAt(const Scene& scene, Vector2 screenPixels, int screenWidth, int screenHeight) {
  Vector2 p = ScreenToCanvas(screenPixels, screenWidth, screenHeight);
  std::vector<Button*> buttons;
  scene.FindObjectsOfType<Button>(buttons);
  Button* best = nullptr;
  int bestDepth = 0;
  for (Button* b : buttons) {
    if (!b->enabled() || !b->isEnabled || b->gameObject().destroyPending()) continue;
    const Widget* w = HitWidget(*b);
    if (!w || !WidgetContains(*w, p)) continue;
    // Later buttons of equal depth are drawn over earlier ones, so they win too.
    if (!best || w->depth >= bestDepth) {
      best = b;
      bestDepth = w->depth;
    }
  }
  return best;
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
