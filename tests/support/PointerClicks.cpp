/*
 * Turns a widget into a screen position and clicks it there. ClickWhenSettled measures the
 * position again with ScreenPointOf after each frame until it rests, then queues the input.
 */
#include "support/PointerClicks.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"

namespace swish::testing {

Vector2 ScreenPointOf(Engine& engine, GameObject& object) {
  const Widget* widget = object.GetComponent<Widget>();
  EXPECT_NE(widget, nullptr) << object.name();
  if (!widget) return {0, 0};
  auto corners = WidgetCorners(*widget);
  Vector2 centre = 0.5f * (corners[0] + corners[2]);
  return CanvasToScreen(centre, engine.platform().screenWidth(), engine.platform().screenHeight());
}

void ClickWhenSettled(Engine& engine, const char* name, const std::function<void()>& step) {
  GameObject* button = engine.activeScene()->Find(name);
  ASSERT_NE(button, nullptr) << name << " is not showing";
  Vector2 p = ScreenPointOf(engine, *button);
  // After 60 frames a widget that still moves is clicked anyway, at the point measured last.
  for (int i = 0; i < 60; ++i) {
    step();
    const Vector2 next = ScreenPointOf(engine, *button);
    if (glm::length(next - p) < 0.01f) break;
    p = next;
  }
  // Frames ran since Find, so the object may have been hidden meanwhile.
  ASSERT_TRUE(button->activeInHierarchy()) << name << " went away";
  engine.input().QueuePress(p);
  step();
  engine.input().QueueRelease(p);
  step();
}

}  // namespace swish::testing
