// One builder per scene; each makes every object, component and reference of
// its scene. Prefabs and generated assets are registered once per engine.
#pragma once

#include <string>

namespace swish {

class Engine;
class Scene;

void BuildHomePage(Scene& scene);
void BuildScene1(Scene& scene);  // the arcade machine
void BuildScene2(Scene& scene);  // the three-point contest court

// Registers the prefabs (resource path "ball", the arcade's pool ball), the
// generated textures, sprites and sound clips with the engine. Safe to call
// more than once.
void RegisterSceneAssets(Engine& engine);

// Starts reading the generated assets (the baked file in `assetFolder`, or the
// build's) on a thread of its own, for a start that has other work meanwhile:
// the first RegisterSceneAssets waits for it instead of reading them itself.
// Later calls do nothing.
void ReadSceneAssetsAhead(const std::string& assetFolder);

}  // namespace swish
