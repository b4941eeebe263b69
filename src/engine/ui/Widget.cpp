/*
 * Holds the widgets' alpha rules and the delivery of a button's click, which goes from the trace
 * to the scene's listener and then to the receiver.
 */
#include "engine/ui/Widget.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace swish {

// An alpha of 0.5 under a parent's 0.5 gives 0.25; ancestors without a widget change nothing.
float Widget::EffectiveAlpha() const {
  float a = alpha;
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (const Widget* w = t->gameObject().GetComponent<Widget>()) a *= w->alpha;
  return a;
}

void Label::SetText(std::string value) {
  text = std::move(value);
}

bool Button::Click() {
  // Tested before anything is reported, so a refused click leaves no trace line and does not reach
  // the listener.
  if (!isEnabled || !receiver || !gameObject().activeInHierarchy()) return false;
  engine().TraceEvent("click", TraceFields().Add("button", gameObject().name()));
  if (auto* listener = scene().FindObjectOfType<ButtonClickListener>())
    listener->OnButtonClick(*this);
  receiver->UIActive(gameObject());
  return true;
}

// An object without a widget counts as opaque.
float GetObjectAlpha(const GameObject& object) {
  const Widget* w = object.GetComponent<Widget>();
  return w ? w->alpha : 1.0f;
}

void SetObjectAlpha(GameObject& object, float alpha) {
  // Called every frame of a fade: it walks the components instead of
  // collecting them.
  for (const auto& c : object.components())
    if (auto* w = dynamic_cast<Widget*>(c.get())) w->alpha = alpha;
}

}  // namespace swish
