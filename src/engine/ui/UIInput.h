// Clicks buttons with the primary pointer, the way a phone's buttons answer a
// finger: a press on an active button's widget holds it, and a held button
// looks pressed (its pictures and text darker, the button a little smaller);
// letting go over the same button makes one Button::Click(); dragging off it
// cancels the press for good and the button looks as before. One per scene;
// it reads the engine's Input, so scripted presses click buttons headless just
// as the mouse or a finger does in the window.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace swish {

class Button;
class GameObject;
class Scene;
class Widget;

class UIInput : public Component {
 public:
  // A held button's colours are multiplied by PRESSED_SHADE (alpha kept) and
  // its scale by PRESSED_SCALE.
  static constexpr float PRESSED_SHADE = 0.72f;
  static constexpr float PRESSED_SCALE = 0.94f;

  void Update() override;
  void OnDisable() override;

  // The button under the finger that a release would click, or null.
  Button* held() const { return pressed_.get(); }

 private:
  void Hold(Button& button);
  // Gives the held button back its look. Whatever the game set on it while it
  // was held (a colour, a scale) is kept.
  void LetGo();
  // Whether the pointer still reaches the held button as it looks unpressed.
  bool StillOver(Button& button, Vector2 pointer);

  struct Shaded {
    Handle<GameObject> object;  // the widget lives as long as its object
    Widget* widget = nullptr;
    Color original;
    Color shown;
  };
  Handle<Button> pressed_;
  std::vector<Shaded> shaded_;
  Vector3 originalScale_{1};
  Vector3 shownScale_{1};
};

// The widget a button is hit through: the one on its own object, else the
// first one below it (a button object often only groups its background and
// label).
const Widget* HitWidget(const Button& button);

// The button that a tap on the screen point reaches: the one whose hit widget
// is the topmost surface there, if it takes clicks. Any picture drawn over the
// button (a panel, a backdrop, another button) takes the tap instead; labels
// and the button's own pictures over its hit widget do not.
Button* FindButtonAt(const Scene& scene, Vector2 screenPixels, int screenWidth, int screenHeight);

}  // namespace swish
