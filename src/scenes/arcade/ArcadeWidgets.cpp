/*
 * Builds the arcade machine's screen layer under one root object and returns pointers to the
 * pieces that the scene connects to its game components. BuildArcadeWidgets makes the root first,
 * because the helpers hang their objects on it. The HUD and goal pop-up helpers write into the
 * shared ArcadeWidgets struct, while the banner and panel helpers hand back the object they made.
 * Pop-ups, banners and panels are switched off once they are complete. The scene later finds some
 * children by name, such as "Item1" and "Replay", so renaming an object can break that link.
 */
#include "scenes/arcade/ArcadeWidgets.h"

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

// Banners wait above the centre, large, until popped.
const Vector3 BANNER_HIDDEN_POSITION(0, 90, 0);
constexpr float BANNER_HIDDEN_SCALE = 3;
// Pause panels open from small; the continue panel grows from nothing.
constexpr float PAUSE_CLOSED_SCALE = 0.1f;
// The result panels are shown at scale 683 and hang outside the canvas scale.
constexpr float RESULT_SHOWN_SCALE = 683;

const Color GOLD{1, 0.84f, 0.2f, 1};
// Red belongs to the up arrow and blue to the down arrow of a result row.
const Color ARROW_RED{0.95f, 0.15f, 0.12f, 1};
const Color ARROW_BLUE{0.2f, 0.5f, 1, 1};

// The label is a child of the ribbon, so it moves, scales and hides with it. The banner is left
// inactive in its waiting pose, and whatever shows it has to switch it on and bring it to its
// shown place and size.
GameObject& MakeBanner(Scene& scene, std::string name, GameObject& root, std::string_view sprite,
                       std::string_view cn, std::string_view en) {
  GameObject& banner =
      MakeSprite(scene, std::move(name), &root, art::ATLAS_BANNERS, sprite, {0, 0, 0}, 520, 180, 5);
  MakeTextLabel(scene, "Label", &banner, {0, 6, 0}, cn, en, 64, 6, 400);
  banner.transform().SetLocalPosition(BANNER_HIDDEN_POSITION);
  banner.transform().SetLocalScale(Vector3(BANNER_HIDDEN_SCALE));
  AnchorTo(banner, anchors::CENTRE);
  banner.SetActive(false);
  return banner;
}

void BuildHud(Scene& scene, GameObject& root, ArcadeWidgets& w) {
  GameObject& page = scene.CreateObject("ToulanjiPage", &root);
  w.page = &page;
  MakeSprite(scene, "ScorePanel", &page, art::ATLAS_HUD, art::HUD_PANEL, {-170, 590, 0}, 280, 110);
  MakeSprite(scene, "BallIcon", &page, art::ATLAS_HUD, art::HUD_BALL, {-260, 590, 0}, 64, 64, 1);
  w.basketballCount = &MakeLabel(scene, "BasketballCount", &page, {-150, 590, 0}, "0", 60, 2, 200);
  MakeSprite(scene, "TimePanel", &page, art::ATLAS_HUD, art::HUD_PANEL, {130, 590, 0}, 240, 110);
  MakeSprite(scene, "ClockIcon", &page, art::ATLAS_HUD, art::HUD_CLOCK, {50, 590, 0}, 64, 64, 1);
  w.timeCount = &MakeLabel(scene, "TimeCount", &page, {150, 590, 0}, "60", 60, 2, 160);
  MakeSprite(scene, "LevelPanel", &page, art::ATLAS_HUD, art::HUD_PANEL, {-170, 480, 0}, 280, 70);
  // MakeLabel takes one finished text, unlike MakeTextLabel, which gets both languages. The level
  // word is therefore picked here, while building, and joined with the starting level.
  w.level =
      &MakeLabel(scene, "Level", &page, {-170, 480, 0},
                 std::string(L::Pick(L::cn_level_text, L::en_level_text)) + "-1", 36, 2, 260, GOLD);
  MakeSprite(scene, "TargetPanel", &page, art::ATLAS_HUD, art::HUD_PANEL, {130, 480, 0}, 240, 70);
  MakeTextLabel(scene, "TargetTitle", &page, {85, 480, 0}, L::cn_goal_text, L::en_goal_text, 30, 2,
                120);
  w.nextScore = &MakeLabel(scene, "NextScore", &page, {175, 480, 0}, "40", 40, 2, 120, GOLD);
  w.pauseButton = &MakeSprite(scene, "ToulanjiPause", &page, art::ATLAS_HUD, art::BTN_PAUSE,
                              {335, 590, 0}, 100, 100, 3);
  w.pauseButton->AddComponent<Button>();
  // The whole HUD holds to the top edge; the pause button to its corner.
  for (const auto& child : page.transform().children()) AnchorTo(child->gameObject(), anchors::TOP);
  // The loop has just anchored the pause button to the top along with the page's other children,
  // so this call has to come after it.
  AnchorTo(*w.pauseButton, anchors::TOP_RIGHT);
  w.pauseButton->AddComponent<HandedCorner>();
}

// Makes three kinds of pop-up: the added points, the combo word with its digits, and four praise
// words. They hang on the root, not on the HUD page, so hiding the page does not hide them.
void BuildGoalPops(Scene& scene, GameObject& root, ArcadeWidgets& w) {
  GameObject& addScore =
      MakeLabel(scene, "addScore", &root, {132, 340, 0}, "+2", 64, 4, 300, {0, 0.917f, 1, 1});
  AnchorTo(addScore, anchors::CENTRE);
  addScore.SetActive(false);
  w.addScore = &addScore;

  GameObject& combo = scene.CreateObject("combo", &root);
  combo.transform().SetLocalPosition({0, 200, 0});
  combo.transform().SetLocalScale(Vector3(0.01f));
  GameObject& word = MakeSprite(scene, "comboWord", &combo, art::ATLAS_HUD, art::COMBO_WORD,
                                {0, 80, 0}, 220, 70, 4);
  MakeTextLabel(scene, "Label", &word, {0, 2, 0}, L::cn_combo_text, L::en_combo_text, 40, 5, 200);
  // Places the digits at x = -70, 0 and 70. Array index 0 is the object "num1", and all three
  // start with the first digit picture.
  for (int i = 0; i < 3; ++i)
    w.num[i] = &MakeSprite(scene, "num" + std::to_string(i + 1), &combo, art::ATLAS_HUD,
                           art::COMBO_DIGITS[0], {-70.0f + 70.0f * static_cast<float>(i), 0, 0}, 64,
                           90, 4);
  AnchorTo(combo, anchors::CENTRE);
  combo.SetActive(false);
  w.combo = &combo;

  // The four praise words share this one recipe and the same spot at y = 400, so two shown
  // together would cover each other.
  auto praise = [&](std::string name, std::string_view sprite, std::string_view cn,
                    std::string_view en) {
    GameObject& o =
        MakeSprite(scene, std::move(name), &root, art::ATLAS_HUD, sprite, {0, 400, 0}, 360, 140, 4);
    MakeTextLabel(scene, "Label", &o, {0, 2, 0}, cn, en, 52, 5, 280);
    o.transform().SetLocalScale(Vector3(0.01f));
    AnchorTo(o, anchors::CENTRE);
    o.SetActive(false);
    return &o;
  };
  w.cool = praise("cool", art::PRAISE_COOL, L::cn_cool_text, L::en_cool_text);
  w.good = praise("good", art::PRAISE_GOOD, L::cn_good_text, L::en_good_text);
  w.great = praise("great", art::PRAISE_GREAT, L::cn_great_text, L::en_great_text);
  w.perfect = praise("perfect", art::PRAISE_PERFECT, L::cn_perfect_text, L::en_perfect_text);
}

// A pause panel: the buttons' third child (index 2) holds their text label.
GameObject& MakePausePanel(Scene& scene, std::string name, GameObject& root, bool withAdRoom) {
  GameObject& panel = MakeSprite(scene, std::move(name), &root, art::ATLAS_UI, art::PANEL,
                                 {0, 0, 0}, 560, withAdRoom ? 900 : 620, 10);
  const char* names[] = {"Resume", "Replay", "Exit"};
  const std::string_view cn[] = {L::cn_resumeBtn_text, L::cn_replayBtn_text, L::cn_exitBtn_text};
  const std::string_view en[] = {L::en_resumeBtn_text, L::en_replayBtn_text, L::en_exitBtn_text};
  const std::string_view sprites[] = {art::BTN_GREEN, art::BTN_ORANGE, art::BTN_RED};
  for (int i = 0; i < 3; ++i) {
    // Rows are 150 apart. With the ad room they sit at 300, 150 and 0; without it at 160, 10 and
    // -140. In the tall panel the last button ends at -55 and the ad room starts at -80, so they
    // do not touch.
    const float y = (withAdRoom ? 300.0f : 160.0f) - 150.0f * static_cast<float>(i);
    GameObject& button =
        MakeButton(scene, names[i], &panel, art::ATLAS_UI, sprites[i], {0, y, 0}, 360, 110, 11);
    // Creation order matters here: Shine, Icon, then Label gives the label index 2. A new piece
    // belongs after the label, or the index shifts.
    MakeSprite(scene, "Shine", &button, art::ATLAS_UI, art::WHITE, {0, 30, 0}, 340, 20, 12)
        .GetComponent<Sprite>()
        ->alpha = 0.15f;
    MakeSprite(scene, "Icon", &button, art::ATLAS_UI, art::ICON_STAR, {-140, 0, 0}, 60, 60, 12);
    MakeTextLabel(scene, "Label", &button, {20, 0, 0}, cn[i], en[i], 44, 13);
  }
  if (withAdRoom)
    MakeSprite(scene, "NativeAdRoom", &panel, art::ATLAS_UI, art::WHITE, {0, -230, 0}, 500, 300, 11)
        .GetComponent<Sprite>()
        ->alpha = 0.2f;
  // Repeats the size given to the panel's sprite above, so the two must change together.
  FitPanel(panel, {560, withAdRoom ? 900.0f : 620.0f});
  panel.transform().SetLocalScale(Vector3(PAUSE_CLOSED_SCALE));
  panel.SetActive(false);
  return panel;
}

// The order values here run from 30 to 32, between the pause panels' 10 to 13 and the result
// panels' 40 to 44.
GameObject& MakeContinuePanel(Scene& scene, GameObject& root) {
  GameObject& panel =
      MakeSprite(scene, "ContinueUI", &root, art::ATLAS_UI, art::PANEL, {0, 0, 0}, 600, 560, 30);
  GameObject& banner = MakeSprite(scene, "ContinueBanner", &panel, art::ATLAS_BANNERS,
                                  art::BANNER_CONTINUE, {0, 170, 0}, 520, 180, 31);
  MakeTextLabel(scene, "Label", &banner, {0, 6, 0}, L::cn_continue_text, L::en_continue_text, 56,
                32, 400);
  MakeTextLabel(scene, "Tip", &panel, {0, 30, 0}, L::cn_video_tip_text, L::en_video_tip_text, 36,
                31, 540);
  GameObject& ok =
      MakeButton(scene, "OK", &panel, art::ATLAS_UI, art::BTN_GREEN, {-140, -150, 0}, 220, 100, 31);
  MakeTextLabel(scene, "Label", &ok, {0, 0, 0}, L::cn_ok_text, L::en_ok_text, 44, 32, 200);
  GameObject& exit =
      MakeButton(scene, "Exit", &panel, art::ATLAS_UI, art::BTN_RED, {140, -150, 0}, 220, 100, 31);
  MakeTextLabel(scene, "Label", &exit, {0, 0, 0}, L::cn_exitBtn_text, L::en_exitBtn_text, 44, 32,
                200);
  FitPanel(panel, {600, 560});
  panel.transform().SetLocalScale(Vector3(0));
  panel.SetActive(false);
  return panel;
}

// A result panel, laid out in canvas units under its own root so that it can
// be shown at scale 683.
GameObject& MakeResultPanel(Scene& scene, std::string name, GameObject& root, bool withAdRoom) {
  // A reference line for the layout, not the panel's edge, which lies at 630 or 500. Title, rows
  // and buttons are all measured down from it, so both variants keep the same spacing.
  const float top = withAdRoom ? 560.0f : 440.0f;
  GameObject& panel = MakeSprite(scene, std::move(name), &root, art::ATLAS_UI, art::PANEL,
                                 {0, 0, 0}, 700, withAdRoom ? 1260 : 1000, 40);
  // The two factors cancel at the shown scale: 683 times 1/683 is 1, so the numbers below can be
  // read as plain canvas units.
  panel.AddComponent<UIRoot>().scaleToCanvas = 1.0f / RESULT_SHOWN_SCALE;
  MakeTextLabel(scene, "Title", &panel, {0, top - 60, 0}, L::cn_gameover_text, L::en_gameover_text,
                64, 41, 600, GOLD);
  const std::string_view titlesCn[] = {L::cn_shootcount_text, L::cn_ratio_text,
                                       L::cn_scoretable_text, L::cn_highscore_text};
  const std::string_view titlesEn[] = {L::en_shootcount_text, L::en_ratio_text,
                                       L::en_scoretable_text, L::en_highscore_text};
  for (int i = 0; i < 4; ++i) {
    // Each row has its own "Title", and so does the panel, so a lookup has to go through "Item1"
    // to "Item4" first. In the shorter panel the rows sit at y = 240, 115, -10 and -135; being 105
    // high, they leave gaps of 20.
    GameObject& item = scene.CreateObject("Item" + std::to_string(i + 1), &panel);
    item.transform().SetLocalPosition({0, top - 200 - 125.0f * static_cast<float>(i), 0});
    MakeSprite(scene, "ItemBg", &item, art::ATLAS_UI, art::RANK_ROW, {0, 0, 0}, 620, 105, 41);
    MakeTextLabel(scene, "Title", &item, {-150, 0, 0}, titlesCn[i], titlesEn[i], 36, 42, 280);
    MakeLabel(scene, "Value", &item, {110, 0, 0}, "0", 48, 42, 200, GOLD);
    // Both arrows occupy the same place and start hidden, so only one of them should be switched
    // on at a time.
    MakeLabel(scene, "RedJiantou", &item, {245, 0, 0}, "\u25B2", 48, 42, 60, ARROW_RED)
        .SetActive(false);
    MakeLabel(scene, "BlueJiantou", &item, {245, 0, 0}, "\u25BC", 48, 42, 60, ARROW_BLUE)
        .SetActive(false);
  }
  const char* buttons[] = {"Replay", "Sumbit", "Exit"};
  const std::string_view cn[] = {L::cn_replay_text, L::cn_submit_text, L::cn_exitBtn_text};
  const std::string_view en[] = {L::en_replay_text, L::en_submit_text, L::en_exitBtn_text};
  const std::string_view sprites[] = {art::BTN_GREEN, art::BTN_BLUE, art::BTN_RED};
  // Gives -350 in the shorter panel and -230 in the taller one. The message line above and the ad
  // room below are placed from this value, so they move with the buttons.
  const float buttonY = top - 790;
  for (int i = 0; i < 3; ++i) {
    GameObject& button =
        MakeButton(scene, buttons[i], &panel, art::ATLAS_UI, sprites[i],
                   {-215.0f + 215.0f * static_cast<float>(i), buttonY, 0}, 200, 100, 42);
    MakeSprite(scene, "Shine", &button, art::ATLAS_UI, art::WHITE, {0, 28, 0}, 180, 16, 43)
        .GetComponent<Sprite>()
        ->alpha = 0.15f;
    MakeTextLabel(scene, "Label", &button, {0, 0, 0}, cn[i], en[i], 34, 44, 190);
  }
  // What "Submit" says once the score is in the local rankings.
  MakeLabel(scene, "SubmitMessage", &panel, {0, buttonY + 95, 0}, "", 30, 44, 640, GOLD)
      .SetActive(false);
  if (withAdRoom)
    MakeSprite(scene, "NativeAdRoom", &panel, art::ATLAS_UI, art::WHITE, {0, buttonY - 180, 0}, 600,
               220, 41)
        .GetComponent<Sprite>()
        ->alpha = 0.2f;
  FitPanel(panel, {700, withAdRoom ? 1260.0f : 1000.0f});
  // Scale 1 is only the resting value. With the root's factor the panel would measure 1/683 of its
  // layout, so it has to be raised to 683 when shown.
  panel.transform().SetLocalScale(Vector3(1));
  panel.SetActive(false);
  return panel;
}

}  // namespace

ArcadeWidgets BuildArcadeWidgets(Scene& scene) {
  ArcadeWidgets w;
  GameObject& root = scene.CreateObject("UI Root");
  root.AddComponent<UIRoot>();
  root.AddComponent<UIInput>();
  AddButtonClickSound(root);
  w.root = &root;
  BuildHud(scene, root, w);
  BuildGoalPops(scene, root, w);
  w.readyObj =
      &MakeBanner(scene, "Ready", root, art::BANNER_READY, L::cn_ready_text, L::en_ready_text);
  w.goObj = &MakeBanner(scene, "Go", root, art::BANNER_GO, L::cn_go_text, L::en_go_text);
  w.timeUpObj =
      &MakeBanner(scene, "TimeUp", root, art::BANNER_TIME_UP, L::cn_timeup_text, L::en_timeup_text);
  w.levelUpObj = &MakeBanner(scene, "LevelUp", root, art::BANNER_LEVEL_UP, L::cn_levelup_text,
                             L::en_levelup_text);
  // Under the ribbon, on a dark plate: the new level and its goal.
  MakeSprite(scene, "GoalPlate", w.levelUpObj, art::ATLAS_HUD, art::HUD_PANEL, {0, -125, 0}, 480,
             78, 6);
  // Starts empty and lies on the plate made just before it, with order 7 over the plate's 6 and
  // the ribbon's 5. Both are children of the banner, so they appear and scale with it.
  w.levelGoal = &MakeLabel(scene, "LevelGoal", w.levelUpObj, {0, -125, 0}, "", 40, 7, 460, GOLD);
  w.continueUI = &MakeContinuePanel(scene, root);
  // Both variants of the pause panel, and of the result panel below, are built up front. The scene
  // binds each pair in the same way, so a change to one variant's child names must be made in
  // both.
  w.pauseObj = &MakePausePanel(scene, "PausePanel", root, false);
  w.pauseNativeAD = &MakePausePanel(scene, "PauseNativeAD", root, true);
  w.gameOverObj = &MakeResultPanel(scene, "ToulanjiGameOverUI", root, false);
  w.gameOverObjNativeAD = &MakeResultPanel(scene, "ToulanjiGameOverUINativeAD", root, true);
  // The strip has no field in the returned struct, so the caller gets no pointer to it from here.
  BuildDailyResultStrip(scene, root);
  return w;
}

}  // namespace swish
