#include "scenes/common/SettingsWidgets.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "assets/art/ArtCanvas.h"
#include "assets/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/Widget.h"
#include "game/core/LanguageConfig.h"
#include "game/screens/SettingsUI.h"
#include "scenes/common/WidgetKit.h"

namespace swish {

namespace {

using L = LanguageConfig;
constexpr float PI = std::numbers::pi_v<float>;

// Over the pause panels (10..13) and the home page's dialogs (20..44).
constexpr int PANEL_DEPTH = 60;
// Narrow enough for the tallest phones (a 1366-high canvas 630 wide).
constexpr float PANEL_WIDTH = 600;
constexpr float PANEL_HEIGHT = 1100;
constexpr float ROW_TOP = 330;
constexpr float ROW_STEP = 115;
constexpr float CAPTION_X = -140;
constexpr float VALUE_X = 150;
constexpr int CAPTION_SIZE = 32;
const Color GOLD{1.0f, 0.84f, 0.31f, 1};
const Color PALE{0.82f, 0.88f, 1.0f, 1};

// A round button face like the home page's: a shaded disc with a white rim.
void RoundFace(ArtCanvas& c, float cx, float cy, Rgba top, Rgba bottom) {
  c.FillCircle(cx, cy + 3, 52, Hex(0x000000, 0.35f));
  c.FillSdfShaded(
      cx - 55, cy - 55, cx + 55, cy + 55,
      [&](float px, float py) { return ArtLength(px - cx, py - cy) - 50; },
      [&](float, float py) {
        return MixRgba(top, bottom, std::clamp((py - cy + 50) / 100, 0.f, 1.f));
      });
  c.StrokeCircle(cx, cy, 47, 3, Hex(0xFFFFFF, 0.7f));
}

void Gear(ArtCanvas& c, float cx, float cy, float outer, float inner, Rgba ink, Rgba hole) {
  constexpr int TEETH = 8;
  std::vector<float> xy;
  for (int i = 0; i < TEETH * 4; ++i) {
    // Each tooth: two points out, two in, so its flanks are straight.
    const float a = 2 * PI * static_cast<float>(i) / (TEETH * 4);
    const float r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
    xy.push_back(cx + r * std::cos(a));
    xy.push_back(cy + r * std::sin(a));
  }
  c.FillPolygon(xy, ink);
  c.FillCircle(cx, cy, inner * 0.45f, hole);
}

// A white-gloved hand pointing up, dark-outlined so it reads on any court.
void Hand(ArtCanvas& c, float x0, float y0) {
  const Rgba ink = Hex(0x1B2A4A);
  const Rgba glove = Hex(0xFFFFFF);
  auto shape = [&](float grow, Rgba colour) {
    c.FillRoundRect(x0 + 30 - grow, y0 + 4 - grow, x0 + 52 + grow, y0 + 80 + grow, 11 + grow,
                    colour);  // the index finger
    c.FillRoundRect(x0 + 20 - grow, y0 + 58 - grow, x0 + 90 + grow, y0 + 124 + grow, 20 + grow,
                    colour);  // the palm
    for (int f = 0; f < 3; ++f) {
      const float fx = x0 + 52 + 13.0f * static_cast<float>(f);
      c.FillRoundRect(fx - grow, y0 + 50 - grow, fx + 14 + grow, y0 + 84 + grow, 7 + grow, colour);
    }
    c.FillRoundRect(x0 + 4 - grow, y0 + 70 - grow, x0 + 34 + grow, y0 + 96 + grow, 12 + grow,
                    colour);  // the thumb
  };
  shape(4, ink);
  shape(0, glove);
  for (int f = 0; f < 2; ++f) {
    const float fx = x0 + 65 + 13.0f * static_cast<float>(f);
    c.Line(fx, y0 + 54, fx, y0 + 80, 2, Hex(0x9FB0C8));
  }
  c.Line(x0 + 34, y0 + 82, x0 + 50, y0 + 88, 2, Hex(0x9FB0C8));
}

struct Painted {
  std::shared_ptr<Texture> texture;
  SpriteFrame gear, hand;
};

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
  GameObject& b = MakeButton(scene, std::move(name), &parent, art::ATLAS_UI, sprite, at, width,
                             height, PANEL_DEPTH + 2);
  MakeLabel(scene, "Label", &b, {0, 2, 0}, std::move(text), 40, PANEL_DEPTH + 3, width);
  return b;
}

// A "− value +" row; returns its value label.
GameObject* StepperRow(Scene& scene, GameObject& panel, float y, const std::string& name,
                       std::string_view cn, std::string_view en) {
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
  GameObject& button =
      SmallButton(scene, name + "Btn", panel, {VALUE_X, y, 0}, sprite, 200, 80, "");
  LabelOf(*Child(button, "Label"))->fontSize = 34;
  return button;
}

}  // namespace

void RegisterSettingsArt(Engine& engine) {
  static const Painted painted = [] {
    Painted p;
    ArtCanvas c(256, 128);
    RoundFace(c, 55, 55, Hex(0x7E57C2), Hex(0x4527A0));
    Gear(c, 55, 55, 34, 25, Hex(0xFFFFFF), Hex(0x5E35B1));
    p.gear = {std::string(settingsart::TEXTURE), 0, 0, 110, 110};
    Hand(c, 120, 0);
    p.hand = {std::string(settingsart::TEXTURE), 118, 0, 100, 128};
    p.texture = c.ToTexture(std::string(settingsart::TEXTURE), false);
    return p;
  }();
  TextureLibrary& library = engine.textures();
  if (library.Has(settingsart::TEXTURE)) return;
  library.Register(std::make_shared<Texture>(*painted.texture));
  library.RegisterSprite(std::string(settingsart::ATLAS), std::string(settingsart::ROUND_SETTINGS),
                         painted.gear);
  library.RegisterSprite(std::string(settingsart::ATLAS), std::string(settingsart::HAND),
                         painted.hand);
}

GameObject& MakeSettingsButton(Scene& scene, GameObject& parent, Vector3 at, float size,
                               ClickReceiver& receiver, int depth) {
  RegisterSettingsArt(scene.engine());
  GameObject& b = MakeSprite(scene, "SettingsBtn", &parent, settingsart::ATLAS,
                             settingsart::ROUND_SETTINGS, at, size, size, depth);
  b.AddComponent<Button>().receiver = &receiver;
  return b;
}

GameObject& SettingsPanel(Scene& scene, GameObject& root) {
  if (GameObject* found = scene.FindIncludingInactive("SettingsPanel")) return *found;
  RegisterSettingsArt(scene.engine());
  GameObject& black =
      MakeSprite(scene, "SettingsBlack", &root, "", "", {0, 0, 0}, 4000, 4000, PANEL_DEPTH - 1);
  black.GetComponent<Sprite>()->color = {0, 0, 0, 0.6f};
  AnchorTo(black, anchors::CENTRE).safeArea = false;
  black.SetActive(false);
  GameObject& panel = MakeSprite(scene, "SettingsPanel", &root, art::ATLAS_UI, art::PANEL,
                                 {0, -10, 0}, PANEL_WIDTH, PANEL_HEIGHT, PANEL_DEPTH);
  // Room for its offset from the centre and the close button over its corner.
  FitPanel(panel, {PANEL_WIDTH + 40, PANEL_HEIGHT + 60});
  auto& ui = panel.AddComponent<SettingsUI>();
  ui.black = &black;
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
  ui.languageValue = Child(language, "Label");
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
  BindButtons(panel, ui);
  panel.SetActive(false);
  return panel;
}

FirstThrowHint& BuildFirstThrowHint(Scene& scene, GameObject& root, FirstThrowHint::Mode mode) {
  RegisterSettingsArt(scene.engine());
  GameObject& hint = scene.CreateObject("FirstThrowHint", &root);
  auto& ui = hint.AddComponent<FirstThrowHint>();
  ui.mode = mode;
  ui.hand = &MakeSprite(scene, "Hand", &hint, settingsart::ATLAS, settingsart::HAND, ui.swipeFrom,
                        100, 128, 8);
  ui.caption = &MakeLabel(
      scene, "Caption", &hint, {0, ui.swipeTo.y + 110, 0},
      std::string(LanguageConfig::Pick(L::cn_firstthrow_text, L::en_firstthrow_text)), 36, 9, 560);
  ui.hand->SetActive(false);
  ui.caption->SetActive(false);
  return ui;
}

}  // namespace swish
