// A bare stage for the hoop's components: an engine over a fresh data folder
// (the sound flag lives in the save store), an empty scene, and helpers to
// make balls, nets and named contact objects.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/OutTrigger.h"
#include "game/persistence/GameData.h"
#include "support/TestFolder.h"

namespace swish::testing {

// Gives each test its own engine, with the process-wide game state cleared before the engine is
// built and again after it is gone. A test calls Load with a callback that builds its scene, then
// steps the engine with Frames. The static helpers only add objects to the scene they are given,
// so they serve inside a Load callback as well as on a running scene.
inline constexpr float kFrame = 1.0f / 60.0f;

class HoopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeTestFolder("hoop");
    // Statics outlive a test in the same process, so leftovers are cleared before GameData is
    // bound to the new engine.
    ResetProcessState();
    EngineSettings settings;
    settings.platform.dataFolder = folder_.string();
    settings.platform.deviceId = "hoop-test-device";
    engine_ = std::make_unique<Engine>(settings);
    engine_->log().SetEchoToStderr(false);
    GameData::Bind(engine_->platform(), engine_->log());
    GameData::SetBool("Sound", true);
  }

  void TearDown() override {
    // The engine goes before its folder is removed, so its shutdown cannot write into a deleted
    // folder.
    engine_.reset();
    ResetProcessState();
    std::filesystem::remove_all(folder_);
  }

  static void ResetProcessState() {
    Config::ResetStatics();
    GameData::ResetStatics();
    BasketballTrigger::ResetStatics();
    OutTrigger::ResetStatics();
  }

  // Loads a scene made by `build`, then runs one frame so everything starts.
  void Load(std::function<void(Scene&)> build) {
    engine_->scenes().Register("Hoop", std::move(build));
    engine_->LoadSceneNow("Hoop");
    engine_->Frame(kFrame);
  }

  static GameObject& MeshObject(Scene& s, std::string name, std::vector<Vector3> vertices,
                                Vector3 position = Vector3(0)) {
    GameObject& o = s.CreateObject(std::move(name));
    o.transform().SetPosition(position);
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(vertices);
    o.AddComponent<MeshRenderer>().mesh = mesh;
    return o;
  }

  static GameObject& Ball(Scene& s, Vector3 position = Vector3(0, 10, 0)) {
    GameObject& b = s.CreateObject("ball");
    b.SetTag("basketball");
    b.transform().SetPosition(position);
    // Without gravity the ball stays where a test puts it, so its distance to the net holds from
    // frame to frame.
    b.AddComponent<Rigidbody>().useGravity = false;
    b.AddComponent<SphereCollider>().radius = 0.12f;
    return b;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
  }

  Engine& engine() { return *engine_; }
  // Dereferences the active scene, so Load has to come first.
  Scene& scene() { return *engine_->activeScene(); }

  std::filesystem::path folder_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace swish::testing
