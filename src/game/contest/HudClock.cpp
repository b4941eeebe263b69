/*
 * Mirrors the court clock on the HUD: once the frame's updates are done, its text and colour are
 * copied to a label, and the caption gets its language once on waking.
 */
#include "game/contest/HudClock.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widget.h"
#include "game/core/LanguageConfig.h"

namespace swish {

void HudClock::Awake() {
  if (Label* label = caption ? caption->GetComponent<Label>() : nullptr)
    label->SetText(std::string(
        LanguageConfig::Pick(LanguageConfig::cn_time_text, LanguageConfig::en_time_text)));
}

void HudClock::LateUpdate() {
  const TextMesh* from = source ? source->GetComponent<TextMesh>() : nullptr;
  Label* to = count ? count->GetComponent<Label>() : nullptr;
  if (!from || !to) return;
  // SetText runs only when the count has changed.
  if (to->text != from->text) to->SetText(from->text);
  to->color = from->color;
}

}  // namespace swish
