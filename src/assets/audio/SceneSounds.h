// The synthesized clips of all three scenes (names in SoundNames.h).
#pragma once

namespace swish {

class Engine;

// Registers every clip with the engine's audio system. The clips are
// synthesized once per process; each engine gets its own copies.
void RegisterSceneSounds(Engine& engine);

// Synthesizes the clips now if this process has not yet, so that it can run
// on another thread while the art is painted. Thread-safe.
void PrepareSceneSounds();

}  // namespace swish
