// Pieces every scene carries.
#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace swish {

class GameObject;
class Scene;

// The object with the scene's configuration component and its music player.
// The background clips are the engine's registered music clips, in order.
GameObject& AddConfigObject(Scene& scene);

// The click that every button of the scene makes, on the UI root.
void AddButtonClickSound(GameObject& root);

// A directional light from above and behind the player, with ambient.
GameObject& AddSun(Scene& scene, float pitchDegrees = 50, float yawDegrees = 30);

// The pause screen on `panel`, going back to `page`; its "Resume", "Replay"
// and "Exit" buttons report to it.
void BindPausePanel(GameObject& panel, GameObject& page);

// An invisible trigger box of `size` under `parent`, for the hoop's sensors.
GameObject& TriggerBox(Scene& scene, std::string name, GameObject& parent, Vector3 localPosition,
                       Vector3 size);

}  // namespace swish
