/*
 * Copies the running game's figures from Data::Current and Config into the HUD labels each frame,
 * and drives the last-seconds warning and the pausing of play. The pause button, the back key and
 * the loss of the app all end in StartPause, which freezes play first, then opens a menu and may
 * show an advert. UI objects left null are skipped.
 */
#include "game/arcade/ToulanPageUI.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/core/LanguageConfig.h"
#include "game/hoop/SoundSetting.h"
#include "game/platform/ADInterface.h"
#include "game/screens/BackKey.h"
#include "game/screens/PlayState.h"

namespace swish {

namespace {

const Color WHITE{1, 1, 1, 1};
const Color RED{1, 0, 0, 1};
constexpr int WARNING_SECONDS = 10;
constexpr float PULSE_SCALE = 2;
constexpr float PULSE_SECONDS = 0.3f;
constexpr int INTERSTITIAL_EVERY = 3;

Label* LabelOf(GameObject* object) {
  return object ? object->GetComponent<Label>() : nullptr;
}

}  // namespace

// The max drops the middle term up to level 2: level 1 gives 150 - 110 = 40, level 2 gives 190,
// level 3 gives 450 + 100 - 110 = 440. These equal ToulanjiShoot::CompletedScoreOf, which judges
// the level, so the two must change together.
int ToulanPageUI::TargetFor(int level) {
  return 150 * level + 100 * std::max(level - 2, 0) - 110;
}

void ToulanPageUI::Awake() {
  Config::CurScreenMode = ScreenMode::Toulanji;
}

void ToulanPageUI::Start() {
  const float volume = SoundSettingOn() ? 1.0f : 0.0f;
  engine().audio().SetListenerVolume(volume);
  if (mCamera)
    if (auto* source = mCamera->GetComponent<AudioSource>()) source->volume = volume;
  ADInterface::ShowBanner();
  if (Label* time = LabelOf(timeCount)) time->color = WHITE;
  if (timeCount) timeCount->transform().SetLocalScale(Vector3(1));
}

void ToulanPageUI::OnApplicationPause(bool paused) {
  away_ = paused;
  if (paused) PauseWhileAway();
}

// Runs on leaving and again every frame while away_ holds, which catches an opening or level
// change that reaches Play during the absence.
void ToulanPageUI::PauseWhileAway() {
  if (Config::CurScreenMode == ScreenMode::Toulanji &&
      Config::CurGameStatusMode == GameStatusMode::Play)
    StartCoroutine(StartPause(false));
}

void ToulanPageUI::Update() {
  if (away_) PauseWhileAway();
  // TakeBackKey stands last, so the key is taken here only while the arcade is in play.
  if (Config::CurScreenMode == ScreenMode::Toulanji &&
      Config::CurGameStatusMode == GameStatusMode::Play && TakeBackKey(engine().input()))
    StartCoroutine(StartPause());

  const Data& data = Data::Current;
  if (Label* score = LabelOf(basketballCount)) score->SetText(std::to_string(data.scoreNum));
  if (Label* time = LabelOf(timeCount)) time->SetText(std::to_string(data.second));
  if (nextScore) nextScore->SetText(std::to_string(TargetFor(Config::level)));
  if (level)
    level->SetText(std::string(LanguageConfig::Pick(LanguageConfig::cn_level_text,
                                                    LanguageConfig::en_level_text)) +
                   "-" + std::to_string(Config::level));
  TimeWarning(data.second);
}

// At 10 the first call finds isFirst true, pulses, and notes lastSecond = 10; further frames at 10
// stop at the isFirst test. At 9 the second differs from lastSecond, so the pulse is armed again.
// Back above ten, the label turns white once.
void ToulanPageUI::TimeWarning(int second) {
  Label* time = LabelOf(timeCount);
  if (!time) return;
  if (second > WARNING_SECONDS) {
    if (!isFirst) {
      time->color = WHITE;
      isFirst = true;
    }
    return;
  }
  if (second != lastSecond) isFirst = true;
  if (!isFirst) return;
  time->color = RED;
  timeCount->transform().SetLocalScale(Vector3(PULSE_SCALE));
  scene().tweens().TweenScale(*timeCount, Vector3(1), PULSE_SECONDS);
  lastSecond = second;
  isFirst = false;
}

void ToulanPageUI::UIActive(GameObject& button) {
  if (button.name() == "ToulanjiPause" && Config::CurGameStatusMode == GameStatusMode::Play)
    StartCoroutine(StartPause());
}

Routine ToulanPageUI::StartPause(bool byPlayer) {
  if (byPlayer) Config::pauseAdTimes += 1;
  startTime = static_cast<float>(engine().time().time);
  SetPlayState(engine(), GameStatusMode::Pause);
  if (pauseNativeAD && ADInterface::IsNativeADLoaded("pause")) {
    pauseNativeAD->SetActive(true);
    scene().tweens().TweenScale(*pauseNativeAD, Vector3(1), 0.5f);
    ADInterface::ShowPauseNativeAD();
  } else if (pauseObj) {
    pauseObj->SetActive(true);
    scene().tweens().TweenScale(*pauseObj, Vector3(1), 0.5f);
  }
  co_await Wait(0.5f);
  if (byPlayer && Config::pauseAdTimes % INTERSTITIAL_EVERY == 0)
    ADInterface::ShowInterstitialNow("pause");
}

}  // namespace swish
