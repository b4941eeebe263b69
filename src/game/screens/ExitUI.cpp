/*
 * Grows the dialog from its object's enabling and shrinks it away on Cancel. Exit opens the store
 * link and saves the Review flag but leaves the dialog up; the return to the game then closes it
 * through OnApplicationPause.
 */
#include "game/screens/ExitUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/GameEnums.h"
#include "game/persistence/GameData.h"

namespace swish {

void ExitUI::OnEnable() {
  if (black) black->SetActive(true);
  scene().tweens().TweenScale(gameObject(), Vector3(1), SCALE_TIME);
}

void ExitUI::OnApplicationPause(bool paused) {
  // Coming back from the store page (or from anywhere) closes the dialog.
  if (!paused) Cancel();
}

void ExitUI::UIActive(GameObject& button) {
  if (button.name() == "Sumbit")
    Exit();
  else if (button.name() == "Cancel")
    Cancel();
}

void ExitUI::Exit() {
  engine().platform().OpenURL(StoreLink());
  GameData::SetBool(ToString(DataKey::Review), true);
  GameData::Flush();
}

void ExitUI::Cancel() {
  if (black) black->SetActive(false);
  scene().tweens().TweenScale(gameObject(), Vector3(0), SCALE_TIME);
  // The object stays active until the shrink has run its time; deactivating it also lets the next
  // activation run OnEnable again.
  Invoke(&ExitUI::Hide, SCALE_TIME);
}

void ExitUI::Hide() {
  gameObject().SetActive(false);
}

std::string ExitUI::StoreLink() {
  return "market://details?id=" + std::string(PACKAGE_NAME);
}

}  // namespace swish
