/*
 * Reads the language once, on waking, and writes the picked text to the label, the 3D text or
 * both, whichever the object has.
 */
#include "scenes/common/Caption.h"

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widget.h"
#include "game/core/LanguageConfig.h"

namespace swish {

void Caption::Awake() {
  const std::string& text = LanguageConfig::IsChinese() ? cn : en;
  if (auto* label = gameObject().GetComponent<Label>()) label->SetText(text);
  if (auto* mesh = gameObject().GetComponent<TextMesh>()) mesh->text = text;
}

}  // namespace swish
