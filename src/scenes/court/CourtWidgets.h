// The contest's widget layer: the HUD (player name, score display, pause and
// skip buttons), the banners, the two pause panels and the game-over screen
// with its result rows. Every object carries the name the screens look up.
#pragma once

#include <array>

namespace swish {

class GameObject;
class Scene;

struct CourtWidgets {
  GameObject* root = nullptr;
  GameObject* page = nullptr;  // the HUD, "ThreePointPage"
  GameObject* nameValue = nullptr;
  GameObject* scoreValue = nullptr;
  GameObject* scoreObj = nullptr;      // the score display that pops on a goal
  GameObject* clockCaption = nullptr;  // the HUD's clock, under the score
  GameObject* clockCount = nullptr;
  GameObject* pauseButton = nullptr;
  GameObject* skipObj = nullptr;
  GameObject* roundOneObj = nullptr;
  GameObject* roundTwoObj = nullptr;
  GameObject* goObj = nullptr;
  GameObject* finishObj = nullptr;
  GameObject* timeUpObj = nullptr;
  GameObject* nextOneObj = nullptr;
  GameObject* pauseObj = nullptr;
  GameObject* pauseNativeAD = nullptr;
  GameObject* gameOverObj = nullptr;
  std::array<GameObject*, 6> gameOverItemObjs{};
  GameObject* nextBtn = nullptr;
  GameObject* replayBtn = nullptr;
  GameObject* exitBtn = nullptr;
  GameObject* tipObj = nullptr;
  GameObject* drawGameObj = nullptr;
  GameObject* congratulationObj = nullptr;
  // The points pops over the hoop, and their component's object.
  std::array<GameObject*, 3> basketPops{};
  GameObject* basketPopper = nullptr;
  // The rack counter at the HUD's bottom centre and its five icons.
  GameObject* rackCounter = nullptr;
  std::array<GameObject*, 5> rackIcons{};
};

CourtWidgets BuildCourtWidgets(Scene& scene);

}  // namespace swish
