#include "app/WindowApp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

#include "app/DemoScript.h"
#include "app/GameServices.h"
#include "app/GlRenderer.h"
#include "app/HeadlessRunner.h"
#include "app/PhoneDisplay.h"
#include "app/RecordingRuns.h"
#include "app/SdlAudioBackend.h"
#include "app/SdlText.h"
#include "app/SdlWindow.h"
#include "app/UrlOpener.h"
#include "app/WindowGame.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/UIInput.h"
#include "game/core/Config.h"
#include "game/persistence/AtomicFile.h"
#include "game/platform/HostBridge.h"
#include "scenes/SceneBuilders.h"
#include "scenes/Scenes.h"

namespace swish {

namespace {

using Clock = std::chrono::steady_clock;

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

std::string VideoDriverWanted() {
  const char* v = std::getenv("SDL_VIDEODRIVER");
  return v ? v : "";
}

// Nothing to show a window on: no X or Wayland display and no driver asked for,
// or the offscreen driver asked for outright.
bool NoDisplay() {
  std::string driver = VideoDriverWanted();
  if (driver == "offscreen" || driver == "dummy") return true;
  return driver.empty() && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY");
}

// Pointer clicks on buttons need the scene's UIInput; a scene built without one
// gets one here so that the window's mouse and fingers reach its buttons.
void EnsureUIInput(Scene& scene) {
  if (!scene.FindObjectOfType<UIInput>(true)) scene.CreateObject("UIInput").AddComponent<UIInput>();
}

// Draws in the visible window during a scripted run: shows the last frame (the
// swap waits for vsync, which paces the run to real time), reads the window's
// events, then draws the new frame into the back buffer, where a screenshot
// taken after the frame still finds it.
class PresentingBackend : public RenderBackend {
 public:
  PresentingBackend(SdlWindow& window, GlRenderer& gl, Engine& engine)
      : window_(window), gl_(gl), engine_(engine) {}
  void Render(Scene& scene) override {
    if (drawn_) window_.Present();
    if (!window_.PumpEvents(engine_)) engine_.platform().Quit();
    window_.KeepScreenAwake(KeepsScreenAwake(engine_.platform().sleepTimeout(),
                                             Config::CurScreenMode, window_.inBackground()));
    // A new scene may reuse the old one's address: count loads instead.
    if (engine_.scenes().loadCount() != lastLoad_) EnsureUIInput(scene);
    lastLoad_ = engine_.scenes().loadCount();
    gl_.Render(scene);
    drawn_ = true;
  }

 private:
  SdlWindow& window_;
  GlRenderer& gl_;
  Engine& engine_;
  int lastLoad_ = -1;
  bool drawn_ = false;
};

struct DemoPart {
  const char* scene;
  std::string script;
  double seconds;
};

std::string Shot(const std::string& folder, const char* time, const char* name) {
  return std::string(time) + " screenshot " + folder + "/" + name + "\n";
}

// Counts of the trace's kinds, in first-seen order, and its end line.
std::string SummariseTrace(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::pair<std::string, int>> counts;
  std::string line, end;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string time, kind;
    words >> time >> kind;
    if (kind.empty()) continue;
    if (kind == "end") end = line.substr(line.find("end"));
    auto it =
        std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == kind; });
    if (it == counts.end())
      counts.emplace_back(kind, 1);
    else
      ++it->second;
  }
  std::string out;
  for (const auto& [kind, n] : counts)
    out += (out.empty() ? "" : ", ") + std::to_string(n) + " " + kind;
  return out + (end.empty() ? "" : "; " + end);
}

// The tour of a bare `swish` with no display: the built-in demo on the home
// page, then a throw or two in each mode, each run with its trace and pictures
// in a fresh folder of its own.
int RunOffscreenDemo(const AppOptions& options) {
  std::string error;
  const std::string folder = MakeDemoFolder(error);
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder + "/data", ec);
  if (folder.empty() || ec) {
    std::cerr << "swish: cannot make a folder for the demo: " << (ec ? ec.message() : error)
              << '\n';
    return 1;
  }
  const std::string swipe = " swipe 240 150 250 600 0.25\n";
  const std::vector<DemoPart> parts = {
      {"HomePage",
       Shot(folder, "0.8", "home.png") + DEMO_SCRIPT + Shot(folder, "1.6", "home-contest.png") +
           Shot(folder, "3.0", "home-title.png"),
       7.0},
      {"Scene1",
       Shot(folder, "1.0", "arcade.png") + "1.5" + swipe + "3.0" + swipe +
           Shot(folder, "3.6", "arcade-throw.png"),
       6.0},
      {"Scene2",
       Shot(folder, "1.0", "contest.png") + "1.5" + swipe + "3.5" + swipe +
           Shot(folder, "2.0", "contest-throw.png"),
       6.0},
  };
  int status = 0;
  for (const DemoPart& part : parts) {
    AppOptions o = options;
    o.headless = true;
    o.scene = part.scene;
    o.scriptPath.clear();
    o.seconds = part.seconds;
    o.dataDir = folder + "/data";  // the player's own save is left alone
    o.trace = folder + "/" + part.scene + "-trace.txt";
    o.screenshot.clear();
    ScreenshotRenderer shots;
    HeadlessRunner runner(o, std::cout, std::cerr);
    runner.SetHooks(ScreenshotHooks(shots));
    int rc = runner.RunScriptText(std::string("(demo of ") + part.scene + ")", part.script);
    std::cout << "swish demo: " << part.scene << ": " << SummariseTrace(o.trace) << '\n';
    if (rc != 0) status = rc;
  }
  std::cout << "swish demo: screenshots and traces are in " << folder << '\n';
  return status;
}

const char* WithoutWindowNotice(const AppOptions& options) {
  return options.bare ? "playing a short demo offscreen instead"
                      : "running offscreen instead, as --headless would";
}

// What runs when no window can be shown: a bare `swish` gets the tour; any
// other command line runs as asked, offscreen, with every option honoured.
int RunWithoutWindow(const AppOptions& options) {
  // Nothing here may need a display, whatever the environment says.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (options.bare) return RunOffscreenDemo(options);
  AppOptions offscreen = options;
  offscreen.headless = true;
  return RunOffscreen(offscreen);
}

// A script (or the built-in demo) played in the visible window.
int RunScriptInWindow(const AppOptions& options) {
  SdlWindow window;
  std::unique_ptr<GlRenderer> gl;
  std::unique_ptr<SdlText> text;
  std::unique_ptr<SdlAudioBackend> audio;
  std::unique_ptr<PresentingBackend> presenter;
  std::string error;
  if (!window.Open({"Swish", options.width, options.height, true, true, options.fullscreen},
                   error)) {
    std::cerr << "swish: " << error << "; " << WithoutWindowNotice(options) << '\n';
    return RunWithoutWindow(options);
  }
  bool ready = true;
  RunnerHooks hooks;
  hooks.prepare = [&](Engine& engine) {
    int w, h;
    window.DrawableSize(w, h);
    if (w > 0 && h > 0) engine.platform().SetScreenSize(w, h);
    text = std::make_unique<SdlText>(engine.log());
    gl = std::make_unique<GlRenderer>(engine, text.get());
    if (!gl->Init(error)) {
      ready = false;
      engine.log().Error("renderer: " + error);
      engine.platform().Quit();
      return;
    }
    presenter = std::make_unique<PresentingBackend>(window, *gl, engine);
    InstallSystemUrlOpener(engine);
    engine.SetRenderBackend(presenter.get());
    audio = std::make_unique<SdlAudioBackend>(engine.log());
    if (audio->Open()) {
      audio->SetListenerVolume(engine.audio().listenerVolume());
      engine.audio().SetBackend(audio.get());
    }
  };
  hooks.screenshot = [&](Engine& engine, const std::string& file) {
    std::string why;
    if (!gl || !gl->SaveScreenshot(file, why)) {
      engine.log().Warning("screenshot: " + why);
      return false;
    }
    return true;
  };
  HeadlessRunner runner(options, std::cout, std::cerr);
  runner.SetHooks(hooks);
  int rc = options.scriptPath.empty() ? runner.RunScriptText("(built-in demo)", DEMO_SCRIPT)
                                      : runner.Run();
  if (!ready) {
    std::cerr << "swish: the renderer cannot start: " << error << '\n';
    return 1;
  }
  return rc;
}

}  // namespace

std::string MakeDemoFolder(std::string& error) {
  std::error_code ec;
  std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  std::string base = ec ? "/tmp" : tmp.string();
  // Script lines split at spaces, so the pictures' folder may not have any.
  if (base.find_first_of(" \t") != std::string::npos) base = "/tmp";
  std::string pattern = base + "/swish-demo-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    error = pattern + ": " + std::strerror(errno);
    return {};
  }
  return pattern;
}

int RunOffscreen(const AppOptions& given) {
  if (!given.verifyFile.empty()) return RunVerify(given, std::cout, std::cerr);
  if (!given.replay.empty()) return RunHeadlessReplay(given);
  const AppOptions options = given.daily ? DailyRunOptions(given) : given;
  // Pictures come from a hidden offscreen context opened for the first one.
  ScreenshotRenderer shots;
  HeadlessRunner runner(options, std::cout, std::cerr);
  runner.SetHooks(ScreenshotHooks(shots));
  const int rc = options.autoplay && options.scriptPath.empty()
                     ? runner.RunScriptText("(built-in demo)", DEMO_SCRIPT)
                     : runner.Run();
  if (rc == 0 && !options.record.empty() &&
      !WriteFileAtomically(options.record, runner.recording().Text())) {
    std::cerr << "swish: cannot write the recording to '" << options.record << "'\n";
    return 1;
  }
  return rc;
}

ScreenshotRenderer::ScreenshotRenderer() = default;

ScreenshotRenderer::~ScreenshotRenderer() {
  renderer_.reset();
  text_.reset();
  window_.reset();
}

bool ScreenshotRenderer::Prepare(Engine& engine) {
  if (failed_) return false;
  const int w = engine.platform().screenWidth(), h = engine.platform().screenHeight();
  if (window_ && (w != width_ || h != height_)) {
    renderer_.reset();
    text_.reset();
    window_.reset();
  }
  std::string error;
  if (!window_) {
    // Pictures need no display: without one, say so to SDL rather than let it
    // try every windowing system first.
    if (NoDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window_ = std::make_unique<SdlWindow>();
    if (!window_->Open({"Swish", w, h, false, false}, error)) {
      engine.log().Error("screenshot: " + error);
      window_.reset();
      failed_ = true;
      return false;
    }
    width_ = w;
    height_ = h;
  }
  if (!renderer_ || engine_ != &engine) {
    renderer_.reset();
    text_ = std::make_unique<SdlText>(engine.log());
    renderer_ = std::make_unique<GlRenderer>(engine, text_.get());
    if (!renderer_->Init(error)) {
      engine.log().Error("screenshot: " + error);
      renderer_.reset();
      failed_ = true;
      return false;
    }
    engine_ = &engine;
  }
  return true;
}

bool ScreenshotRenderer::Save(Engine& engine, const std::string& file) {
  Scene* scene = engine.activeScene();
  if (!scene || !Prepare(engine)) return false;
  renderer_->Render(*scene);
  std::string error;
  if (!renderer_->SaveScreenshot(file, error)) {
    engine.log().Warning("screenshot: " + error);
    return false;
  }
  return true;
}

RunnerHooks ScreenshotHooks(ScreenshotRenderer& renderer) {
  RunnerHooks hooks;
  hooks.screenshot = [&renderer](Engine& engine, const std::string& file) {
    return renderer.Save(engine, file);
  };
  return hooks;
}

int RunWindow(const AppOptions& options) {
  const Clock::time_point start = Clock::now();
  const bool exitAfterFirst = EnvSet("SWISH_EXIT_AFTER_FIRST_FRAME");
  if (!options.verifyFile.empty()) return RunVerify(options, std::cout, std::cerr);
  // Recording and replaying open the window even on the offscreen driver: it
  // is the window's run that is recorded or played back.
  const bool recorded = !options.record.empty() || !options.replay.empty();
  // A display that is named but cannot be reached is no display either. The
  // assets and the font are looked up meanwhile, as they are while a window
  // opens; a run without one uses them as well.
  if (std::string why; !exitAfterFirst && !NoDisplay()) {
    ReadSceneAssetsAhead(HeadlessRunner::AssetFolder());
    SdlText::FindFontAhead();
    if (!SdlWindow::CanShowWindow(why)) {
      std::cerr << "swish: " << why << "; "
                << (recorded ? "opening the window offscreen instead"
                             : WithoutWindowNotice(options))
                << '\n';
      if (!recorded) return RunWithoutWindow(options);
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
  }
  if (!exitAfterFirst && recorded) return RunWindowGame(options);
  if (NoDisplay() && !exitAfterFirst) {
    std::cerr << "swish: no display here (no DISPLAY or WAYLAND_DISPLAY); "
              << WithoutWindowNotice(options) << '\n';
    return RunWithoutWindow(options);
  }
  if (!exitAfterFirst && (options.autoplay || !options.scriptPath.empty()))
    return RunScriptInWindow(options);
  // The game as played, every run recorded; the start-up probe times the same
  // path to its first frame.
  return RunWindowGame(options, exitAfterFirst, start);
}

}  // namespace swish
