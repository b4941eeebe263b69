// The game's three scenes, registered by name with the engine's scene manager.
#pragma once

namespace swish {

class Engine;

// Registers "HomePage", "Scene1" and "Scene2".
void RegisterScenes(Engine& engine);

}  // namespace swish
