/*
 * Drives the contest HUD's pause and skip buttons and sets the sound volume when the scene starts.
 * A pause can come from the button, the back key or the app losing the player; all of them go
 * through StartPause, and only while the game is in Play.
 */
#include "game/contest/ThreePointPageUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "game/contest/ThreePointShoot.h"
#include "game/core/Config.h"
#include "game/hoop/SoundSetting.h"
#include "game/platform/ADInterface.h"
#include "game/screens/BackKey.h"
#include "game/screens/PlayState.h"

namespace swish {

namespace {
constexpr float OPEN_SECONDS = 0.5f;
constexpr int INTERSTITIAL_EVERY = 3;
}  // namespace

void ThreePointPageUI::Awake() {
  Config::CurScreenMode = ScreenMode::ThreePoint;
}

void ThreePointPageUI::Start() {
  const float volume = SoundSettingOn() ? 1.0f : 0.0f;
  engine().audio().SetListenerVolume(volume);
  if (mCamera)
    if (auto* source = mCamera->GetComponent<AudioSource>()) source->volume = volume;
  LanguageChange();
}

ThreePointShoot* ThreePointPageUI::Controller() const {
  GameObject* manager = scene().Find("ThreePointBallManager");
  return manager ? manager->GetComponent<ThreePointShoot>() : nullptr;
}

bool ThreePointPageUI::CanPause() const {
  // isGameOver stays set from the end of a turn until the next ready/go banners are over, so no
  // pause fits in between.
  return Config::CurGameStatusMode != GameStatusMode::Pause && !Config::isGameOver;
}

void ThreePointPageUI::OnApplicationPause(bool paused) {
  away_ = paused;
  if (paused) PauseWhileAway();
}

void ThreePointPageUI::PauseWhileAway() {
  // Called every frame while the player is away, so a game that reaches Play in that time is
  // paused too.
  if (Config::CurScreenMode == ScreenMode::ThreePoint &&
      Config::CurGameStatusMode == GameStatusMode::Play && CanPause())
    StartCoroutine(StartPause(false));
}

void ThreePointPageUI::Update() {
  if (away_) PauseWhileAway();
  // Only play can be paused: a pause taken during the ready/go banners would
  // see play start under the open menu and its length counted twice.
  if (Config::CurScreenMode == ScreenMode::ThreePoint &&
      Config::CurGameStatusMode == GameStatusMode::Play && CanPause() &&
      TakeBackKey(engine().input()))
    StartCoroutine(StartPause());
}

void ThreePointPageUI::UIActive(GameObject& button) {
  if (Config::CurGameStatusMode != GameStatusMode::Play) return;
  if (button.name() == "Pause") {
    if (CanPause()) StartCoroutine(StartPause());
  } else if (button.name() == "Skip") {
    if (ThreePointShoot* shoot = Controller()) shoot->Skip();
  }
}

Routine ThreePointPageUI::StartPause(bool byPlayer) {
  if (byPlayer) Config::pauseAdTimes += 1;
  // The moment the pause began, taken before the menu's opening time.
  startTime = static_cast<float>(engine().time().time);
  // Leaving Play here is what keeps Update and the button from opening a second pause.
  SetPlayState(engine(), GameStatusMode::Pause);
  if (pauseNativeAD && ADInterface::IsNativeADLoaded("pause")) {
    pauseNativeAD->SetActive(true);
    scene().tweens().TweenScale(*pauseNativeAD, Vector3(1), OPEN_SECONDS);
    ADInterface::ShowPauseNativeAD();
  } else if (pauseObj) {
    pauseObj->SetActive(true);
    scene().tweens().TweenScale(*pauseObj, Vector3(1), OPEN_SECONDS);
  }
  co_await Wait(OPEN_SECONDS);
  // Pauses 3, 6 and 9 by the player bring the advert, after the menu has opened.
  if (byPlayer && Config::pauseAdTimes % INTERSTITIAL_EVERY == 0)
    ADInterface::ShowInterstitialNow("pause");
}

}  // namespace swish
