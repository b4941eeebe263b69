// One rendered frame on the machine's GL (llvmpipe here), from the renderer's
// walk of the scene to glFinish, at each screen shape the game ships for:
// 480 × 800, a phone's 1080 × 2340 and the same phone on its side, so a shape
// is read against the others in one run. "Synthetic" is a phone-sized
// stand-in (a 20,000-triangle lit, textured room, six balls with blob shadows,
// a 400-vertex net rewritten every frame, 15 widgets with text); "Scene2" is
// the contest court, the busiest of the game's scenes, and "Scene1" the arcade,
// each after a second of play. "ScreenFillFloor" is one opaque picture over
// the whole screen: what no frame of a textured game can go below on this GL.
// "overdraw" is the fragments shaded per screen pixel (counted by the renderer
// in one extra frame), "scale" the 3D view's render scale (the argument s is
// the setting in hundredths, 0 to choose from the screen size, so the phone is
// also drawn at full scale beside it), and "cpu_ms" the CPU time of the whole
// process per frame, the GL's threads with it: on a busy machine it moves less
// than the frame's time does.
// Run with LP_NUM_THREADS=2 (and taskset) for a two-core machine's figure.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GlRenderer.h"
#include "app/SdlText.h"
#include "app/SdlWindow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "game/core/PlayerPrefs.h"
#include "scenes/Scenes.h"

namespace swish {
namespace {

// A window of the shape measured, opened again when the shape changes (a
// larger back buffer would cost its clears).
SdlWindow* Window(int width, int height) {
  static std::unique_ptr<SdlWindow> window;
  static int openWidth = 0, openHeight = 0;
  if (window && openWidth == width && openHeight == height) return window.get();
  window.reset();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  window = std::make_unique<SdlWindow>();
  std::string error;
  if (!window->Open({"bench", width, height, false, false}, error)) {
    window.reset();
    return nullptr;
  }
  openWidth = width;
  openHeight = height;
  return window.get();
}

std::shared_ptr<Texture> Checker(const std::string& name, int size) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width = t->height = size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint8_t v = ((x / 16 + y / 16) % 2) ? 200 : 90;
      t->rgba.insert(t->rgba.end(), {v, static_cast<uint8_t>(v / 2), 40, 255});
    }
  return t;
}

// A net of rings × segments vertices that the benchmark rewrites every frame.
std::shared_ptr<Mesh> NetMesh(int rings, int segments) {
  auto m = std::make_shared<Mesh>();
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
      float rad = 0.24f - 0.008f * static_cast<float>(r);
      m->vertices.push_back({rad * std::cos(a), -0.04f * static_cast<float>(r), rad * std::sin(a)});
      m->uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                       static_cast<float>(r) / static_cast<float>(rings)});
    }
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      auto i = [&](int rr, int ss) { return static_cast<uint32_t>(rr * segments + ss % segments); };
      m->triangles.insert(m->triangles.end(), {i(r, s), i(r + 1, s), i(r, s + 1), i(r, s + 1),
                                               i(r + 1, s), i(r + 1, s + 1)});
    }
  m->RecalculateNormals();
  return m;
}

void BuildSynthetic(Scene& s) {
  GameObject& cam = s.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 1.8f, -6});
  cam.transform().SetEulerAngles({12, 0, 0});
  cam.AddComponent<Camera>();
  GameObject& sun = s.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, 30, 0});
  sun.AddComponent<Light>();

  auto wood = Material::Make("wood", {1, 1, 1, 1}, "checker");
  // The room: ten spheres of 2,000 triangles each make up its 20,000.
  for (int i = 0; i < 10; ++i) {
    GameObject& o = s.CreateObject("Room" + std::to_string(i));
    o.transform().SetPosition(
        {static_cast<float>(i % 5) * 2 - 4, static_cast<float>(i / 5) * 2.5f, 6});
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = Mesh::Sphere(1.2f, 40, 25);
    r.material = wood;
  }
  GameObject& floor = s.CreateObject("Floor");
  auto& fr = floor.AddComponent<MeshRenderer>();
  fr.mesh = Mesh::Plane(30, 30, 8);
  fr.material = wood;

  auto ball = Material::Make("ball", {1, 0.5f, 0.1f, 1}, "checker");
  auto shadow = Material::Make("shadow", {0, 0, 0, 0.4f});
  shadow->blend = Material::Blend::Transparent;
  shadow->shading = Material::Shading::Unlit;
  for (int i = 0; i < 6; ++i) {
    GameObject& b = s.CreateObject("Ball" + std::to_string(i));
    b.transform().SetPosition(
        {static_cast<float>(i) * 0.6f - 1.5f, 1.0f + 0.2f * static_cast<float>(i), 1});
    auto& r = b.AddComponent<MeshRenderer>();
    r.mesh = Mesh::Sphere(0.12f);
    r.material = ball;
    GameObject& sh = s.CreateObject("Shadow" + std::to_string(i));
    sh.transform().SetPosition({static_cast<float>(i) * 0.6f - 1.5f, 0.01f, 1});
    auto& sr = sh.AddComponent<MeshRenderer>();
    sr.mesh = Mesh::Plane(0.3f, 0.3f);
    sr.material = shadow;
  }
  GameObject& net = s.CreateObject("Net");
  net.transform().SetPosition({0, 2.6f, 3});
  auto& nr = net.AddComponent<MeshRenderer>();
  nr.mesh = NetMesh(20, 20);
  nr.material = Material::Make("net", {1, 1, 1, 0.9f});
  nr.material->blend = Material::Blend::Transparent;
  nr.material->doubleSided = true;

  GameObject& root = s.CreateObject("UI Root");
  root.AddComponent<UIRoot>();
  for (int i = 0; i < 15; ++i) {
    GameObject& w = s.CreateObject("W" + std::to_string(i), &root);
    w.transform().SetLocalPosition(
        {static_cast<float>(i % 3) * 250 - 250, 600 - static_cast<float>(i / 3) * 120, 0});
    if (i % 2) {
      auto& l = w.AddComponent<Label>();
      l.text = i % 4 == 1 ? "得分 " + std::to_string(i * 7) : "Score " + std::to_string(i);
    } else {
      auto& sp = w.AddComponent<Sprite>();
      sp.width = 200;
      sp.height = 90;
      sp.color = {0.2f, 0.5f, 0.9f, 0.8f};
    }
  }
}

// The floor under every frame at a shape: one opaque picture stretched over
// the whole screen, the least a frame that fills the screen with anything but
// a flat colour costs on this GL (the widget that hides the screen is all
// that is drawn).
void BuildFill(Scene& s) {
  GameObject& root = s.CreateObject("UI Root");
  root.AddComponent<UIRoot>();
  GameObject& w = s.CreateObject("Fill", &root);
  auto& sp = w.AddComponent<Sprite>();
  sp.atlas = "bench";
  sp.spriteName = "fill";
  sp.width = sp.height = 4000;
}

double ProcessCpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

class RenderBench {
 public:
  RenderBench(const char* scene, int width, int height, float renderScale) {
    PlayerPrefs::Current().renderScale = renderScale;
    engine_ = std::make_unique<Engine>();
    engine_->platform().SetScreenSize(width, height);
    RegisterScenes(*engine_);
    engine_->textures().Register(Checker("checker", 256));
    engine_->scenes().Register("Synthetic", BuildSynthetic);
    engine_->textures().RegisterSprite("bench", "fill", {"checker", 0, 0, 256, 256});
    engine_->scenes().Register("Fill", BuildFill);
    if (!engine_->scenes().Has(scene)) return;
    engine_->LoadSceneNow(scene);
    for (int i = 0; i < 60; ++i) engine_->Frame(1 / 60.f);
    text_ = std::make_unique<SdlText>(engine_->log());
    gl_ = std::make_unique<GlRenderer>(*engine_, text_.get());
    std::string error;
    if (!gl_->Init(error)) gl_.reset();
    if (GameObject* net = engine_->activeScene()->Find("Net"))
      net_ = net->GetComponent<MeshRenderer>()->mesh;
  }
  bool ok() const { return gl_ != nullptr; }
  void Frame(float t) {
    if (net_) {
      for (size_t i = 0; i < net_->vertices.size(); ++i)
        net_->vertices[i].y += 0.0005f * std::sin(t + static_cast<float>(i));
      net_->MarkChanged();
    }
    gl_->Render(*engine_->activeScene());
    gl_->Finish();
  }
  const GlRenderer::Stats& stats() const { return gl_->lastFrameStats(); }
  double Overdraw() { return gl_->MeasureOverdraw(*engine_->activeScene()); }

 private:
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SdlText> text_;
  std::unique_ptr<GlRenderer> gl_;
  std::shared_ptr<Mesh> net_;
};

void RunFrames(benchmark::State& state, const char* scene) {
  const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const float renderScale = static_cast<float>(state.range(2)) / 100;
  if (!Window(width, height)) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  RenderBench bench(scene, width, height, renderScale);
  if (!bench.ok()) {
    state.SkipWithError("scene or renderer missing");
    return;
  }
  bench.Frame(0);  // first uploads
  float t = 0;
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) bench.Frame(t += 0.016f);
  state.counters["cpu_ms"] =
      1000 * (ProcessCpuSeconds() - cpu0) / static_cast<double>(state.iterations());
  const GlRenderer::Stats stats = bench.stats();
  state.counters["draws"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["scale"] = stats.renderScale;
  state.counters["overdraw"] = bench.Overdraw();
}

void Shapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h", "s"});
  b->Args({480, 800, 0})->Args({1080, 2340, 100})->Args({1080, 2340, 0})->Args({2340, 1080, 0});
}

void BM_ScreenFillFloor(benchmark::State& state) {
  RunFrames(state, "Fill");
}
void BM_SyntheticFrame(benchmark::State& state) {
  RunFrames(state, "Synthetic");
}
void BM_Scene1Frame(benchmark::State& state) {
  RunFrames(state, "Scene1");
}
void BM_Scene2Frame(benchmark::State& state) {
  RunFrames(state, "Scene2");
}
BENCHMARK(BM_ScreenFillFloor)->Apply(Shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyntheticFrame)->Apply(Shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scene1Frame)->Apply(Shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scene2Frame)->Apply(Shapes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace swish

BENCHMARK_MAIN();
