/*
 * Builds the settings panel, the round button for opening it and the first-throw hint, all out of
 * WidgetKit pieces. The panel is a column of rows made by a few local helpers, which create the
 * widgets and return the ones whose look or text can change; SettingsPanel stores those in the
 * SettingsUI component that runs the panel. Buttons are not wired one by one but bound to that
 * component together at the end. The settings pictures are registered before any sprite names
 * them, and the panel, its backdrop and the hint's pictures all start hidden.
 */
#include "scenes/common/SettingsWidgets.h"

#include <string>
#include <string_view>

#include "assets/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/Widget.h"
#include "game/core/LanguageConfig.h"
#include "game/screens/SettingsUI.h"
#include "scenes/common/SettingsArt.h"
#include "scenes/common/WidgetKit.h"

namespace swish {

namespace {

using L = LanguageConfig;

// Over the pause panels (10..13) and the home page's dialogs (20..44).
constexpr int PANEL_DEPTH = 60;
// Narrow enough for the tallest phones (a 1366-high canvas 630 wide).
constexpr float PANEL_WIDTH = 600;
constexpr float PANEL_HEIGHT = 1100;
// Row i is centred at 330 - 115 * i, from 330 for the music down to -360 for the how-to-play
// button. The panel reaches 550 either way from its centre, which leaves the top for the title at
// 480.
constexpr float ROW_TOP = 330;
constexpr float ROW_STEP = 115;
// Captions are 280 wide about -140, so they end at the panel's middle. On the right a stepper's
// buttons cover 20 to 90 and 210 to 280, and its 120-wide value fills the gap exactly; widening
// one means moving the others.
constexpr float CAPTION_X = -140;
constexpr float VALUE_X = 150;
constexpr int CAPTION_SIZE = 32;
const Color GOLD{1.0f, 0.84f, 0.31f, 1};
const Color PALE{0.82f, 0.88f, 1.0f, 1};

Label* LabelOf(GameObject& o) {
  return o.GetComponent<Label>();
}

// A caption in the player's language (chosen at the start; a new choice is the
// next start's).
GameObject& Caption(Scene& scene, std::string name, GameObject& parent, Vector3 at,
                    std::string_view cn, std::string_view en, int size, float width, Color color) {
  return MakeTextLabel(scene, std::move(name), &parent, at, cn, en, size, PANEL_DEPTH + 3, width,
                       color);
}

GameObject& SmallButton(Scene& scene, std::string name, GameObject& parent, Vector3 at,
                        std::string_view sprite, float width, float height, std::string text) {
  // Depths step up within the panel: background 60, buttons 62, texts 63, so a label is drawn over
  // its button.
  GameObject& b = MakeButton(scene, std::move(name), &parent, art::ATLAS_UI, sprite, at, width,
                             height, PANEL_DEPTH + 2);
  MakeLabel(scene, "Label", &b, {0, 2, 0}, std::move(text), 40, PANEL_DEPTH + 3, width);
  return b;
}

// A "− value +" row; returns its value label.
GameObject* StepperRow(Scene& scene, GameObject& panel, float y, const std::string& name,
                       std::string_view cn, std::string_view en) {
  // Object names are made from the row's name: "Music" gives MusicCaption, MusicMinus, MusicPlus
  // and MusicValue. Each row needs a name of its own to keep its buttons apart.
  Caption(scene, name + "Caption", panel, {CAPTION_X, y, 0}, cn, en, CAPTION_SIZE, 280,
          {1, 1, 1, 1});
  SmallButton(scene, name + "Minus", panel, {VALUE_X - 95, y, 0}, art::BTN_BLUE, 70, 76, "-");
  SmallButton(scene, name + "Plus", panel, {VALUE_X + 95, y, 0}, art::BTN_BLUE, 70, 76, "+");
  return &MakeLabel(scene, name + "Value", &panel, {VALUE_X, y, 0}, "100%", 36, PANEL_DEPTH + 3,
                    120, GOLD);
}

// A row with one wide button on the right; returns the button.
GameObject& SwitchRow(Scene& scene, GameObject& panel, float y, const std::string& name,
                      std::string_view cn, std::string_view en, std::string_view sprite) {
  Caption(scene, name + "Caption", panel, {CAPTION_X, y, 0}, cn, en, CAPTION_SIZE, 280,
          {1, 1, 1, 1});
  // The button starts without text; whoever owns the row fills in its label.
  GameObject& button =
      SmallButton(scene, name + "Btn", panel, {VALUE_X, y, 0}, sprite, 200, 80, "");
  // Relies on SmallButton naming its text child "Label": the result of the lookup is used
  // unchecked. The smaller size replaces SmallButton's 40.
  LabelOf(*Child(button, "Label"))->fontSize = 34;
  return button;
}

}  // namespace

GameObject& MakeSettingsButton(Scene& scene, GameObject& parent, Vector3 at, float size,
                               ClickReceiver& receiver, int depth) {
  RegisterSettingsArt(scene.engine());
  GameObject& b = MakeSprite(scene, "SettingsBtn", &parent, settingsart::ATLAS,
                             settingsart::ROUND_SETTINGS, at, size, size, depth);
  // The button keeps a pointer to the receiver, so the receiver must live as long as the button
  // can be clicked.
  b.AddComponent<Button>().receiver = &receiver;
  return b;
}

GameObject& SettingsPanel(Scene& scene, GameObject& root) {
  // One panel serves the whole scene, so a second call gets the first one back and its root is
  // ignored. The search has to include inactive objects because the panel is hidden from the
  // moment it is built.
  if (GameObject* found = scene.FindIncludingInactive("SettingsPanel")) return *found;
  RegisterSettingsArt(scene.engine());
  // The backdrop sits one depth below the panel, at 59, and so still covers the pause panels and
  // the dialogs.
  GameObject& black =
      MakeSprite(scene, "SettingsBlack", &root, "", "", {0, 0, 0}, 4000, 4000, PANEL_DEPTH - 1);
  black.GetComponent<Sprite>()->color = {0, 0, 0, 0.6f};
  // Leaving the safe area out of account lets the dimming run to the screen's edges, under notches
  // too.
  AnchorTo(black, anchors::CENTRE).safeArea = false;
  black.SetActive(false);
  GameObject& panel = MakeSprite(scene, "SettingsPanel", &root, art::ATLAS_UI, art::PANEL,
                                 {0, -10, 0}, PANEL_WIDTH, PANEL_HEIGHT, PANEL_DEPTH);
  // Room for its offset from the centre and the close button over its corner.
  FitPanel(panel, {PANEL_WIDTH + 40, PANEL_HEIGHT + 60});
  auto& ui = panel.AddComponent<SettingsUI>();
  // The backdrop is a sibling of the panel, not its child, so hiding the panel does not hide it;
  // the component needs this pointer to handle both.
  ui.black = &black;
  // Both switches are built grey below; the component holds the two sprite names so it can show
  // either state.
  ui.switchOnSprite = std::string(art::BTN_GREEN);
  ui.switchOffSprite = std::string(art::BTN_GREY);
  Caption(scene, "Title", panel, {0, 480, 0}, L::cn_settings_title_text, L::en_settings_title_text,
          52, 500, GOLD);
  GameObject& close = MakeButton(scene, "SettingsClose", &panel, art::ATLAS_UI, art::BTN_CLOSE,
                                 {245, 480, 0}, 84, 84, PANEL_DEPTH + 2);
  (void)close;
  auto rowY = [](int i) { return ROW_TOP - ROW_STEP * static_cast<float>(i); };
  ui.musicValue = StepperRow(scene, panel, rowY(0), "Music", L::cn_settings_music_text,
                             L::en_settings_music_text);
  ui.effectsValue = StepperRow(scene, panel, rowY(1), "Effects", L::cn_settings_effects_text,
                               L::en_settings_effects_text);
  GameObject& language = SwitchRow(scene, panel, rowY(2), "Language", L::cn_settings_language_text,
                                   L::en_settings_language_text, art::BTN_BLUE);
  // The label inside the button is stored, not the button, as it is the text that shows the
  // language.
  ui.languageValue = Child(language, "Label");
  // The note is squeezed in 62 below its row, at 38: the language button ends at 60 and the next
  // row's buttons begin at 23.
  ui.languageNote =
      &Caption(scene, "LanguageNote", panel, {VALUE_X, rowY(2) - 62, 0},
               L::cn_settings_nextstart_text, L::en_settings_nextstart_text, 24, 300, PALE);
  ui.sensitivityValue =
      StepperRow(scene, panel, rowY(3), "Sensitivity", L::cn_settings_sensitivity_text,
                 L::en_settings_sensitivity_text);
  ui.leftHandedBtn = &SwitchRow(scene, panel, rowY(4), "LeftHanded", L::cn_settings_lefthanded_text,
                                L::en_settings_lefthanded_text, art::BTN_GREY);
  ui.reduceMotionBtn =
      &SwitchRow(scene, panel, rowY(5), "ReduceMotion", L::cn_settings_reducemotion_text,
                 L::en_settings_reducemotion_text, art::BTN_GREY);
  GameObject& howTo = MakeButton(scene, "HowToPlayBtn", &panel, art::ATLAS_UI, art::BTN_ORANGE,
                                 {0, rowY(6) + 5, 0}, 400, 100, PANEL_DEPTH + 2);
  Caption(scene, "Label", howTo, {0, 2, 0}, L::cn_settings_howtoplay_text,
          L::en_settings_howtoplay_text, 40, 380, {1, 1, 1, 1});
  ui.howToPlayNote = &Caption(scene, "HowToPlayNote", panel, {0, rowY(6) - 70, 0},
                              L::cn_settings_howtoplay_done_text,
                              L::en_settings_howtoplay_done_text, 26, 500, PALE);
  // Binding comes after the last button has been added, so that the close, stepper, switch and
  // how-to-play buttons are all there to be bound.
  BindButtons(panel, ui);
  panel.SetActive(false);
  return panel;
}

FirstThrowHint& BuildFirstThrowHint(Scene& scene, GameObject& root, FirstThrowHint::Mode mode) {
  RegisterSettingsArt(scene.engine());
  GameObject& hint = scene.CreateObject("FirstThrowHint", &root);
  auto& ui = hint.AddComponent<FirstThrowHint>();
  ui.mode = mode;
  // The hand starts at the component's own swipeFrom, and the caption takes its height from
  // swipeTo, so changing the swipe there moves both. Depths 8 and 9 keep the hint under the pause
  // panels, which begin at 10.
  ui.hand = &MakeSprite(scene, "Hand", &hint, settingsart::ATLAS, settingsart::HAND, ui.swipeFrom,
                        100, 128, 8);
  // The language is picked here, while building, and the label is given the one finished text.
  ui.caption = &MakeLabel(
      scene, "Caption", &hint, {0, ui.swipeTo.y + 110, 0},
      std::string(LanguageConfig::Pick(L::cn_firstthrow_text, L::en_firstthrow_text)), 36, 9, 560);
  // Only the hand and the caption are hidden. The object that carries the component stays active,
  // so the component can still run and show them.
  ui.hand->SetActive(false);
  ui.caption->SetActive(false);
  return ui;
}

}  // namespace swish
