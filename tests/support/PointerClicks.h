// Clicking widgets of the running scene with the pointer, as a player does.
#pragma once

#include <functional>

#include "engine/Math.h"

namespace swish {
class Engine;
class GameObject;
}  // namespace swish

namespace swish::testing {

// The screen pixel at the centre of an object's widget.
Vector2 ScreenPointOf(Engine& engine, GameObject& object);

// A press and a release over the active object of that name in the active
// scene, once the panel it is on has stopped growing (a button that moves
// between the press and the release takes no click). `step` runs one frame.
void ClickWhenSettled(Engine& engine, const char* name, const std::function<void()>& step);

}  // namespace swish::testing
