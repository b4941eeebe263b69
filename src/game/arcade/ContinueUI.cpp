/*
 * Turns the player's answer to the continue offer into one resume or one game over. An accepted
 * answer goes through Close, which clears isOpen_, shrinks the panel and books its deactivation,
 * and then calls the arcade controller found through gamePlay. Pressing "OK" merely starts the
 * video; play resumes when the host's message reaches ContinueCallback.
 */
#include "game/arcade/ContinueUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/core/Config.h"
#include "game/platform/ADInterface.h"

namespace swish {

namespace {

constexpr float CLOSE_SECONDS = 0.5f;
// How long after a granted continue the video counts as just shown.
constexpr float VIDEO_AFTERGLOW_SECONDS = 5;

}  // namespace

void ContinueUI::OnEnable() {
  isOpen_ = true;
  scene().tweens().TweenScale(gameObject(), Vector3(1), 0.5f);
}

ToulanjiShoot* ContinueUI::Controller() const {
  if (!gamePlay) {
    engine().log().Error("ContinueUI: no arcade controller was handed to the panel");
    return nullptr;
  }
  return gamePlay->GetComponent<ToulanjiShoot>();
}

void ContinueUI::UIActive(GameObject& button) {
  if (!isOpen_) return;
  const std::string& name = button.name();
  if (name == "Exit") {
    GameOver();
  } else if (name == "OK") {
    // The offer stays open while the video runs, because ContinueCallback refuses its "OK" once
    // isOpen_ is false.
    ADInterface::ShowVideoAD();
    Config::isShowVideo = true;
  }
}

bool ContinueUI::OnMessage(std::string_view method, std::string_view text) {
  if (method != "ContinueCallback") return false;
  ContinueCallback(text);
  return true;
}

void ContinueUI::Close() {
  isOpen_ = false;
  scene().tweens().TweenScale(gameObject(), Vector3(0), CLOSE_SECONDS);
  // The delay matches the tween's length, so the object goes inactive when it has shrunk to
  // nothing, not before.
  Invoke(&ContinueUI::Back, CLOSE_SECONDS);
}

void ContinueUI::GameOver() {
  if (!isOpen_) return;
  Close();
  if (ToulanjiShoot* shoot = Controller()) shoot->ShowGameover();
}

void ContinueUI::ContinueCallback(std::string_view msg) {
  if (msg != "OK") return;
  if (!isOpen_) {
    engine().log().Warning("ContinueUI: a video callback came after the offer was answered");
    return;
  }
  Close();
  if (ToulanjiShoot* shoot = Controller()) shoot->GameContinue();
  Invoke(&ContinueUI::RecoveryStatus, VIDEO_AFTERGLOW_SECONDS);
}

void ContinueUI::RecoveryStatus() {
  Config::isShowVideo = false;
}

void ContinueUI::Back() {
  gameObject().SetActive(false);
}

}  // namespace swish
