#include "game/screens/PauseUI.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/contest/ThreePointShoot.h"
#include "game/core/Config.h"
#include "game/core/LanguageConfig.h"
#include "game/platform/ADInterface.h"
#include "game/screens/BackKey.h"
#include "game/screens/PlayState.h"
#include "game/screens/SettingsUI.h"

namespace swish {

namespace {

const Vector3 CLOSED_SCALE(0.1f);
constexpr float CLOSE_SECONDS = 0.5f;

void SetButtonText(GameObject* button, std::string_view text) {
  if (!button || button->transform().childCount() < 3) return;
  if (auto* label = button->transform().GetChild(2)->gameObject().GetComponent<Label>())
    label->SetText(std::string(text));
}

}  // namespace

void PauseUI::Start() {
  LanguageChange();
}

void PauseUI::LanguageChange() {
  using L = LanguageConfig;
  SetButtonText(resumeBtn, L::Pick(L::cn_resumeBtn_text, L::en_resumeBtn_text));
  SetButtonText(exitBtn, L::Pick(L::cn_exitBtn_text, L::en_exitBtn_text));
  if (Config::CurScreenMode == ScreenMode::Toulanji)
    SetButtonText(replayBtn, L::Pick(L::cn_replayBtn_text, L::en_replayBtn_text));
}

ThreePointShoot* PauseUI::ContestController() const {
  GameObject* manager = scene().Find("ThreePointBallManager");
  ThreePointShoot* shoot = manager ? manager->GetComponent<ThreePointShoot>() : nullptr;
  if (!shoot) engine().log().Error("PauseUI: no contest controller \"ThreePointBallManager\"");
  return shoot;
}

void PauseUI::HideAndRestoreAds() {
  ADInterface::HideNativeAD();
  ADInterface::ShowBanner();
}

void PauseUI::Update() {
  // The back key resumes only a pause: during a replay's closing the status
  // is None, and a resume then would start the clock under the opening.
  // The settings panel over the menu takes the back key itself.
  if (Config::CurGameStatusMode == GameStatusMode::Pause && !SettingsUI::IsOpen(settingsObj) &&
      TakeBackKey(engine().input())) {
    Resume();
    HideAndRestoreAds();
  }
  // The flag belongs to the contest and may still be set from a contest left
  // during its end sequence: in the arcade it would shut every pause panel at
  // once and leave play stuck in Pause.
  if (Config::isGameOver && Config::CurScreenMode == ScreenMode::ThreePoint) {
    // The turn's finish or hand-over has taken over: a resume still closing
    // the panel would set play running inside that sequence.
    CancelResume();
    transform().SetLocalScale(CLOSED_SCALE);
    gameObject().SetActive(false);
    // The settings opened from this menu go with it, or they would stay over
    // the sequence and the results it leads to.
    if (SettingsUI* settings = Settings(); settings && settings->isOpen()) settings->Close();
    HideAndRestoreAds();
  }
}

void PauseUI::UIActive(GameObject& button) {
  if (Config::CurGameStatusMode != GameStatusMode::Pause) return;
  const std::string& name = button.name();
  if (name == "Resume") {
    Resume();
  } else if (name == "Replay") {
    // A resume still closing would set play running during the new opening.
    CancelResume();
    StartCoroutine(StartReplay());
  } else if (name == "Exit") {
    // A resume still closing would set play running as the home page loads,
    // and the next game's opening would start under a running clock.
    CancelResume();
    Config::CurScreenMode = ScreenMode::HomePage;
    engine().scenes().LoadScene("HomePage");
  } else if (name == "SettingsBtn") {
    // Not from a menu already closing: the panel would stay open over play.
    if (SettingsUI* settings = Settings(); settings && !isResuming_) settings->Open();
  }
  HideAndRestoreAds();
}

void PauseUI::PauseClose() {
  Resume();
}

void PauseUI::CancelResume() {
  StopAllCoroutines();
  isResuming_ = false;
}

SettingsUI* PauseUI::Settings() const {
  return settingsObj ? settingsObj->GetComponent<SettingsUI>() : nullptr;
}

void PauseUI::Resume() {
  if (isResuming_) return;
  StartCoroutine(StartResume());
}

Routine PauseUI::StartResume() {
  isResuming_ = true;
  scene().tweens().TweenScale(gameObject(), CLOSED_SCALE, CLOSE_SECONDS);
  co_await Wait(CLOSE_SECONDS);
  endTime = static_cast<float>(engine().time().time);
  PauseOpener* opener = pageObj ? pageObj->GetComponent<PauseOpener>() : nullptr;
  const float paused = opener ? endTime - opener->startTime : 0.0f;
  if (Config::CurScreenMode == ScreenMode::Toulanji) {
    GameObject* manager = scene().Find("BallManager");
    if (ToulanjiShoot* shoot = manager ? manager->GetComponent<ToulanjiShoot>() : nullptr)
      shoot->ReplayGameTime(paused);
  } else if (Config::CurScreenMode == ScreenMode::ThreePoint) {
    if (ThreePointShoot* shoot = ContestController()) shoot->ReplayGameTime(paused);
  }
  SetPlayState(engine(), GameStatusMode::Play);
  gameObject().SetActive(false);
  isResuming_ = false;
}

Routine PauseUI::StartReplay() {
  SetPlayState(engine(), GameStatusMode::None);
  switch (Config::CurScreenMode) {
    case ScreenMode::ThreePoint: {
      ThreePointShoot* shoot = ContestController();
      if (shoot) shoot->InitCamera();
      scene().tweens().TweenScale(gameObject(), CLOSED_SCALE, CLOSE_SECONDS);
      co_await Wait(CLOSE_SECONDS);
      if ((shoot = ContestController())) shoot->InitParams();
      gameObject().SetActive(false);
      break;
    }
    case ScreenMode::Toulanji: {
      GameObject* manager = scene().FindWithTag(ToString(ElementTag::BallManager));
      if (ToulanjiShoot* shoot = manager ? manager->GetComponent<ToulanjiShoot>() : nullptr)
        shoot->InitParams();
      else
        engine().log().Error("PauseUI: no arcade controller tagged \"BallManager\"");
      if (pageObj) {
        pageObj->SetActive(true);
        if (Transform* time = pageObj->transform().Find("TimeCount"))
          if (auto* label = time->gameObject().GetComponent<Label>()) label->color = {1, 1, 1, 1};
      }
      SetPlayState(engine(), GameStatusMode::None);
      scene().tweens().TweenScale(gameObject(), CLOSED_SCALE, CLOSE_SECONDS);
      co_await Wait(CLOSE_SECONDS);
      gameObject().SetActive(false);
      break;
    }
    default:
      gameObject().SetActive(false);
      break;
  }
}

}  // namespace swish
