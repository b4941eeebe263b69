/*
 * Works out each frame whether the home page is uncovered and its sub-menu closed, and applies
 * that one answer to the whole row of buttons.
 */
#include "game/screens/HomeIconRow.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/core/Config.h"
#include "game/screens/HomePageUI.h"

namespace swish {

void HomeIconRow::Update() {
  const auto* home = gameObject().GetComponent<HomePageUI>();
  const bool covered = std::any_of(panels.begin(), panels.end(),
                                   [](const GameObject* p) { return p->activeSelf(); });
  const bool reachable =
      Config::CurScreenMode == ScreenMode::HomePage && !(home && home->isEnter) && !covered;
  // SetActive is called only on a change, not every frame.
  for (GameObject* button : buttons)
    if (button->activeSelf() != reachable) button->SetActive(reachable);
}

}  // namespace swish
