/*
 * Each builder creates a named object under a parent, adds its components and returns a reference
 * for further setup. MakeTextLabel builds on MakeLabel and MakeButton on MakeSprite, so a change
 * to a base builder reaches both. Buttons come out without a receiver, so a panel is built
 * completely first and then handed to BindButtons.
 */
#include "scenes/common/WidgetKit.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"
#include "game/core/LanguageConfig.h"
#include "scenes/common/Caption.h"

namespace swish {

GameObject& MakeSprite(Scene& scene, std::string name, GameObject* parent, std::string_view atlas,
                       std::string_view sprite, Vector3 position, float width, float height,
                       int depth) {
  GameObject& o = scene.CreateObject(std::move(name), parent);
  o.transform().SetLocalPosition(position);
  auto& s = o.AddComponent<Sprite>();
  s.atlas = std::string(atlas);
  s.spriteName = std::string(sprite);
  s.width = width;
  s.height = height;
  s.depth = depth;
  return o;
}

GameObject& MakeLabel(Scene& scene, std::string name, GameObject* parent, Vector3 position,
                      std::string text, int fontSize, int depth, float width, Color color) {
  GameObject& o = scene.CreateObject(std::move(name), parent);
  o.transform().SetLocalPosition(position);
  auto& label = o.AddComponent<Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.width = width;
  // The box is 1.4 times the font size: size 40 gives a height of 56.
  label.height = static_cast<float>(fontSize) * 1.4f;
  label.depth = depth;
  label.color = color;
  return o;
}

GameObject& MakeTextLabel(Scene& scene, std::string name, GameObject* parent, Vector3 position,
                          std::string_view cn, std::string_view en, int fontSize, int depth,
                          float width, Color color) {
  // Picked now as well, for a label whose object is built hidden and wakes
  // only when first shown.
  GameObject& o =
      MakeLabel(scene, std::move(name), parent, position, std::string(LanguageConfig::Pick(cn, en)),
                fontSize, depth, width, color);
  // Caption keeps both texts for the choice made on waking; the pick above only supplies the text
  // shown until then.
  auto& caption = o.AddComponent<Caption>();
  caption.cn = std::string(cn);
  caption.en = std::string(en);
  return o;
}

GameObject& MakeButton(Scene& scene, std::string name, GameObject* parent, std::string_view atlas,
                       std::string_view sprite, Vector3 position, float width, float height,
                       int depth) {
  GameObject& o =
      MakeSprite(scene, std::move(name), parent, atlas, sprite, position, width, height, depth);
  o.AddComponent<Button>();
  return o;
}

void BindButtons(GameObject& panel, ClickReceiver& receiver) {
  std::vector<Button*> buttons;
  // The search goes through the whole subtree and replaces a receiver that was already set. A
  // button added afterwards needs another call, and since the button keeps a raw pointer, the
  // receiver must stay alive as long as it can be clicked.
  panel.GetComponentsInChildren(buttons, true);
  for (Button* b : buttons) b->receiver = &receiver;
}

GameObject* Child(GameObject& parent, std::string_view name) {
  Transform* t = parent.transform().Find(name);
  // A name that is not found gives null, so callers test the result before using it.
  return t ? &t->gameObject() : nullptr;
}

}  // namespace swish
