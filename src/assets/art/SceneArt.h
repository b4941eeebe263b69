// The generated art of all three scenes: textures and sprite atlases painted
// by code at start-up (names in ArtNames.h).
#pragma once

#include "assets/art/ArtPieces.h"

namespace swish {

class Engine;

// Paints every texture and lays out every sprite. Pure: the same pictures on
// every call.
GeneratedArt GenerateSceneArt();

// Registers the art with the engine's texture library. The pictures are
// painted once per process and each engine gets its own copies, so a scene
// that edits a texture never changes another engine's.
void RegisterSceneArt(Engine& engine);

}  // namespace swish
