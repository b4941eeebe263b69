// The arcade machine's widget layer: the HUD page "ToulanjiPage" (score, time,
// level, target, pause button), the goal pop-ups, the ready/go/time-up/level-up
// banners, the continue panel "ContinueUI", the two pause panels and the two
// result panels. Every object carries the name the screens look up; the
// scene builder binds the screen components to them.
#pragma once

namespace swish {

class GameObject;
class Scene;

struct ArcadeWidgets {
  GameObject* root = nullptr;
  GameObject* page = nullptr;  // "ToulanjiPage"
  GameObject* basketballCount = nullptr;
  GameObject* timeCount = nullptr;
  GameObject* level = nullptr;
  GameObject* nextScore = nullptr;
  GameObject* pauseButton = nullptr;

  GameObject* addScore = nullptr;
  GameObject* combo = nullptr;
  GameObject* num[3] = {nullptr, nullptr, nullptr};
  GameObject* cool = nullptr;
  GameObject* good = nullptr;
  GameObject* great = nullptr;
  GameObject* perfect = nullptr;

  GameObject* readyObj = nullptr;
  GameObject* goObj = nullptr;
  GameObject* timeUpObj = nullptr;
  GameObject* levelUpObj = nullptr;
  GameObject* levelGoal = nullptr;  // the level-up banner's goal label

  GameObject* continueUI = nullptr;
  GameObject* pauseObj = nullptr;
  GameObject* pauseNativeAD = nullptr;
  GameObject* gameOverObj = nullptr;
  GameObject* gameOverObjNativeAD = nullptr;
};

ArcadeWidgets BuildArcadeWidgets(Scene& scene);

}  // namespace swish
