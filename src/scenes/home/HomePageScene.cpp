// The home page: the arena background and logo, the mode buttons that slide
// in, the sound and epithet buttons in the top corners, the epithet page, the
// arcade's high score screen and the review dialog. Canvas units of the
// 480 x 800 screen (1366 high, (0, 0) in the centre, +Y up), anchored to the
// screen's edges and centre.
#include <string>
#include <string_view>
#include <vector>

#include "assets/art/ArtNames.h"
#include "assets/audio/SoundNames.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "game/core/LanguageConfig.h"
#include "game/screens/CoverUI.h"
#include "game/screens/ExitUI.h"
#include "game/screens/HighScoreUI.h"
#include "game/screens/HomeIconRow.h"
#include "game/screens/HomePageUI.h"
#include "scenes/SceneBuilders.h"
#include "scenes/common/SceneCommon.h"
#include "scenes/common/SettingsWidgets.h"
#include "scenes/common/WidgetKit.h"
#include "scenes/home/DailyPanel.h"
#include "scenes/home/HomeArt.h"
#include "scenes/home/HomeCaption.h"
#include "scenes/home/StatsPage.h"

namespace swish {

namespace {

using L = LanguageConfig;
using homeart::HOME_ATLAS;

// Where the buttons wait before they slide in: off the left edge (of a
// landscape screen too, where the page is shown smaller), and the sound
// button above the top.
constexpr float OFF_LEFT = -2000;
const Vector3 SOUND_WAITING(336, 800, 0);
const Vector3 TITLE_BUTTON_AT(-336, 580, 0);
const Vector3 SETTINGS_BUTTON_AT(180, -480, 0);
// The contest's sub-buttons open side by side between the contest button and
// the lowered rankings button.
const Vector3 PLAY_TO_PLAY_AT(-190, -335, 0);
const Vector3 PLAY_TO_COMPUTER_AT(70, -335, 0);
constexpr int TITLE_ROWS = 12;
constexpr int HISTORY_ROWS = 10;

const Color GOLD{1.0f, 0.84f, 0.31f, 1};
const Color PALE{0.82f, 0.88f, 1.0f, 1};

// A flat tinted quad.
GameObject& MakeQuad(Scene& scene, std::string name, GameObject* parent, Vector3 at, float width,
                     float height, Color color, int depth) {
  GameObject& o = MakeSprite(scene, std::move(name), parent, "", "", at, width, height, depth);
  o.GetComponent<Sprite>()->color = color;
  return o;
}

// A label whose text follows the language, over a soft drop shadow.
GameObject& MakeCaption(Scene& scene, std::string name, GameObject* parent, Vector3 at,
                        std::string_view cn, std::string_view en, int fontSize, int depth,
                        float width, Color color = {1, 1, 1, 1}) {
  GameObject& shadow = MakeLabel(scene, name + "Shadow", parent, at + Vector3(3, -4, 0), "",
                                 fontSize, depth, width, {0.05f, 0.05f, 0.15f, 0.55f});
  auto& sc = shadow.AddComponent<HomeCaption>();
  sc.cn = std::string(cn);
  sc.en = std::string(en);
  GameObject& label =
      MakeLabel(scene, std::move(name), parent, at, "", fontSize, depth + 1, width, color);
  auto& c = label.AddComponent<HomeCaption>();
  c.cn = std::string(cn);
  c.en = std::string(en);
  return label;
}

Button& MakeButton(GameObject& o, ClickReceiver* receiver) {
  auto& b = o.AddComponent<Button>();
  b.receiver = receiver;
  return b;
}

// A mode button: the plate (which takes the clicks) with its caption right of
// the icon.
GameObject& MakeModeButton(Scene& scene, std::string name, GameObject* parent,
                           std::string_view plate, Vector3 at, float width, float height,
                           std::string_view cn, std::string_view en, int fontSize,
                           ClickReceiver* receiver) {
  GameObject& o =
      MakeSprite(scene, std::move(name), parent, HOME_ATLAS, plate, at, width, height, 4);
  MakeButton(o, receiver);
  const float iconRoom = height * 0.8f;
  MakeCaption(scene, "Label", &o, {iconRoom * 0.5f, 4, 0}, cn, en, fontSize, 5,
              width - iconRoom - 20);
  return o;
}

void BuildTitlePage(Scene& scene, GameObject& root, HomePageUI& home) {
  GameObject& page =
      MakeSprite(scene, "TitleBg", &root, HOME_ATLAS, homeart::PANEL, {0, -20, 0}, 700, 1120, 20);
  MakeSprite(scene, "Header", &page, HOME_ATLAS, homeart::HEADER, {0, 540, 0}, 520, 104, 21);
  MakeCaption(scene, "Title", &page, {0, 552, 0}, L::cn_title_text, L::en_title_text, 44, 22, 440);
  MakeCaption(scene, "EpithetHeading", &page, {-120, 455, 0}, L::cn_titlelist_text,
              L::en_titlelist_text, 30, 22, 300, GOLD);
  MakeCaption(scene, "TrophyHeading", &page, {210, 455, 0}, L::cn_cupcount_text,
              L::en_cupcount_text, 30, 22, 160, GOLD);
  for (int i = 0; i < TITLE_ROWS; ++i) {
    const float y = 385.0f - 74.0f * static_cast<float>(i);
    GameObject& row = MakeSprite(scene, "Item" + std::to_string(i), &page, HOME_ATLAS, homeart::ROW,
                                 {0, y, 0}, 620, 64, 21);
    MakeSprite(scene, "Icon", &row, art::ATLAS_UI, art::ICON_STAR, {-270, 0, 0}, 44, 44, 22);
    MakeLabel(scene, "name", &row, {-70, 0, 0}, "-", 30, 23, 320, {1, 1, 1, 1});
    MakeSprite(scene, "Cup", &row, art::ATLAS_UI, art::ICON_TROPHY, {170, 0, 0}, 44, 44, 22);
    MakeLabel(scene, "count", &row, {235, 0, 0}, "0", 32, 23, 100, GOLD);
    home.titleItemObjs.push_back(&row);
  }
  GameObject& close =
      MakeSprite(scene, "ExitBtn", &page, art::ATLAS_UI, art::BTN_CLOSE, {310, 540, 0}, 90, 90, 24);
  MakeButton(close, &home);
  // The player's own standing, from the save, below the ladder.
  home.titleStandingObj =
      &MakeLabel(scene, "MyStanding", &page, {0, -510, 0}, "", 30, 23, 640, GOLD);
  FitPanel(page, {700, 1240});
  page.transform().SetLocalScale(Vector3(0.01f));
  page.SetActive(false);
  home.titleBgObj = &page;
}

GameObject& BuildHighScore(Scene& scene, GameObject& root, HomePageUI& home) {
  GameObject& screen =
      MakeSprite(scene, "HighScore", &root, HOME_ATLAS, homeart::PANEL, {0, -20, 0}, 740, 1120, 30);
  auto& ui = screen.AddComponent<HighScoreUI>();
  MakeSprite(scene, "Header", &screen, HOME_ATLAS, homeart::HEADER, {0, 540, 0}, 560, 104, 31);
  ui.titleText = &MakeTextLabel(scene, "Title", &screen, {0, 552, 0}, L::cn_toulanji_title_text,
                                L::en_toulanji_title_text, 44, 32, 480);
  const float columns[] = {-300, -160, 10, 140, 270};
  const std::string_view headersCn[] = {L::cn_seq_text, L::cn_name_text, L::cn_shoot_text,
                                        L::cn_ratio_text, L::cn_highscore_text};
  const std::string_view headersEn[] = {L::en_seq_text, L::en_name_text, L::en_shoot_text,
                                        L::en_ratio_text, L::en_highscore_text};
  GameObject** headerFields[] = {&ui.seqText, &ui.nameText, &ui.shootText, &ui.ratioText,
                                 &ui.highscoreText};
  for (int c = 0; c < 5; ++c)
    *headerFields[c] =
        &MakeTextLabel(scene, std::string("Header") + std::to_string(c), &screen,
                       {columns[c], 455, 0}, headersCn[c], headersEn[c], 26, 32, 150, GOLD);
  const char* fields[] = {"name", "count", "hitratio", "highscore"};
  for (int i = 0; i < HISTORY_ROWS; ++i) {
    const float y = 385.0f - 78.0f * static_cast<float>(i);
    GameObject& row = MakeSprite(scene, "Item" + std::to_string(i), &screen, HOME_ATLAS,
                                 homeart::ROW, {0, y, 0}, 680, 66, 31);
    MakeLabel(scene, "seq", &row, {columns[0], 0, 0}, std::to_string(i + 1), 32, 32, 80,
              i < 3 ? GOLD : PALE);
    for (int c = 0; c < 4; ++c)
      MakeLabel(scene, fields[c], &row, {columns[c + 1], 0, 0}, "", 30, 32, 140);
    ui.items.push_back(&row);
  }
  GameObject& clear = MakeSprite(scene, "ClearBtn", &screen, art::ATLAS_UI, art::BTN_RED,
                                 {0, -470, 0}, 260, 96, 32);
  MakeButton(clear, &ui);
  ui.clearBtn = &clear;
  MakeSprite(scene, "Icon", &clear, art::ATLAS_UI, art::WHITE, {0, 22, 0}, 220, 14, 33)
      .GetComponent<Sprite>()
      ->alpha = 0.12f;
  MakeTextLabel(scene, "Label", &clear, {0, 2, 0}, L::cn_clearbtn_text, L::en_clearbtn_text, 40, 34,
                220);
  GameObject& close = MakeSprite(scene, "ExitBtn", &screen, art::ATLAS_UI, art::BTN_CLOSE,
                                 {330, 540, 0}, 90, 90, 34);
  MakeButton(close, &ui);
  ui.homepageObj = &home.gameObject();
  FitPanel(screen, {740, 1240});
  screen.transform().SetLocalScale(Vector3(0.01f));
  screen.SetActive(false);
  return screen;
}

GameObject& BuildReviewDialog(Scene& scene, GameObject& root) {
  // Over the whole page while the dialog is up, so it also takes the taps
  // meant for the buttons below.
  GameObject& black = MakeQuad(scene, "Black", &root, {0, 0, 0}, 4000, 4000, {0, 0, 0, 0.6f}, 40);
  AnchorTo(black, anchors::CENTRE).safeArea = false;
  black.SetActive(false);
  GameObject& dialog =
      MakeSprite(scene, "ExitUI", &root, HOME_ATLAS, homeart::PANEL, {0, 40, 0}, 620, 560, 41);
  auto& exit = dialog.AddComponent<ExitUI>();
  exit.black = &black;
  MakeSprite(scene, "Header", &dialog, HOME_ATLAS, homeart::HEADER, {0, 250, 0}, 480, 96, 42);
  MakeCaption(scene, "Title", &dialog, {0, 262, 0}, L::cn_review_title_text,
              L::en_review_title_text, 40, 43, 420);
  for (int i = 0; i < 5; ++i)
    MakeSprite(scene, "Star" + std::to_string(i), &dialog, art::ATLAS_UI, art::ICON_STAR,
               {-160.0f + 80.0f * static_cast<float>(i), 120, 0}, 76, 76, 42);
  MakeCaption(scene, "Message", &dialog, {0, 20, 0}, L::cn_review_message_text,
              L::en_review_message_text, 32, 42, 560, PALE);
  GameObject& accept = MakeSprite(scene, "Sumbit", &dialog, art::ATLAS_UI, art::BTN_GREEN,
                                  {-140, -150, 0}, 240, 96, 43);
  MakeButton(accept, &exit);
  MakeCaption(scene, "Label", &accept, {0, 4, 0}, L::cn_rate_text, L::en_rate_text, 38, 44, 220);
  GameObject& later = MakeSprite(scene, "Cancel", &dialog, art::ATLAS_UI, art::BTN_GREY,
                                 {140, -150, 0}, 240, 96, 43);
  MakeButton(later, &exit);
  MakeCaption(scene, "Label", &later, {0, 4, 0}, L::cn_later_text, L::en_later_text, 38, 44, 220);
  FitPanel(dialog, {620, 640});
  dialog.transform().SetLocalScale(Vector3(0));
  dialog.SetActive(false);
  return dialog;
}

}  // namespace

void BuildHomePage(Scene& scene) {
  Engine& engine = scene.engine();
  RegisterHomeArt(engine);

  // The configuration wakes first, so a first start stores its defaults before
  // anything else reads the save. The cover wakes next: the language it sets is
  // the one every caption of the page is chosen in.
  GameObject& config = AddConfigObject(scene);
  scene.CreateObject("Cover").AddComponent<CoverUI>();
  // The sound button restarts this source; with sound off at start the
  // configuration component sets no clip, so the scene gives it one.
  if (auto* music = config.GetComponent<AudioSource>(); music && !music->clip)
    music->clip = engine.audio().GetClip(sound::BACKGROUND_MUSIC[0]);

  GameObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0, 1.5f, -4});
  auto& cam = camera.AddComponent<Camera>();
  cam.backgroundColor = {0.04f, 0.07f, 0.2f, 1};
  camera.AddComponent<AudioSource>();
  AddSun(scene);

  GameObject& root = scene.CreateObject("UI Root");
  root.AddComponent<UIRoot>();
  root.AddComponent<UIInput>();
  AddButtonClickSound(root);
  // The arena fills every screen; the logo holds to the top and the page's
  // buttons to the centre, all shrinking together where the screen is too
  // low for them (landscape).
  const Vector2 referenceCanvas(CANVAS_SHORT_SIDE, CANVAS_HEIGHT);
  UIAnchor& background =
      AnchorTo(MakeSprite(scene, "Background", &root, HOME_ATLAS, homeart::BACKGROUND, {0, 0, 0},
                          1366.0f * 0.6f, 1366.0f, -10),
               anchors::CENTRE);
  background.safeArea = false;
  background.coverScreen = true;
  background.fitSize = referenceCanvas;
  UIAnchor& logo = AnchorTo(
      MakeSprite(scene, "Logo", &root, art::ATLAS_HOME, art::TITLE_LOGO, {20, 380, 0}, 760, 304, 1),
      anchors::TOP);
  logo.fitToScreen = true;
  logo.fitSize = referenceCanvas;
  // The word under the game's name, in the player's language.
  MakeCaption(scene, "Subtitle", &logo.gameObject(), {0, -118, 0}, L::cn_basketball_text,
              L::en_basketball_text, 44, 2, 500, {0.86f, 0.93f, 1, 1});

  GameObject& page = scene.CreateObject("HomePage", &root);
  FitPanel(page, referenceCanvas);
  auto& home = page.AddComponent<HomePageUI>();
  home.mCamera = &camera;
  home.initObj = &config;

  GameObject& sound = scene.CreateObject("SoundBtn", &page);
  sound.transform().SetLocalPosition(SOUND_WAITING);
  MakeButton(sound, &home);
  AnchorTo(sound, anchors::TOP_RIGHT);
  MakeSprite(scene, "Icon", &sound, art::ATLAS_UI, art::SOUND_ON, {0, 0, 0}, 110, 110, 6);
  home.soundBtn = &sound;

  home.toulanjiBtn =
      &MakeModeButton(scene, "ToulanjiBtn", &page, homeart::PLATE_ARCADE, {OFF_LEFT, -90, 0}, 440,
                      116, L::cn_toulanjiBtn_text, L::en_toulanjiBtn_text, 46, &home);
  home.threePointBtn = &MakeModeButton(scene, "ThreePointBtn", &page, homeart::PLATE_THREE_POINT,
                                       {OFF_LEFT, -220, 0}, 440, 116, L::cn_threepointBtn_text,
                                       L::en_threepointBtn_text, 40, &home);
  home.playToPlay =
      &MakeModeButton(scene, "PlayToPlayBtn", &page, homeart::PLATE_PLAYER, PLAY_TO_PLAY_AT, 250,
                      90, L::cn_playertoplayer_text, L::en_playertoplayer_text, 24, &home);
  home.playToComputer = &MakeModeButton(scene, "PlayToComputerBtn", &page, homeart::PLATE_COMPUTER,
                                        PLAY_TO_COMPUTER_AT, 250, 90, L::cn_playertocomputer_text,
                                        L::en_playertocomputer_text, 24, &home);
  home.playToPlay->transform().SetLocalScale(Vector3(0));
  home.playToComputer->transform().SetLocalScale(Vector3(0));
  home.highScoreBtn =
      &MakeModeButton(scene, "HighScoreBtn", &page, homeart::PLATE_RANKINGS, {OFF_LEFT, -350, 0},
                      440, 116, L::cn_highscoreBtn_text, L::en_highscoreBtn_text, 44, &home);
  GameObject& titles = MakeSprite(scene, "TitleBtn", &page, HOME_ATLAS, homeart::ROUND_TITLES,
                                  TITLE_BUTTON_AT, 110, 110, 6);
  MakeButton(titles, &home);
  MakeSettingsButton(scene, page, SETTINGS_BUTTON_AT, 110, home, 6);
  // What the save holds of the contest's rewards: trophies won and the
  // epithet they earn.
  GameObject& standing = MakeSprite(scene, "Standing", &page, art::ATLAS_HUD, art::HUD_PANEL,
                                    {-150, 580, 0}, 250, 104, 5);
  // Beside the medal button, under the top-left corner, whatever the shape.
  AnchorTo(standing, anchors::TOP_LEFT);
  MakeSprite(scene, "Cup", &standing, art::ATLAS_UI, art::ICON_TROPHY, {-88, 20, 0}, 46, 46, 6);
  home.cupCountObj = &MakeLabel(scene, "CupCount", &standing, {10, 20, 0}, "0", 34, 6, 140, GOLD);
  home.titleNameObj = &MakeLabel(scene, "TitleName", &standing, {0, -26, 0}, "", 26, 6, 236);
  AnchorTo(titles, anchors::TOP_LEFT);

  UIAnchor& version = AnchorTo(
      MakeLabel(scene, "Version", &root, {0, -640, 0}, "Swish 1.0", 22, 2, 300, {1, 1, 1, 0.45f}),
      anchors::BOTTOM);
  version.fitToScreen = true;
  version.fitSize = referenceCanvas;

  BuildTitlePage(scene, root, home);
  home.highScoreLocal = &BuildHighScore(scene, root, home);
  BuildStatsPage(scene, root, page, home);
  home.exitObj = &BuildReviewDialog(scene, root);
  home.settingsObj = &SettingsPanel(scene, root);
  BuildDailyPanel(scene, page, root);
  auto& row = page.AddComponent<HomeIconRow>();
  for (const char* name : {"DailyBtn", "StatsBtn", "SettingsBtn"})
    if (GameObject* b = scene.FindIncludingInactive(name)) row.buttons.push_back(b);
  for (const char* name : {"SettingsPanel", "DailyPanel"})
    if (GameObject* p = scene.FindIncludingInactive(name)) row.panels.push_back(p);
}

}  // namespace swish
