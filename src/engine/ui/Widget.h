// The 2D widget layer drawn over the 3D view. Widgets live on objects under a
// UIRoot; their local positions and sizes are in canvas units of a virtual
// canvas centred on the screen (+Y up) whose short side is 819.6 units (the
// width of the 480 x 800 screen's 1366-unit-high canvas), whatever the
// screen's pixel size (see UICanvas.h, UIAnchor.h). Alpha multiplies down the
// hierarchy.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace swish {

class Widget : public Component {
 public:
  Color color{1, 1, 1, 1};
  float alpha = 1;
  // Size in canvas units before the object's scale.
  float width = 100;
  float height = 100;
  // Higher depth draws on top.
  int depth = 0;

  // Alpha of this widget times that of every widget above it.
  float EffectiveAlpha() const;
};

class Label : public Widget {
 public:
  std::string text;
  int fontSize = 32;
  enum class Align { Left, Center, Right } align = Align::Center;
  void SetText(std::string value);
  const std::string& GetText() const { return text; }
};

// A picture chosen by name from an atlas.
class Sprite : public Widget {
 public:
  std::string atlas;
  std::string spriteName;
};

// What a button reports its clicks to: the screen component of its scene.
class Button;

class ClickReceiver {
 public:
  virtual ~ClickReceiver() = default;
  virtual void UIActive(GameObject& button) = 0;
};

// A scene's own answer to any of its buttons' clicks, beyond the click itself
// (the game's click sound). Button::Click tells the scene's first active one,
// after the trace line and before the receiver.
class ButtonClickListener : public Component {
 public:
  virtual void OnButtonClick(Button& button) = 0;
};

class Button : public Component {
 public:
  Color defaultColor{1, 1, 1, 1};
  // When false the button takes no clicks (the screen switched it off).
  bool isEnabled = true;
  ClickReceiver* receiver = nullptr;

  // Reports the click to the receiver if the button takes clicks and its
  // object is active, and tells the scene's ButtonClickListener. Returns
  // whether it was reported.
  bool Click();
};

}  // namespace swish
