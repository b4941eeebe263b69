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

// The topmost active, enabled button whose widget holds the screen point.
Button* FindButtonAt(const Scene& scene, Vector2 screenPixels, int screenWidth, int screenHeight);

}  // namespace swish
