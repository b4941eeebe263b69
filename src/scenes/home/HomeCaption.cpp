/*
 * Picks one of two stored texts at wake; an object without a Label is left alone.
 */
#include "scenes/home/HomeCaption.h"

#include "engine/GameObject.h"
#include "engine/ui/Widget.h"
#include "game/core/LanguageConfig.h"

namespace swish {

void HomeCaption::Awake() {
  if (auto* label = gameObject().GetComponent<Label>())
    label->SetText(LanguageConfig::IsChinese() ? cn : en);
}

}  // namespace swish
