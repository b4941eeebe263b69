// The settings panel, the round button that opens it, and the first-throw
// hand, shared by the three scenes; their pictures are in SettingsArt.
#pragma once

#include "engine/Math.h"
#include "game/screens/FirstThrowHint.h"

namespace swish {

class ClickReceiver;
class GameObject;
class Scene;

// The scene's settings panel (hidden) under the canvas root `root`, built on
// the first call and found on later ones.
GameObject& SettingsPanel(Scene& scene, GameObject& root);

// A round settings button "SettingsBtn" of `size` canvas units, drawn at
// `depth`, that reports to `receiver`.
GameObject& MakeSettingsButton(Scene& scene, GameObject& parent, Vector3 at, float size,
                               ClickReceiver& receiver, int depth);

// The first-throw hand for `mode`, hidden until its game starts.
FirstThrowHint& BuildFirstThrowHint(Scene& scene, GameObject& root, FirstThrowHint::Mode mode);

}  // namespace swish
