/*
 * Calls the static resets of the court's game classes together, so that a test does not start from
 * counters or settings an earlier test in the process left.
 */
#include "support/SceneStatics.h"

#include "game/core/Config.h"
#include "game/core/PlayerPrefs.h"
#include "game/dressing/SecurityCamera.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/OutTrigger.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"

namespace swish::testing {

void ResetCourtStatics() {
  Config::ResetStatics();
  PlayerPrefs::ResetStatics();
  GameData::ResetStatics();
  DataManager::ResetStatics();
  BasketballTrigger::ResetStatics();
  OutTrigger::ResetStatics();
  SecurityCamera::ResetStatics();
}

}  // namespace swish::testing
