/*
 * Builds the daily challenge's round button on the page and, under the root, the hidden panel it
 * belongs to. One DailyPanelUI component ties them together: it receives the clicks of the open,
 * play and close buttons and holds pointers to the panel and to the labels whose text is filled in
 * later. The panel is switched off once all its children are in place.
 */
#include "scenes/home/DailyPanel.h"

#include <string>

#include "assets/art/ArtNames.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/Widget.h"
#include "game/core/LanguageConfig.h"
#include "game/screens/DailyUI.h"
#include "scenes/common/WidgetKit.h"
#include "scenes/home/HomeArt.h"
#include "scenes/home/HomeCaption.h"

namespace swish {

namespace {

using L = LanguageConfig;

const Vector3 DAILY_BUTTON_AT(-180, -480, 0);
const Color GOLD{1.0f, 0.84f, 0.3f, 1};
const Color PALE{0.82f, 0.88f, 1.0f, 1};

Label* LabelOf(GameObject& o) {
  return o.GetComponent<Label>();
}

// The label starts with no text; both wordings go into its HomeCaption. They are copied into
// strings there, so the views passed in need not outlive the call.
GameObject& Caption(Scene& scene, std::string name, GameObject* parent, Vector3 at,
                    std::string_view cn, std::string_view en, int size, int depth, float width) {
  GameObject& label = MakeLabel(scene, std::move(name), parent, at, "", size, depth, width);
  auto& c = label.AddComponent<HomeCaption>();
  c.cn = std::string(cn);
  c.en = std::string(en);
  return label;
}

}  // namespace

void BuildDailyPanel(Scene& scene, GameObject& page, GameObject& root) {
  // The component sits on its own holder beside the panel, not on the panel, so switching the
  // panel off leaves the receiver of the button that opens it active.
  GameObject& holder = scene.CreateObject("DailyPanelUI", &root);
  auto& ui = holder.AddComponent<DailyPanelUI>();

  // A round icon like the sound and epithet buttons.
  GameObject& button = MakeButton(scene, "DailyBtn", &page, homeart::HOME_ATLAS,
                                  homeart::ROUND_DAILY, DAILY_BUTTON_AT, 110, 110, 6);
  button.GetComponent<Button>()->receiver = &ui;

  GameObject& panel = MakeSprite(scene, "DailyPanel", &root, homeart::HOME_ATLAS, homeart::PANEL,
                                 {0, 40, 0}, 600, 560, 50);
  FitPanel(panel, {600, 640});
  ui.panel = &panel;
  // Dims the page and takes the taps meant for the buttons under the panel.
  GameObject& black = MakeSprite(scene, "Black", &panel, "", "", {0, -40, 0}, 4000, 4000, 49);
  black.GetComponent<Sprite>()->color = {0, 0, 0, 0.6f};
  AnchorTo(black, anchors::CENTRE).safeArea = false;
  MakeSprite(scene, "Header", &panel, homeart::HOME_ATLAS, homeart::HEADER, {0, 250, 0}, 480, 96,
             51);
  Caption(scene, "Title", &panel, {0, 262, 0}, L::cn_daily_title_text, L::en_daily_title_text, 40,
          52, 420);
  // These labels are created empty and handed to the component, unlike the title, whose wording is
  // fixed.
  ui.dateLabel = LabelOf(MakeLabel(scene, "Date", &panel, {0, 150, 0}, "", 44, 52, 520, GOLD));
  ui.modeLabel = LabelOf(MakeLabel(scene, "Mode", &panel, {0, 80, 0}, "", 30, 52, 560));
  ui.bestLabel = LabelOf(MakeLabel(scene, "Best", &panel, {0, 10, 0}, "", 32, 52, 520, PALE));
  ui.streakLabel = LabelOf(MakeLabel(scene, "Streak", &panel, {0, -50, 0}, "", 32, 52, 520, PALE));
  GameObject& play = MakeButton(scene, "DailyPlayBtn", &panel, art::ATLAS_UI, art::BTN_GREEN,
                                {0, -160, 0}, 260, 96, 52);
  play.GetComponent<Button>()->receiver = &ui;
  ui.playLabel = LabelOf(MakeLabel(scene, "Label", &play, {0, 4, 0}, "", 38, 53, 240));
  GameObject& close = MakeButton(scene, "DailyCloseBtn", &panel, art::ATLAS_UI, art::BTN_CLOSE,
                                 {270, 250, 0}, 80, 80, 53);
  close.GetComponent<Button>()->receiver = &ui;
  panel.SetActive(false);
}

}  // namespace swish
