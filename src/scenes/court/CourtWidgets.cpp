/*
 * Builds the contest's whole canvas in one pass and returns a CourtWidgets of raw pointers to the
 * objects the game later shows, moves or rewrites; the scene creates those objects, and the struct
 * only points at them. The HUD page comes first because the rack counter hangs under it, then the
 * banners, the pause panels and the results screen, which start inactive. Depths keep the layers
 * apart: HUD up to 3, points pops 4, banners 5 and 6, pause panels 10 to 13, results 20 to 24.
 * Buttons get no receiver here and need BindButtons afterwards.
 */
#include "scenes/court/CourtWidgets.h"

#include <string>
#include <string_view>

#include "assets/art/ArtNames.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "game/core/LanguageConfig.h"
#include "game/screens/HandedCorner.h"
#include "scenes/common/DailyResultStrip.h"
#include "scenes/common/SceneCommon.h"
#include "scenes/common/WidgetKit.h"

namespace swish {

namespace {

using L = LanguageConfig;

// Banners wait above the screen, large, until popped.
const Vector3 BANNER_HIDDEN_POSITION(0, 90, 0);
constexpr float BANNER_HIDDEN_SCALE = 3;
// Panels open from small.
constexpr float PANEL_CLOSED_SCALE = 0.1f;
constexpr float GAME_OVER_CLOSED_SCALE = 0.01f;

// Every banner's word is its "Label"; the round banners' words are set by the
// contest as it opens a turn.
GameObject& MakeBanner(Scene& scene, std::string name, GameObject* parent, std::string_view sprite,
                       std::string_view cn, std::string_view en) {
  GameObject& banner = MakeSprite(scene, std::move(name), parent, art::ATLAS_BANNERS, sprite,
                                  {0, 0, 0}, 520, 180, 5);
  // As a child of the banner, the word moves and scales with it, so an animation only has to drive
  // the banner.
  MakeTextLabel(scene, "Label", &banner, {0, 6, 0}, cn, en, 64, 6, 400);
  banner.transform().SetLocalPosition(BANNER_HIDDEN_POSITION);
  // At scale 3 the 520-unit ribbon is 1560 units wide. Code that pops a banner has to activate it
  // and also bring its position and scale back to normal.
  banner.transform().SetLocalScale(Vector3(BANNER_HIDDEN_SCALE));
  AnchorTo(banner, anchors::CENTRE);
  banner.SetActive(false);
  return banner;
}

// A pause panel: the buttons' third child (index 2) holds their text label.
GameObject& MakePausePanel(Scene& scene, std::string name, GameObject* parent, bool withAdRoom) {
  // The taller panel makes room for an extra area under the buttons; both forms have the same
  // three buttons with the same names, so one receiver can serve either.
  GameObject& panel = MakeSprite(scene, std::move(name), parent, art::ATLAS_UI, art::PANEL,
                                 {0, 0, 0}, 560, withAdRoom ? 900 : 620, 10);
  const char* names[] = {"Resume", "Replay", "Exit"};
  const std::string_view cn[] = {L::cn_resumeBtn_text, L::cn_replayBtn_text, L::cn_exitBtn_text};
  const std::string_view en[] = {L::en_resumeBtn_text, L::en_replayBtn_text, L::en_exitBtn_text};
  for (int i = 0; i < 3; ++i) {
    // Rows are 150 apart. With the ad room they sit at 300, 150 and 0, without it at 160, 10 and
    // -140.
    const float y = (withAdRoom ? 300.0f : 160.0f) - 150.0f * static_cast<float>(i);
    GameObject& button = MakeButton(scene, names[i], &panel, art::ATLAS_UI, art::BTN_ORANGE,
                                    {0, y, 0}, 360, 110, 11);
    // Children are created in the order Shine, Icon, Label, which is what gives the label index 2.
    // A new child belongs after the label, or code that reads it by index finds the wrong object.
    MakeSprite(scene, "Shine", &button, art::ATLAS_UI, art::WHITE, {0, 30, 0}, 340, 20, 12)
        .GetComponent<Sprite>()
        ->alpha = 0.15f;
    MakeSprite(scene, "Icon", &button, art::ATLAS_UI, art::ICON_STAR, {-140, 0, 0}, 60, 60, 12);
    MakeTextLabel(scene, "Label", &button, {20, 0, 0}, cn[i], en[i], 44, 13);
  }
  // The area is centred at -230 and 300 high, so its top edge is at -80. The lowest button, at 0
  // and 110 high, ends at -55, which leaves 25 units between them.
  if (withAdRoom)
    MakeSprite(scene, "NativeAdRoom", &panel, art::ATLAS_UI, art::WHITE, {0, -230, 0}, 500, 300, 11)
        .GetComponent<Sprite>()
        ->alpha = 0.2f;
  // The size repeats the one given to MakeSprite above; change the two together.
  FitPanel(panel, {560, withAdRoom ? 900.0f : 620.0f});
  panel.transform().SetLocalScale(Vector3(PANEL_CLOSED_SCALE));
  panel.SetActive(false);
  return panel;
}

void BuildGameOver(Scene& scene, GameObject& root, CourtWidgets& w) {
  GameObject& screen = MakeSprite(scene, "ThreePoingGameOverUI", &root, art::ATLAS_UI, art::PANEL,
                                  {0, 0, 0}, 700, 1100, 20);
  w.gameOverObj = &screen;
  MakeTextLabel(scene, "Title", &screen, {0, 470, 0}, L::cn_results_text, L::en_results_text, 56,
                21, 600);
  const std::string_view headersCn[] = {L::cn_name_text,  L::cn_normal_text,     L::cn_color_text,
                                        L::cn_ratio_text, L::cn_scoretable_text, L::cn_best_text};
  const std::string_view headersEn[] = {L::en_name_text,  L::en_normal_text,     L::en_color_text,
                                        L::en_ratio_text, L::en_scoretable_text, L::en_best_text};
  // Shared by the headers and the cells, so a column moves as a whole. From the second on, columns
  // are 90 apart, exactly the width of their cells, so a wider cell would run into its neighbour.
  const float columns[] = {-230, -90, 0, 90, 180, 270};
  for (int c = 0; c < 6; ++c)
    MakeTextLabel(scene, std::string("Header") + std::to_string(c), &screen, {columns[c], 390, 0},
                  headersCn[c], headersEn[c], 26, 21, 120);
  // Cell names in the order of the headers above: index c picks the header, the column and the
  // cell, so the three lists must be reordered together. Code filling a row can find its cells by
  // these names.
  const char* fields[] = {"name", "normalCount", "colorCount", "ratio", "score", "highScore"};
  for (int i = 0; i < 6; ++i) {
    // Rows go down from 310 in steps of 95, the sixth at -165. Each background is 84 high, which
    // leaves 11 units between rows.
    const float y = 310.0f - 95.0f * static_cast<float>(i);
    GameObject& row = scene.CreateObject("Item" + std::to_string(i), &screen);
    row.transform().SetLocalPosition({0, y, 0});
    MakeSprite(scene, "ItemBg", &row, art::ATLAS_UI, art::RANK_ROW, {0, 0, 0}, 660, 84, 21);
    GameObject& icon =
        MakeSprite(scene, "Icon", &row, art::ATLAS_UI, art::ICON_DRAW, {-320, 0, 0}, 60, 60, 23);
    MakeTextLabel(scene, "Label", &icon, {0, 0, 0}, L::cn_draw_text, L::en_draw_text, 18, 24, 56,
                  {0.9f, 0.22f, 0.21f, 1});
    // Hidden separately from its row, so turning a row on does not mark it as a draw.
    icon.SetActive(false);
    // The first column holds the name and gets 160 units instead of 90. Cells start empty.
    for (int c = 0; c < 6; ++c)
      MakeLabel(scene, fields[c], &row, {columns[c], 0, 0}, "", 28, 22, c == 0 ? 160 : 90);
    // Each row starts off, so filling the table means both writing the cells and activating the
    // row; rows left alone stay out of sight.
    row.SetActive(false);
    w.gameOverItemObjs[static_cast<size_t>(i)] = &row;
  }
  w.tipObj = &MakeTextLabel(scene, "Tip", &screen, {0, -290, 0}, L::cn_advance_tip_text,
                            L::en_advance_tip_text, 26, 21, 640);
  w.drawGameObj = &MakeSprite(scene, "DrawGame", &screen, art::ATLAS_UI, art::ICON_DRAW,
                              {0, -200, 0}, 200, 90, 22);
  MakeTextLabel(scene, "Label", w.drawGameObj, {0, 0, 0}, L::cn_draw_text, L::en_draw_text, 48, 23,
                180, {0.9f, 0.22f, 0.21f, 1});
  w.drawGameObj->SetActive(false);
  // Takes the same spot as DrawGame, so only one of the two should be shown at a time. Its text is
  // empty until the game writes it.
  w.congratulationObj = &MakeLabel(scene, "Congratulation", &screen, {0, -200, 0}, "", 40, 22, 600);
  w.congratulationObj->SetActive(false);
  // The three buttons are 200 wide and 200 apart, so they stand edge to edge. They start active
  // and appear with the screen unless they are switched off one by one.
  w.nextBtn = &MakeButton(scene, "NextBtn", &screen, art::ATLAS_UI, art::BTN_GREEN, {-200, -420, 0},
                          200, 100, 22);
  MakeTextLabel(scene, "Label", w.nextBtn, {0, 0, 0}, L::cn_round_text, L::en_round_text, 32, 23,
                180);
  w.replayBtn = &MakeButton(scene, "ReplayBtn", &screen, art::ATLAS_UI, art::BTN_BLUE, {0, -420, 0},
                            200, 100, 22);
  MakeTextLabel(scene, "Label", w.replayBtn, {0, 0, 0}, L::cn_replayBtn_text, L::en_replayBtn_text,
                36, 23, 180);
  w.exitBtn = &MakeButton(scene, "ExitBtn", &screen, art::ATLAS_UI, art::BTN_RED, {200, -420, 0},
                          200, 100, 22);
  MakeTextLabel(scene, "Label", w.exitBtn, {0, 0, 0}, L::cn_exitBtn_text, L::en_exitBtn_text, 40,
                23, 180);
  FitPanel(screen, {700, 1100});
  screen.transform().SetLocalScale(Vector3(GAME_OVER_CLOSED_SCALE));
  screen.SetActive(false);
}

// The points pops sit straight under the canvas root, so their positions are
// canvas units (the hoop's place on the screen); the rack counter sits at the
// bottom centre of the HUD.
void BuildBasketFeedback(Scene& scene, GameObject& root, CourtWidgets& w) {
  // An empty object: the pops are its siblings under the root, not its children, so hiding or
  // moving it does not affect them.
  w.basketPopper = &scene.CreateObject("BasketPops", &root);
  for (size_t i = 0; i < w.basketPops.size(); ++i) {
    // Names count from 1 while the array counts from 0, so basketPops[0] is "BasketPop1". Each pop
    // starts with the +1 picture.
    GameObject& pop = MakeSprite(scene, "BasketPop" + std::to_string(i + 1), &root, art::ATLAS_HUD,
                                 art::SCORE_PLUS_1, {0, 0, 0}, 180, 116, 4);
    pop.SetActive(false);
    w.basketPops[i] = &pop;
  }
  // Needs w.page, so the page must be created before this function is called.
  GameObject& counter = scene.CreateObject("RackCounter", w.page);
  counter.transform().SetLocalPosition({0, -600, 0});
  MakeSprite(scene, "RackPanel", &counter, art::ATLAS_HUD, art::HUD_PANEL, {0, 0, 0}, 390, 86);
  for (size_t i = 0; i < w.rackIcons.size(); ++i) {
    // The last slot is the colour ball, whatever the length of the array.
    const bool colour = i + 1 == w.rackIcons.size();
    // Icons step 70 units to the right from -140, so a row of five ends at 140 and is centred on
    // the panel.
    w.rackIcons[i] = &MakeSprite(scene, "RackBall" + std::to_string(i + 1), &counter,
                                 art::ATLAS_HUD, colour ? art::HUD_BALL_COLOR : art::HUD_BALL,
                                 {-140.0f + 70.0f * static_cast<float>(i), 0, 0}, 60, 60, 1);
  }
  w.rackCounter = &counter;
}

}  // namespace

CourtWidgets BuildCourtWidgets(Scene& scene) {
  CourtWidgets w;
  GameObject& root = scene.CreateObject("UI Root");
  root.AddComponent<UIRoot>();
  root.AddComponent<UIInput>();
  AddButtonClickSound(root);
  w.root = &root;

  GameObject& page = scene.CreateObject("ThreePointPage", &root);
  w.page = &page;
  // The name's panel and its label are siblings, so each needs its own anchor at the same
  // position; anchoring one alone would let them part on another screen shape.
  AnchorTo(MakeSprite(scene, "NamePanel", &page, art::ATLAS_HUD, art::HUD_PANEL, {-150, 600, 0},
                      280, 90),
           anchors::TOP);
  w.nameValue = &MakeLabel(scene, "nameValue", &page, {-150, 600, 0},
                           std::string(L::ShownName("Player")), 40);
  AnchorTo(*w.nameValue, anchors::TOP);
  // Here one anchored parent carries the panel, icon and number, whose positions are relative to
  // it. The clock below is grouped the same way.
  GameObject& score = scene.CreateObject("Score", &page);
  score.transform().SetLocalPosition({150, 600, 0});
  AnchorTo(score, anchors::TOP);
  MakeSprite(scene, "ScorePanel", &score, art::ATLAS_HUD, art::HUD_PANEL, {0, 0, 0}, 200, 90);
  MakeSprite(scene, "BallIcon", &score, art::ATLAS_HUD, art::HUD_BALL, {-60, 0, 0}, 50, 50, 1);
  w.scoreValue = &MakeLabel(scene, "scoreValue", &score, {20, 0, 0}, "0", 48, 2, 140);
  w.scoreObj = &score;
  // The clock in screen space, under the name and the score.
  GameObject& clock = scene.CreateObject("HudClock", &page);
  clock.transform().SetLocalPosition({0, 488, 0});
  AnchorTo(clock, anchors::TOP);
  MakeSprite(scene, "ClockPanel", &clock, art::ATLAS_HUD, art::HUD_PANEL, {0, 0, 0}, 250, 100);
  MakeSprite(scene, "ClockIcon", &clock, art::ATLAS_HUD, art::HUD_CLOCK, {-85, 0, 0}, 56, 56, 1);
  // A plain label without a Caption, so it does not follow the language by itself; the code that
  // uses clockCaption has to write the right word.
  w.clockCaption = &MakeLabel(scene, "TimeCaption", &clock, {25, 30, 0}, "Time", 24, 2, 150);
  w.clockCount = &MakeLabel(scene, "TimeCount", &clock, {25, -10, 0}, "60", 56, 2, 150);
  w.pauseButton =
      &MakeButton(scene, "Pause", &page, art::ATLAS_HUD, art::BTN_PAUSE, {330, 600, 0}, 90, 90);
  AnchorTo(*w.pauseButton, anchors::TOP_RIGHT);
  w.pauseButton->AddComponent<HandedCorner>();
  w.skipObj =
      &MakeButton(scene, "Skip", &page, art::ATLAS_HUD, art::BTN_SKIP, {300, 480, 0}, 160, 70);
  MakeTextLabel(scene, "Label", w.skipObj, {-14, 2, 0}, L::cn_skip_text, L::en_skip_text, 30, 3,
                100);
  AnchorTo(*w.skipObj, anchors::TOP_RIGHT);
  w.skipObj->AddComponent<HandedCorner>();
  // Hidden at the start, unlike the pause button, so it has to be activated when skipping is
  // allowed.
  w.skipObj->SetActive(false);
  BuildBasketFeedback(scene, root, w);

  w.roundOneObj =
      &MakeBanner(scene, "RoundOne", &root, art::BANNER_RIBBON, L::cn_ready_text, L::en_ready_text);
  w.roundTwoObj =
      &MakeBanner(scene, "RoundTwo", &root, art::BANNER_RIBBON, L::cn_ready_text, L::en_ready_text);
  w.goObj = &MakeBanner(scene, "Go", &root, art::BANNER_GO, L::cn_go_text, L::en_go_text);
  w.finishObj =
      &MakeBanner(scene, "Finish", &root, art::BANNER_FINISH, L::cn_finish_text, L::en_finish_text);
  w.timeUpObj = &MakeBanner(scene, "TimeUp", &root, art::BANNER_TIME_UP, L::cn_timeup_text,
                            L::en_timeup_text);
  w.nextOneObj = &MakeBanner(scene, "NextOne", &root, art::BANNER_NEXT_ONE, L::cn_nextone_text,
                             L::en_nextone_text);

  // Both variants are built up front and kept hidden, so pausing only has to choose which one to
  // open.
  w.pauseObj = &MakePausePanel(scene, "PausePanel", &root, false);
  w.pauseNativeAD = &MakePausePanel(scene, "PauseNativeAD", &root, true);
  BuildGameOver(scene, root, w);
  BuildDailyResultStrip(scene, root);
  return w;
}

}  // namespace swish
