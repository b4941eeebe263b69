/*
 * Hands one engine's services to the save store and the content-table loader, and takes them away
 * again.
 */
#include "game/persistence/PersistenceBinding.h"

#include "engine/Engine.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"

namespace swish {

void PersistenceBinding::Bind(Engine& engine) {
  GameData::Bind(engine.platform(), engine.log());
  DataManager::Bind(engine.resources(), engine.log());
  // The listener holds the engine by reference, so Unbind must run before the engine is destroyed.
  GameData::SetFlushListener([&engine](const std::string& fileName, bool written) {
    engine.TraceEvent("flush", TraceFields().Add("written", written).Add("file", fileName));
  });
}

void PersistenceBinding::Unbind() {
  GameData::ResetStatics();
  DataManager::ResetStatics();
}

}  // namespace swish
