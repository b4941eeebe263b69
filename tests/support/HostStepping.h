// Frame stepping for fixtures that run a host bridge: the host is updated
// after every engine frame, as the app's loop does.
#pragma once

#include "engine/Engine.h"
#include "game/platform/HostBridge.h"

namespace swish::testing {

inline void StepWithHost(Engine& engine, float dt, int frames) {
  for (int i = 0; i < frames; ++i) {
    engine.Frame(dt);
    HostBridge::Current().Update();
  }
}

// Steps until `done` holds, at most `maxFrames` frames; whether it held.
template <class F>
bool StepWithHostUntil(Engine& engine, float dt, F done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    StepWithHost(engine, dt, 1);
  }
  return done();
}

}  // namespace swish::testing
