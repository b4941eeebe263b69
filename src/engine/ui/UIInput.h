// Clicks buttons with the primary pointer: a press and a release over the same
// active button's widget make one Button::Click(). One per scene; it reads the
// engine's Input, so scripted presses click buttons headless just as the mouse
// or a finger does in the window.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace swish {

class Button;
class Scene;

class UIInput : public Component {
 public:
  void Update() override;

 private:
  Handle<Button> pressed_;
};

// The button that a tap on the screen point reaches: the one whose hit widget
// is the topmost surface there, if it takes clicks. Any picture drawn over the
// button (a panel, a backdrop, another button) takes the tap instead; labels
// and the button's own pictures over its hit widget do not.
Button* FindButtonAt(const Scene& scene, Vector2 screenPixels, int screenWidth, int screenHeight);

}  // namespace swish
