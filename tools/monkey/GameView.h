// What the monkey sees of the game at the end of a frame, read from the engine
// and the game's shared state without changing either: the screen it is on,
// the buttons a player could press there, and the figures the invariants
// compare. FrameFacts is a plain record, so the checks can be fed by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/core/Data.h"
#include "game/core/GameEnums.h"

namespace swish {

class Engine;
class GameObject;
class Scene;
class Widget;

namespace monkey {

// A button a player can see and press.
struct VisibleButton {
  std::string name;   // its object's name, what `click NAME` takes
  std::string path;   // its place under the widget root ("PausePanel/Exit")
  Vector2 centre{0};  // screen pixels, bottom-left origin
  Vector2 size{0};    // screen pixels
  // `click NAME` reaches this button (it is the first active one of its name).
  bool byName = false;
};

struct FrameFacts {
  uint64_t frame = 0;
  double time = 0;
  std::string scene;   // the active scene's name, empty before the first
  int sceneLoads = 0;  // changes with every scene load
  int width = 0, height = 0;
  // The monkey's name for the screen ("Contest R1: pause"); every distinct one
  // is a row of the coverage table.
  std::string screen;

  ScreenMode screenMode = ScreenMode::HomePage;
  GameStatusMode state = GameStatusMode::None;
  PlayMode playMode = PlayMode::PlayerToComputer;
  RoundMode round = RoundMode::RoundOne;
  bool isGameOver = false;
  Data data;

  bool pauseOpen = false;
  bool resultsOpen = false;
  bool continueOpen = false;
  bool quitRequested = false;

  // Contest (Scene2) controller.
  bool contest = false;
  int nextOne = 0;
  int tempSecond = 0;
  // Seconds left on the turn's clock as the countdown would work them out now.
  double contestClock = 0;
  bool gliding = false;
  bool hudShown = false;
  std::string hudScore;
  // A rack ball waits for its throw; whether the camera shows it.
  bool ballWaiting = false;
  bool ballInView = false;

  // Arcade (Scene1) controller.
  bool arcade = false;
  float arcadeSecond = 0;
  int level = 0;

  // Sizes that must stay bounded.
  int objects = 0, liveObjects = 0, routines = 0, invokes = 0, tweens = 0, bodies = 0;

  // Filled only when asked for (GameView::Buttons): finding them is most of
  // the cost of reading a frame.
  std::vector<VisibleButton> buttons;
};

// Reads a frame. Keeps the scene's panel objects between calls and looks them
// up again after each scene load.
class GameView {
 public:
  // Everything but the buttons.
  FrameFacts Read(Engine& engine);
  // The buttons a player can see and press now.
  static std::vector<VisibleButton> Buttons(Engine& engine);

  // Every button of the scene that reports to a screen, shown or not, by
  // path: the coverage table's list of what could be clicked.
  static std::vector<std::string> AllButtons(const Scene& scene);
  // The path of a button object under its widget root.
  static std::string PathOf(const GameObject& object);
  // The topmost opaque picture at a screen point is not part of `button`:
  // a tap there reached a button the player cannot see.
  static bool CoveredAt(const Scene& scene, const GameObject& button, Vector2 screenPixels,
                        int width, int height);
  // The same over the scene's visible widgets in draw order, found once.
  static bool CoveredAt(const std::vector<Widget*>& drawn, const GameObject& button,
                        Vector2 screenPixels, int width, int height);

 private:
  struct Panels {
    GameObject* pause[2] = {nullptr, nullptr};
    GameObject* results[2] = {nullptr, nullptr};
    GameObject* continueUI = nullptr;
    GameObject* hud = nullptr;
    GameObject* hudScore = nullptr;
    GameObject* review = nullptr;
    GameObject* home = nullptr;
    GameObject* settings = nullptr;  // the settings panel of any scene
    // Scene1: Ready, Go, TimeUp, LevelUp. Scene2: RoundOne, RoundTwo, Go,
    // Finish, TimeUp, NextOne.
    std::vector<GameObject*> banners;
  };
  void FindPanels(Scene& scene);
  std::string ScreenName(const FrameFacts& f) const;

  int panelsFor_ = -1;
  Panels panels_;
};

}  // namespace monkey
}  // namespace swish
