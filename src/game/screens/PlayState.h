// Every change of the play state goes through here so that the event trace
// shows it (kind "state", field "mode"): a replay or a bot reads the game's
// flow from these lines.
#pragma once

#include "engine/Engine.h"
#include "engine/Trace.h"
#include "game/core/Config.h"
#include "game/core/GameEnums.h"

namespace swish {

inline void SetPlayState(Engine& engine, GameStatusMode mode) {
  if (Config::CurGameStatusMode == mode) return;
  Config::CurGameStatusMode = mode;
  engine.TraceEvent("state", TraceFields().Add("mode", ToString(mode)));
}

}  // namespace swish
