// The contest ball template (resource path "ball") and its ground shadow.
#pragma once

#include <string_view>

namespace swish {

class Engine;
class GameObject;
class Scene;

inline constexpr std::string_view COURT_SHADOW_PREFAB = "ballShadow";

// A ball held at its place (no gravity, every axis frozen) until thrown, tagged
// "basketball", with its own material so the colour ball can change texture.
GameObject& BuildCourtBall(Scene& scene);
// The shadow, tagged "Shadow", lying just above the floor.
GameObject& BuildCourtBallShadow(Scene& scene);
// Registers both prefabs.
void RegisterCourtPrefabs(Engine& engine);

}  // namespace swish
