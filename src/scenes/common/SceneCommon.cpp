/*
 * Small builders that each add one wired object or component to a scene being set up. They do not
 * depend on each other, but they look things up as they run: the engine's clips must be registered
 * before the music and click sound are added, and a pause panel needs its buttons before it is
 * bound.
 */
#include "scenes/common/SceneCommon.h"

#include "assets/audio/SoundNames.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/screens/ButtonClickSound.h"
#include "game/screens/PauseUI.h"
#include "scenes/common/WidgetKit.h"

namespace swish {

GameObject& AddConfigObject(Scene& scene) {
  GameObject& obj = scene.CreateObject("Config");
  auto& source = obj.AddComponent<AudioSource>();
  source.loop = true;
  source.volume = 0.6f;
  auto& config = obj.AddComponent<Config>();
  // A clip the engine does not have is skipped, so the list may be shorter than the table of names
  // and its positions may shift.
  for (std::string_view name : sound::BACKGROUND_MUSIC)
    if (auto clip = scene.engine().audio().GetClip(name)) config.backgourndClips.push_back(clip);
  return obj;
}

void AddButtonClickSound(GameObject& root) {
  root.AddComponent<ButtonClickSound>().clickClip =
      root.engine().audio().GetClip(sound::BUTTON_CLICK);
}

GameObject& AddSun(Scene& scene, float pitchDegrees, float yawDegrees) {
  GameObject& sun = scene.CreateObject("Directional Light");
  sun.transform().SetRotation(Euler(pitchDegrees, yawDegrees, 0));
  sun.AddComponent<Light>();
  return sun;
}

void BindPausePanel(GameObject& panel, GameObject& page) {
  auto& pause = panel.AddComponent<PauseUI>();
  pause.pageObj = &page;
  // The buttons are found by name, so renaming one on the panel means changing it here too.
  pause.resumeBtn = Child(panel, "Resume");
  pause.replayBtn = Child(panel, "Replay");
  pause.exitBtn = Child(panel, "Exit");
  BindButtons(panel, pause);
}

GameObject& TriggerBox(Scene& scene, std::string name, GameObject& parent, Vector3 localPosition,
                       Vector3 size) {
  GameObject& o = scene.CreateObject(std::move(name), &parent);
  o.transform().SetLocalPosition(localPosition);
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  // As a trigger the box reports what passes through it and does not block the ball.
  box.isTrigger = true;
  return o;
}

}  // namespace swish
