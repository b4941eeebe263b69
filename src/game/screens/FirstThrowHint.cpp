#include "game/screens/FirstThrowHint.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/persistence/SettingsFile.h"

namespace swish {

namespace {

bool& TaughtFlag(FirstThrowHint::Mode mode) {
  SavedSettings& saved = SettingsFile::Saved();
  return mode == FirstThrowHint::Mode::Contest ? saved.contestTaught : saved.arcadeTaught;
}

}  // namespace

void FirstThrowHint::Start() {
  pending_ = !TaughtFlag(mode);
  Show(false);
}

void FirstThrowHint::Show(bool show) {
  showing_ = show;
  if (hand) hand->SetActive(show);
  if (caption) caption->SetActive(show);
  if (show) {
    phase_ = 0;
    shownOnce_ = true;
  }
}

void FirstThrowHint::Update() {
  if (!pending_) return;
  const bool waiting = Config::CurGameStatusMode == GameStatusMode::Play;
  if (shownOnce_ && Data::Current.curNum > 0) {
    // The first throw: taught, for this mode, from now on.
    Show(false);
    pending_ = false;
    TaughtFlag(mode) = true;
    SettingsFile::Save();
    return;
  }
  if (waiting && Data::Current.curNum == 0) {
    if (!showing_) Show(true);
    Animate(static_cast<float>(engine().time().deltaTime));
  } else if (showing_ && !waiting) {
    // A pause or a banner over the waiting ball: the hand comes back with play.
    Show(false);
  }
}

void FirstThrowHint::Animate(float dt) {
  if (!hand) return;
  phase_ = std::fmod(phase_ + dt, SWIPE_SECONDS + REST_SECONDS);
  const float t = std::min(phase_ / SWIPE_SECONDS, 1.0f);
  // Quick off the mark, slowing at the top, as a flick reads.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  hand->transform().SetLocalPosition(swipeFrom + (swipeTo - swipeFrom) * eased);
  float alpha = 0;
  if (phase_ < SWIPE_SECONDS)
    alpha = std::clamp(std::min(t / 0.15f, (1.0f - t) / 0.3f), 0.0f, 1.0f);
  SetObjectAlpha(*hand, alpha);
}

}  // namespace swish
