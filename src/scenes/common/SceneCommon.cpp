#include "scenes/common/SceneCommon.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "scenes/audio/SoundNames.h"

namespace swish {

GameObject& AddConfigObject(Scene& scene) {
  GameObject& obj = scene.CreateObject("Config");
  auto& source = obj.AddComponent<AudioSource>();
  source.loop = true;
  source.volume = 0.6f;
  auto& config = obj.AddComponent<Config>();
  for (std::string_view name : sound::BACKGROUND_MUSIC)
    if (auto clip = scene.engine().audio().GetClip(name)) config.backgourndClips.push_back(clip);
  return obj;
}

GameObject& AddSun(Scene& scene, float pitchDegrees, float yawDegrees) {
  GameObject& sun = scene.CreateObject("Directional Light");
  sun.transform().SetRotation(Euler(pitchDegrees, yawDegrees, 0));
  sun.AddComponent<Light>();
  return sun;
}

}  // namespace swish
