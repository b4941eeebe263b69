// Small builders for the widget layers of the scenes: named sprites, labels
// and buttons placed under a parent in canvas units, and the wiring of a
// panel's buttons to its screen component.
#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace swish {

class ClickReceiver;
class GameObject;
class Scene;

// A sprite `sprite` from `atlas`, `width` x `height` canvas units.
GameObject& MakeSprite(Scene& scene, std::string name, GameObject* parent, std::string_view atlas,
                       std::string_view sprite, Vector3 position, float width, float height,
                       int depth = 0);

// A single line of text; its height follows the font size.
GameObject& MakeLabel(Scene& scene, std::string name, GameObject* parent, Vector3 position,
                      std::string text, int fontSize, int depth = 1, float width = 300,
                      Color color = {1, 1, 1, 1});

// A label in both languages: it shows `cn` or `en`, chosen when it wakes.
GameObject& MakeTextLabel(Scene& scene, std::string name, GameObject* parent, Vector3 position,
                          std::string_view cn, std::string_view en, int fontSize, int depth = 1,
                          float width = 300, Color color = {1, 1, 1, 1});

// A sprite that takes clicks. Its receiver is set later, with BindButtons.
GameObject& MakeButton(Scene& scene, std::string name, GameObject* parent, std::string_view atlas,
                       std::string_view sprite, Vector3 position, float width, float height,
                       int depth = 2);

// Every button under `panel`, inactive ones included, reports to `receiver`.
void BindButtons(GameObject& panel, ClickReceiver& receiver);

// The direct child of `parent` called `name` (or a path "a/b" of children),
// or null.
GameObject* Child(GameObject& parent, std::string_view name);

}  // namespace swish
