// The home page's review request: after enough games it asks the player to
// rate the game, opens the game's store page on acceptance and is never shown
// again once accepted. The component sits on the dialog object itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ui/Widget.h"

namespace swish {

class ExitUI : public Component, public ClickReceiver {
 public:
  // The game's package in the store.
  static constexpr std::string_view PACKAGE_NAME = "com.swish.basketball";
  // The game's page for players who have no store app (the desktop build
  // opens it in place of a store link): the same package's page on the web.
  static constexpr std::string_view PROJECT_PAGE =
      "https://play.google.com/store/apps/details?id=com.swish.basketball";
  static constexpr float SCALE_TIME = 0.3f;

  // The darkening backdrop behind the dialog.
  GameObject* black = nullptr;

  void OnEnable() override;
  void OnApplicationPause(bool paused) override;
  // "Sumbit" accepts, "Cancel" dismisses.
  void UIActive(GameObject& button) override;

  void Exit();
  void Cancel();
  void Hide();

  // market://details?id=PACKAGE_NAME
  static std::string StoreLink();
};

}  // namespace swish
