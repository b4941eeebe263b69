// How the engine's own classes drive scenes: the Engine runs a scene's frame
// phases and the pending scene load, the SceneManager ends a scene's building,
// objects and prefabs report that they woke or gained a component. Game code
// never does any of this, so these calls are private to Scene and
// SceneManager and reached only through here; only src/engine includes this
// header.
#pragma once

#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace swish {

class SceneInternals {
 public:
  // The frame phases, in the order the Engine calls them.
  static void RunStart(Scene& scene) { scene.RunStart(); }
  static void RunFixedUpdate(Scene& scene) { scene.RunFixedUpdate(); }
  static void RunUpdate(Scene& scene) { scene.RunUpdate(); }
  static void RunLateUpdate(Scene& scene) { scene.RunLateUpdate(); }
  static void FlushDestroys(Scene& scene) { scene.FlushDestroys(); }
  static void RunApplicationPause(Scene& scene, bool paused) { scene.RunApplicationPause(paused); }

  static void ApplyPendingLoad(SceneManager& scenes) { scenes.ApplyPendingLoad(); }
  static void FinishBuilding(Scene& scene) { scene.FinishBuilding(); }

  static void WakeObject(Scene& scene, GameObject& object) { scene.WakeObject(object); }
  static void DisableObject(Scene& scene, GameObject& object) { scene.DisableObject(object); }
  static void OnComponentAttached(Scene& scene, Component& component) {
    scene.OnComponentAttached(component);
  }
};

}  // namespace swish
