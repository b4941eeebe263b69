// Pieces every scene carries.
#pragma once

#include <string_view>

namespace swish {

class GameObject;
class Scene;

// The object with the scene's configuration component and its music player.
// The background clips are the engine's registered music clips, in order.
GameObject& AddConfigObject(Scene& scene);

// A directional light from above and behind the player, with ambient.
GameObject& AddSun(Scene& scene, float pitchDegrees = 50, float yawDegrees = 30);

}  // namespace swish
