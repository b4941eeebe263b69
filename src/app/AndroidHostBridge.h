// The host bridge of the Android build: the current activity through SDL's
// JNI handles. Defined in AndroidHostBridge.cpp, which only the Android build
// compiles, so only Android code may call it.
#pragma once

#include <memory>

#include "game/platform/HostBridge.h"

namespace swish {

class Engine;

std::unique_ptr<HostBridge> MakeAndroidHostBridge(Engine& engine);

}  // namespace swish
