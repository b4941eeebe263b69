// The engine: services (time, input, log, trace, random, resources, platform,
// audio), the scene manager, and the frame loop. Everything game code needs is
// reached through the Engine its object belongs to; there are no globals.
//
// One frame (Frame):
//   input → pending first scene → Start of new components → fixed steps
//   (FixedUpdate, physics step with its trigger/collision events; as many as the
//   frame time needs, capped) → Update → due timed routines and delayed calls →
//   LateUpdate, tweens → render → deferred destroys → pending scene load.
// A frame's duration is capped at 1/3 s.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Texture.h"

namespace swish {

class RenderBackend;
class Scene;

struct EngineSettings {
  float fixedDeltaTime = 1.0f / 60.0f;
  int maxFixedStepsPerFrame = 20;  // 1/3 s of fixed steps
  float maxFrameTime = 1.0f / 3.0f;
  uint64_t seed = 1;
  PlatformSettings platform;
  std::string assetFolder;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  Platform& platform() { return platform_; }
  AudioSystem& audio() { return audio_; }
  TextureLibrary& textures() { return textures_; }
  SceneManager& scenes() { return scenes_; }
  ObjectRegistry& registry() { return registry_; }
  const EngineSettings& settings() const { return settings_; }

  Scene* activeScene() const;
  void SetRenderBackend(RenderBackend* renderer) { renderer_ = renderer; }

  // Runs one frame of `dt` seconds.
  void Frame(float dt);
  // Loads a scene now (before the first frame, or in tests).
  void LoadSceneNow(std::string_view name);

  // Sends a message by name to the active object with that name; logs a
  // warning if no object or component takes it.
  bool SendMessage(std::string_view objectName, std::string_view method, std::string_view text);
  // The app goes to the background (true) or comes back (false).
  void ApplicationPause(bool paused);

  // Emits a trace event stamped with the current game time.
  void TraceEvent(std::string_view kind, const TraceFields& fields) {
    trace_.Emit(time_.time, kind, fields);
  }

 private:
  EngineSettings settings_;
  Time time_;
  Input input_;
  Log log_;
  Trace trace_;
  Random random_;
  Resources resources_;
  Platform platform_;
  AudioSystem audio_;
  TextureLibrary textures_;
  ObjectRegistry registry_;
  SceneManager scenes_;
  RenderBackend* renderer_ = nullptr;
  double fixedAccumulator_ = 0;
};

}  // namespace swish
