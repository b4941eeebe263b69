/*
 * Works out on each update whether the button may show, from the screen mode and HomePageUI's
 * isEnter, and switches it only on a difference; without a HomePageUI the mode alone decides.
 */
#include "game/screens/StatsButton.h"

#include "engine/GameObject.h"
#include "game/core/Config.h"
#include "game/screens/HomePageUI.h"

namespace swish {

void StatsButton::Update() {
  if (!button) return;
  const auto* home = gameObject().GetComponent<HomePageUI>();
  const bool reachable = Config::CurScreenMode == ScreenMode::HomePage && !(home && home->isEnter);
  if (button->activeSelf() != reachable) button->SetActive(reachable);
}

}  // namespace swish
