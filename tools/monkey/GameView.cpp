/*
 * Turns the live scene into a plain record of one frame and a list of the buttons a tap could land
 * on. Read copies the shared game state and the engine's counts, refreshes the kept panel pointers
 * when the load count has moved, and names the screen last, because the naming depends on the
 * flags filled before it. Buttons does not use those pointers: it filters the scene's buttons by
 * state, alpha, place and size, and then asks CoveredAt whether something opaque lies over each
 * centre. Widgets are compared in canvas units, while the points and sizes handed out are in
 * screen pixels.
 */
#include "monkey/GameView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/contest/ThreePointShoot.h"
#include "game/core/Config.h"
#include "game/hoop/BasketballDestory.h"
#include "game/screens/HomePageUI.h"

namespace swish::monkey {

namespace {

// Smaller than this on screen (pixels a side) a button cannot be aimed at.
constexpr float MIN_BUTTON_PIXELS = 8;
// Fainter than this a picture does not hide what lies under it.
constexpr float OPAQUE_ALPHA = 0.5f;

// The widget a button is hit through: its own, else the first below it.
const Widget* HitWidget(const Button& button) {
  if (const Widget* w = button.gameObject().GetComponent<Widget>()) return w;
  return button.gameObject().GetComponentInChildren<Widget>();
}

// The walk starts at the object itself, so an object counts as being under itself. CoveredAt
// relies on this when the button carries its own widget.
bool IsUnder(const GameObject& object, const GameObject& ancestor) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

// Null is accepted and reads as inactive, so a panel that the scene lacks needs no check of its
// own at the callers.
bool Active(const GameObject* o) {
  return o && !o->destroyPending() && o->activeInHierarchy();
}

// The first active object of this name with a button, as the runner's click
// verb finds it.
const GameObject* FirstByName(const Scene& scene, const std::string& name) {
  for (const auto& o : scene.objects())
    if (!o->destroyPending() && o->activeInHierarchy() && o->name() == name &&
        o->GetComponent<Button>())
      return o.get();
  return nullptr;
}

}  // namespace

// Builds the path from the leaf upwards by putting each parent in front: "Exit" becomes "/Exit",
// then "PausePanel/Exit". A canvas root without a parent ends the walk and is left out of the
// path; one nested under another object is kept like any other parent.
std::string GameView::PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (IsCanvasRoot(o) && !t->parent()) break;
    path.insert(0, "/").insert(0, o.name());
  }
  return path;
}

std::vector<std::string> GameView::AllButtons(const Scene& scene) {
  std::vector<std::string> out;
  for (const auto& o : scene.objects()) {
    const Button* b = o->GetComponent<Button>();
    // There is no test for being active, so buttons on closed panels are listed too. A button
    // without a receiver is not.
    if (b && b->receiver && !o->destroyPending()) out.push_back(PathOf(*o));
  }
  std::sort(out.begin(), out.end());
  // Siblings may share a name and so a path; they collapse into one entry. unique only removes
  // neighbours, so the sort has to come first.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool GameView::CoveredAt(const Scene& scene, const GameObject& button, Vector2 screenPixels,
                         int width, int height) {
  // Gathers the visible widgets afresh for a single question. A caller with many buttons to test
  // should gather them once and use the other overload, as Buttons does.
  std::vector<Widget*> drawn;
  CollectVisibleWidgets(scene, drawn);
  return CoveredAt(drawn, button, screenPixels, width, height);
}

bool GameView::CoveredAt(const std::vector<Widget*>& drawn, const GameObject& button,
                         Vector2 screenPixels, int width, int height) {
  const Vector2 p = ScreenToCanvas(screenPixels, width, height);
  // Drawn in rising order: the last picture holding the point is what the
  // player sees there. Text is left out: its box is larger than its letters.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    const Widget& w = **it;
    if (!WidgetContains(w, p)) continue;
    // Any widget of the button or below it settles the matter, text and faint pictures included,
    // so this test must stay ahead of the picture test. Otherwise the button's own opaque sprite
    // would count as covering it.
    if (IsUnder(w.gameObject(), button)) return false;
    const bool picture = dynamic_cast<const Sprite*>(&w) != nullptr;
    // The two alphas multiply: 0.8 times 0.5 is 0.4, below the threshold, so the search goes on to
    // what is drawn beneath.
    if (picture && w.EffectiveAlpha() * w.color.a >= OPAQUE_ALPHA) return true;
  }
  // Nothing opaque was met, so the point counts as uncovered even when no widget of the button
  // contains it.
  return false;
}

void GameView::FindPanels(Scene& scene) {
  // Clears every pointer first, so that none from the previous scene remains where the new scene
  // has no such panel.
  panels_ = Panels{};
  // Panels are often hidden when the scene has just loaded, so the lookup has to include inactive
  // objects.
  auto find = [&](const char* name) { return scene.FindIncludingInactive(name); };
  panels_.pause[0] = find("PausePanel");
  panels_.pause[1] = find("PauseNativeAD");
  panels_.continueUI = find("ContinueUI");
  panels_.review = find("ExitUI");
  panels_.home = find("HomePage");
  panels_.settings = find("SettingsPanel");
  // The order of the banner names is a contract with ScreenName, which asks for them by index. A
  // name that is not found still takes its slot, so the later indexes do not shift.
  if (scene.name() == "Scene1") {
    panels_.results[0] = find("ToulanjiGameOverUI");
    panels_.results[1] = find("ToulanjiGameOverUINativeAD");
    panels_.hud = find("ToulanjiPage");
    panels_.hudScore = find("BasketballCount");
    for (const char* n : {"Ready", "Go", "TimeUp", "LevelUp"}) panels_.banners.push_back(find(n));
  } else if (scene.name() == "Scene2") {
    panels_.results[0] = find("ThreePoingGameOverUI");
    panels_.hud = find("ThreePointPage");
    panels_.hudScore = find("scoreValue");
    for (const char* n : {"RoundOne", "RoundTwo", "Go", "Finish", "TimeUp", "NextOne"})
      panels_.banners.push_back(find(n));
  }
}

// The first match wins, so the order of the tests is their priority: an open results panel, for
// example, hides a pause panel beneath it. The flags in f and the kept panels must both belong to
// the current scene.
std::string GameView::ScreenName(const FrameFacts& f) const {
  // The bounds check makes an index past the end read as not showing, as happens in a scene for
  // which no banners were collected.
  auto banner = [&](size_t i) { return i < panels_.banners.size() && Active(panels_.banners[i]); };
  if (f.scene == "HomePage") {
    if (Active(panels_.settings)) return "Home: settings";
    if (Active(panels_.review)) return "Home: review dialog";
    if (f.screenMode == ScreenMode::TitlePage) return "Home: epithet page";
    if (f.screenMode == ScreenMode::HighScorePage) return "Home: high scores";
    const HomePageUI* home = panels_.home ? panels_.home->GetComponent<HomePageUI>() : nullptr;
    return home && home->isEnter ? "Home: contest menu" : "Home";
  }
  if (f.scene == "Scene1") {
    const std::string p = "Arcade: ";
    if (f.resultsOpen) return p + "game over";
    if (f.continueOpen) return p + "continue offer";
    if (f.pauseOpen && Active(panels_.settings)) return p + "pause, settings";
    if (f.pauseOpen) return p + "pause";
    if (f.state == GameStatusMode::Play) return p + (f.level > 1 ? "play, moving hoop" : "play");
    // The banners first: a scene entered from a menu opens in the state the
    // last one left.
    if (banner(0) || banner(1)) return p + "ready, go";
    // Level up is asked before time up, so it gives the name when both banners are active.
    if (banner(3)) return p + "level up";
    if (banner(2)) return p + "time up";
    if (f.state == GameStatusMode::Pause) return p + "paused, no panel";
    if (f.state == GameStatusMode::GameOver) return p + "game over, no panel";
    return p + "between banners";
  }
  if (f.scene == "Scene2") {
    // A two-player game gets one prefix for both rounds; only play against the computer is split
    // into R1 and R2.
    std::string p = f.playMode == PlayMode::PlayerToPlayer ? "Contest 2P: "
                    : f.round == RoundMode::RoundTwo       ? "Contest R2: "
                                                           : "Contest R1: ";
    if (f.resultsOpen) return p + "results";
    if (f.pauseOpen && Active(panels_.settings)) return p + "pause, settings";
    if (f.pauseOpen) return p + "pause";
    if (f.state == GameStatusMode::Play) {
      // Against the computer, nextOne matters only in round two: with nextOne at 2 the screen is
      // the computer's turn there, but plain play in round one.
      if (f.playMode == PlayMode::PlayerToComputer && f.round == RoundMode::RoundTwo &&
          f.nextOne > 1)
        return p + "computer's turn";
      return p +
             (f.playMode == PlayMode::PlayerToPlayer && f.nextOne > 1 ? "player 2's turn" : "play");
    }
    if (banner(0) || banner(1) || banner(2)) return p + "ready, go";
    if (banner(3)) return p + "finish";
    if (banner(4)) return p + "time up";
    if (banner(5)) return p + "next shooter";
    if (f.state == GameStatusMode::Pause) return p + "paused, no panel";
    if (f.state == GameStatusMode::GameOver) return p + "turn over";
    return p + "between banners";
  }
  return f.scene.empty() ? "(no scene)" : f.scene;
}

FrameFacts GameView::Read(Engine& engine) {
  FrameFacts f;
  f.frame = engine.time().frameCount;
  f.time = engine.time().time;
  f.width = engine.platform().screenWidth();
  f.height = engine.platform().screenHeight();
  f.quitRequested = engine.platform().quitRequested();
  f.screenMode = Config::CurScreenMode;
  f.state = Config::CurGameStatusMode;
  f.playMode = Config::CurPlayMode;
  f.round = Config::CurRoundMode;
  f.isGameOver = Config::isGameOver;
  f.data = Data::Current;
  f.level = Config::level;
  // Counts live objects across the engine's registry, while f.objects below covers the active
  // scene alone. The difference between the two is what CheckCounts takes as objects of other
  // scenes.
  f.liveObjects = engine.registry().LiveCount();
  f.sceneLoads = engine.scenes().loadCount();
  Scene* scene = engine.activeScene();
  // Without a scene the panel and count fields keep their defaults, and the kept pointers are not
  // touched.
  if (!scene) {
    f.screen = "(no scene)";
    return f;
  }
  f.scene = scene->name();
  // panelsFor_ starts at -1, so the first scene read triggers a lookup. Afterwards the pointers
  // are reused until the load count changes, which also covers loading the same scene again.
  if (panelsFor_ != f.sceneLoads) {
    FindPanels(*scene);
    panelsFor_ = f.sceneLoads;
  }
  f.pauseOpen = Active(panels_.pause[0]) || Active(panels_.pause[1]);
  f.resultsOpen = Active(panels_.results[0]) || Active(panels_.results[1]);
  f.continueOpen = Active(panels_.continueUI);
  // Both the page and the score object must be active. While either is hidden hudScore stays
  // empty, and the checks ignore it because hudShown is false.
  f.hudShown = Active(panels_.hud) && Active(panels_.hudScore);
  if (f.hudShown)
    if (const Label* label = panels_.hudScore->GetComponent<Label>()) f.hudScore = label->text;

  if (f.scene == "Scene2") {
    GameObject* manager = scene->FindIncludingInactive("ThreePointBallManager");
    if (const ThreePointShoot* c = manager ? manager->GetComponent<ThreePointShoot>() : nullptr) {
      f.contest = true;
      f.nextOne = c->nextOne;
      f.tempSecond = c->tempSecond;
      // Rounds the time to float before the subtraction, so that the figure carries the same
      // rounding as a clock kept in float seconds.
      const double now = static_cast<float>(f.time);
      // With tempSecond 60, readyTime 3, gameTime 10 and now 25, the time used is 25 - 3 - 10 =
      // 12, which leaves 48 seconds.
      f.contestClock = static_cast<double>(c->tempSecond) -
                       (now - static_cast<double>(c->readyTime) - static_cast<double>(c->gameTime));
      f.gliding = c->isSwitch;
      const GameObject* ball = c->basketballObj.get();
      const BasketballDestory* rack = ball ? ball->GetComponent<BasketballDestory>() : nullptr;
      // A ball about to be destroyed, or one whose curIndex has left 0, is not waiting. Both flags
      // then stay false and the unseen-ball check has nothing to count.
      if (rack && rack->curIndex == 0 && !ball->destroyPending()) {
        f.ballWaiting = true;
        if (const Camera* camera = Camera::main(*scene)) {
          const Vector3 p = camera->WorldToScreenPoint(ball->transform().position());
          // The depth test is needed because a point behind the camera can still project to x and
          // y inside the screen. Only the ball's centre is tested, not its outline.
          f.ballInView = p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(f.width) &&
                         p.y <= static_cast<float>(f.height);
        }
      }
    }
  } else if (f.scene == "Scene1") {
    GameObject* manager = scene->FindIncludingInactive("BallManager");
    if (const ToulanjiShoot* c = manager ? manager->GetComponent<ToulanjiShoot>() : nullptr) {
      f.arcade = true;
      f.arcadeSecond = c->second;
    }
  }

  f.objects = scene->ObjectCount();
  f.routines = scene->scheduler().RoutineCount();
  f.invokes = scene->scheduler().InvokeCount();
  f.tweens = scene->tweens().Count();
  f.bodies = scene->physics().BulletObjectCount();

  // Must follow the panel flags and the controller fields: the name is chosen from resultsOpen,
  // pauseOpen, nextOne and others set above.
  f.screen = ScreenName(f);
  return f;
}

std::vector<VisibleButton> GameView::Buttons(Engine& engine) {
  std::vector<VisibleButton> out;
  Scene* scene = engine.activeScene();
  if (!scene) return out;
  const int width = engine.platform().screenWidth(), height = engine.platform().screenHeight();
  const Vector2 canvas = CanvasSize(width, height);
  std::vector<Widget*> drawn;
  // Gathered once for the whole call and shared by the cover tests, which need it in draw order.
  CollectVisibleWidgets(*scene, drawn);
  std::vector<Button*> buttons;
  scene->FindObjectsOfType<Button>(buttons);
  for (const Button* b : buttons) {
    const GameObject& o = b->gameObject();
    if (!b->enabled() || !b->isEnabled || !b->receiver || o.destroyPending()) continue;
    const Widget* w = HitWidget(*b);
    if (!w || w->EffectiveAlpha() <= 0.01f || !w->gameObject().activeInHierarchy()) continue;
    // A widget may be turned, so the smallest upright box around its corners stands for it. Its
    // middle becomes the point to tap.
    const auto corners = WidgetCorners(*w);
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    const Vector2 centreCanvas = (lo + hi) * 0.5f;
    // Canvas coordinates have their origin in the middle, so a canvas 800 wide runs from -400 to
    // 400. A button partly off the edge is kept as long as its centre is inside.
    if (std::fabs(centreCanvas.x) > canvas.x * 0.5f || std::fabs(centreCanvas.y) > canvas.y * 0.5f)
      continue;
    // Scales canvas units to pixels before the size test: 10 units at 0.5 pixels a unit is 5
    // pixels, under the minimum of 8, and the button is dropped.
    const Vector2 size = (hi - lo) * CanvasPixelsPerUnit(width, height);
    if (size.x < MIN_BUTTON_PIXELS || size.y < MIN_BUTTON_PIXELS) continue;
    const Vector2 centre = CanvasToScreen(centreCanvas, width, height);
    // Only the centre is asked about, as that is the point reported for the tap. A button whose
    // centre is hidden is dropped even if its edge shows.
    if (CoveredAt(drawn, o, centre, width, height)) continue;
    VisibleButton v;
    v.name = o.name();
    v.path = PathOf(o);
    v.centre = centre;
    v.size = size;
    // Of two active buttons with the same name only the first in scene order gets true; the other
    // has to be reached by its point.
    v.byName = FirstByName(*scene, o.name()) == &o;
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace swish::monkey
