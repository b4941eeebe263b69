/*
 * Owns the services and drives the active scene through each frame. Variable frame time feeds an
 * accumulator, from which whole fixed steps are taken before the once-per-frame work. Scene
 * changes are applied only at the two ends of Frame, so the scene pointer it holds stays good in
 * between.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/internal/SceneInternals.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderBackend.h"

namespace swish {

Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)),
      random_(settings_.seed),
      resources_(log_),
      platform_(settings_.platform),
      audio_(trace_, time_),
      scenes_(*this) {
  time_.fixedDeltaTime = settings_.fixedDeltaTime;
  resources_.SetAssetFolder(settings_.assetFolder);
}

// Unloads while the services are still alive, since members are destroyed only after this body.
Engine::~Engine() {
  scenes_.Unload();
}

Scene* Engine::activeScene() const {
  return scenes_.active();
}

void Engine::LoadSceneNow(std::string_view name) {
  scenes_.LoadScene(name);
  SceneInternals::ApplyPendingLoad(scenes_);
}

void Engine::Frame(float dt) {
  dt = std::clamp(dt, 0.0f, settings_.maxFrameTime);
  ++time_.frameCount;
  time_.time += dt;
  time_.frameDeltaTime = dt;
  time_.deltaTime = dt;
  input_.BeginFrame();
  SceneInternals::ApplyPendingLoad(scenes_);  // a first scene asked for before any frame

  Scene* scene = scenes_.active();
  if (scene) {
    SceneInternals::RunStart(*scene);
    fixedAccumulator_ += dt;
    int steps = 0;
    time_.inFixedStep = true;
    // Code run inside the fixed steps reads the step length as deltaTime; the frame's own value
    // returns after the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    // With 1/60 s steps, a 0.04 s frame runs two and carries about 0.0067 s over. The small
    // tolerance stops rounding from delaying a step that is due.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime &&
           steps < settings_.maxFixedStepsPerFrame) {
      fixedAccumulator_ -= time_.fixedDeltaTime;
      time_.fixedTime += time_.fixedDeltaTime;
      SceneInternals::RunFixedUpdate(*scene);
      scene->physics().Step(time_.fixedDeltaTime);
      ++steps;
    }
    // Drops the backlog at the cap, so one slow frame does not burden the next ones.
    if (steps == settings_.maxFixedStepsPerFrame) fixedAccumulator_ = 0;
    time_.inFixedStep = false;
    time_.deltaTime = dt;
    SceneInternals::RunUpdate(*scene);
    scene->scheduler().RunDue(time_.time);
    SceneInternals::RunLateUpdate(*scene);
    scene->tweens().Advance(dt);
    if (renderer_) renderer_->Render(*scene);
    SceneInternals::FlushDestroys(*scene);
  }
  SceneInternals::ApplyPendingLoad(scenes_);
}

bool Engine::SendMessage(std::string_view objectName, std::string_view method,
                         std::string_view text) {
  Scene* scene = scenes_.active();
  GameObject* target = scene ? scene->Find(objectName) : nullptr;
  bool handled = false;
  if (target)
    for (size_t i = 0; i < target->components().size(); ++i)
      handled = target->components()[i]->OnMessage(method, text) || handled;
  // Every component gets the message, even after one has handled it, because OnMessage stands left
  // of the ||.
  if (!handled)
    log_.Warning("SendMessage: nobody took " + std::string(objectName) + "." + std::string(method));
  return handled;
}

void Engine::ApplicationPause(bool paused) {
  audio_.SetPaused(paused);
  if (Scene* scene = scenes_.active()) SceneInternals::RunApplicationPause(*scene, paused);
}

}  // namespace swish
