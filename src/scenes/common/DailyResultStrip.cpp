#include "scenes/common/DailyResultStrip.h"

#include "assets/art/ArtNames.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"
#include "game/core/DailyChallenge.h"
#include "game/screens/DailyUI.h"
#include "scenes/common/WidgetKit.h"

namespace swish {

void BuildDailyResultStrip(Scene& scene, GameObject& root) {
  // Only a challenge's run has it: every other game's objects stay as they were.
  if (!DailyChallenge::active) return;
  GameObject& holder = scene.CreateObject("DailyResultUI", &root);
  auto& ui = holder.AddComponent<DailyResultUI>();
  // Above everything the result screens draw, in the band they leave free at the top.
  GameObject& strip =
      MakeSprite(scene, "DailyResult", &root, art::ATLAS_UI, art::PANEL, {0, 612, 0}, 640, 116, 90);
  ui.panel = &strip;
  ui.titleLabel =
      MakeLabel(scene, "Title", &strip, {0, 24, 0}, "", 30, 91, 600, {1.0f, 0.84f, 0.3f, 1})
          .GetComponent<Label>();
  ui.codeLabel =
      MakeLabel(scene, "Code", &strip, {0, -22, 0}, "", 28, 91, 600).GetComponent<Label>();
  strip.SetActive(false);
}

}  // namespace swish
