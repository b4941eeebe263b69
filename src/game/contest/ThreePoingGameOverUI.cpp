/*
 * Handles the buttons of the contest's result panel. A replay and the next round share
 * StartReplay, which sets up the turn behind the closing panel and starts the ready/go banners
 * only once the panel is gone.
 */
#include "game/contest/ThreePoingGameOverUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/contest/ThreePointShoot.h"
#include "game/core/Config.h"
#include "game/screens/PlayState.h"

namespace swish {

namespace {
const Vector3 CLOSED_SCALE(0.01f);
constexpr float CLOSE_SECONDS = 0.5f;
}  // namespace

ThreePointShoot* ThreePoingGameOverUI::Controller() const {
  GameObject* manager = scene().Find("ThreePointBallManager");
  ThreePointShoot* shoot = manager ? manager->GetComponent<ThreePointShoot>() : nullptr;
  if (!shoot) engine().log().Error("ThreePoingGameOverUI: no \"ThreePointBallManager\" controller");
  return shoot;
}

void ThreePoingGameOverUI::UIActive(GameObject& button) {
  const std::string& name = button.name();
  if (name == "NextBtn") {
    // Checked before the round mode changes, so a second press during a closing panel alters
    // nothing.
    if (isReplaying_) return;
    Config::CurRoundMode = RoundMode::RoundTwo;
    StartCoroutine(StartReplay());
  } else if (name == "ReplayBtn") {
    if (isReplaying_) return;
    StartCoroutine(StartReplay());
  } else if (name == "ExitBtn") {
    Config::CurScreenMode = ScreenMode::HomePage;
    engine().scenes().LoadScene("HomePage");
  }
}

Routine ThreePoingGameOverUI::StartReplay() {
  isReplaying_ = true;
  SetPlayState(engine(), GameStatusMode::None);
  // InitCamera has to come before InitParams, because it stops any ready/go banners that are
  // already running.
  if (ThreePointShoot* shoot = Controller()) shoot->InitCamera();
  scene().tweens().TweenScale(gameObject(), CLOSED_SCALE, CLOSE_SECONDS);
  co_await Wait(CLOSE_SECONDS);
  if (threepointPageObj) threepointPageObj->SetActive(true);
  if (ThreePointShoot* shoot = Controller()) shoot->InitParams();
  if (nextBtn)
    if (auto* button = nextBtn->GetComponent<Button>()) {
      // Undoes what the results may have done to the button, so the next panel starts with it
      // usable.
      button->defaultColor = {1, 1, 1, 1};
      button->isEnabled = true;
    }
  isReplaying_ = false;
  gameObject().SetActive(false);
}

}  // namespace swish
