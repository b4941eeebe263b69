// The real home page scene on a fresh engine with a temporary save folder and
// the simulated host, driven frame by frame. Restart() ends the "app" (engine,
// statics and store bindings) and starts it again on the same save.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"
#include "game/core/Config.h"
#include "game/core/PlayerPrefs.h"
#include "game/persistence/GameData.h"
#include "game/persistence/PersistenceBinding.h"
#include "game/platform/HostBridge.h"
#include "game/platform/SimulatedHostBridge.h"
#include "game/screens/CoverUI.h"
#include "game/screens/HomePageUI.h"
#include "scenes/Scenes.h"

namespace swish::test {

// Knows which sources are playing, as a mixer would.
class PlayingSources : public AudioBackend {
 public:
  void Play(const AudioPlay& play) override {
    if (!play.oneShot) playing_.insert(play.sourceId);
  }
  void Stop(int sourceId) override { playing_.erase(sourceId); }
  void SetListenerVolume(float) override {}
  bool IsPlaying(int sourceId) const override { return playing_.contains(sourceId); }

 private:
  std::set<int> playing_;
};

class HomeFixture : public ::testing::Test {
 protected:
  static constexpr float DT = 1.0f / 60.0f;

  HomeFixture() {
    char pattern[] = "/tmp/swish-home-XXXXXX";
    folder_ = mkdtemp(pattern);
    ResetProcess();
  }
  ~HomeFixture() override {
    EndApp();
    ResetProcess();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Starts the app on the home page; `before` runs once the store is bound and
  // before the scene loads (to seed the save or the static state).
  void StartApp(const std::function<void(Engine&)>& before = {}) {
    EngineSettings settings;
    settings.platform.dataFolder = folder_.string();
    settings.platform.deviceId = "home-test-device";
    settings.assetFolder = std::string(SWISH_SOURCE_DIR) + "/assets";
    engine = std::make_unique<Engine>(settings);
    engine->log().SetEchoToStderr(false);
    engine->audio().SetBackend(&audio_);
    recorder = std::make_unique<TraceRecorder>(engine->trace());
    HostBridge::Install(std::make_unique<SimulatedHostBridge>(*engine, hostSettings));
    PersistenceBinding::Bind(*engine);
    RegisterScenes(*engine);
    if (before) before(*engine);
    engine->LoadSceneNow("HomePage");
    Step(DT);
  }

  void EndApp() {
    recorder.reset();
    engine.reset();
    HostBridge::Install(nullptr);
    PersistenceBinding::Unbind();
  }

  // A new run of the app on the same save file.
  void Restart(const std::function<void(Engine&)>& before = {}) {
    EndApp();
    ResetProcess();
    StartApp(before);
  }

  void Step(float seconds) {
    const int frames = std::max(1, static_cast<int>(seconds / DT + 0.5f));
    for (int i = 0; i < frames; ++i) {
      engine->Frame(DT);
      HostBridge::Current().Update();
    }
  }

  Scene& scene() { return *engine->activeScene(); }
  GameObject& Obj(std::string_view name) {
    GameObject* o = scene().FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  HomePageUI& home() { return *Obj("HomePage").GetComponent<HomePageUI>(); }

  // Clicks the active button of that name as the runner's "click" does.
  bool Click(std::string_view name) {
    GameObject* o = scene().Find(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->Click();
  }
  // Presses and releases the pointer on the middle of the object's widget.
  void Tap(std::string_view name) {
    GameObject& o = Obj(name);
    const Widget* w = o.GetComponent<Widget>();
    if (!w) w = o.GetComponentInChildren<Widget>();
    ASSERT_NE(w, nullptr) << name;
    const auto c = WidgetCorners(*w);
    const Vector2 mid = (c[0] + c[2]) * 0.5f;
    const Vector2 px{240 + mid.x * 800 / CANVAS_HEIGHT, 400 + mid.y * 800 / CANVAS_HEIGHT};
    engine->input().QueuePress(px);
    Step(DT);
    engine->input().QueueRelease(px);
    Step(DT);
  }
  // Opens the high score screen as the home page's sequence does (no button
  // of the game runs it).
  void OpenHighScore() {
    Routine r = home().StartHighScorePage();
    Step(DT);
    r.Resume();
    Step(DT);
  }
  void Back() {
    engine->input().QueueKey(Key::F12);
    Step(DT);
  }

  int HostCalls(std::string_view method) const {
    return recorder->Count("host", "method=" + std::string(method));
  }

  static std::string Text(GameObject& parent, std::string_view child) {
    Transform* t = parent.transform().Find(child);
    EXPECT_NE(t, nullptr) << child;
    const Label* label = t ? t->gameObject().GetComponent<Label>() : nullptr;
    return label ? label->text : "";
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<TraceRecorder> recorder;
  // The simulated host's answers for the next StartApp: none, by default, so
  // no one is signed in to the host's leaderboard.
  SimulatedHostSettings hostSettings;

 private:
  static void ResetProcess() {
    Config::ResetStatics();
    PlayerPrefs::ResetStatics();
    CoverUI::languageOverride.clear();
    PersistenceBinding::ResetStatics();
    HostBridge::ResetStatics();
  }

  std::filesystem::path folder_;
  PlayingSources audio_;
};

}  // namespace swish::test
