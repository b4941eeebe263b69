/*
 * Draws one texture name when the object awakes and writes it into the machine's material, or just
 * warns when the material or the list is missing.
 */
#include "game/dressing/ChangeMachine.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace swish {

void ChangeMachine::Awake() {
  if (!machine || machineTexture.empty()) {
    engine().log().Warning("ChangeMachine on " + gameObject().name() + ": " +
                           (machine ? "no textures to pick from" : "no machine material"));
    return;
  }
  int index = engine().random().Range(0, static_cast<int>(machineTexture.size()));
  machine->textureName = machineTexture[static_cast<size_t>(index)];
}

}  // namespace swish
