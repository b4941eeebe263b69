/*
 * Passes only changes of focus to the engine; away_ drops repeats of either event.
 */
#include "app/AppFocus.h"

#include "engine/Engine.h"

namespace swish {

void AppFocus::Lose(Engine& engine) {
  if (away_) return;
  away_ = true;
  engine.ApplicationPause(true);
}

void AppFocus::Gain(Engine& engine) {
  if (!away_) return;
  away_ = false;
  engine.ApplicationPause(false);
}

}  // namespace swish
