// The arcade machine's ball, the pool "Balls" item "ball": on layer 10 and
// tagged "basketball" so a press can pick it up where it lies.
#pragma once

#include <string_view>

namespace swish {

class Engine;
class GameObject;
class Scene;

inline constexpr std::string_view ARCADE_BALL_PREFAB = "toulanjiBall";
inline constexpr int ARCADE_BALL_LAYER = 10;
inline constexpr float ARCADE_BALL_RADIUS = 0.12f;

GameObject& BuildArcadeBall(Scene& scene);
// Registers the prefab under ARCADE_BALL_PREFAB.
void RegisterArcadePrefabs(Engine& engine);

}  // namespace swish
