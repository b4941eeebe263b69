// The window build: what `swish` does without --headless.
//
// - With a display: a 480 × 800 window (resizable) with a GLES 3 context,
//   SDL2_mixer sound and the game started on the chosen scene. `--script FILE`
//   or `--autoplay` plays that script (or the built-in demo) in the window at
//   the script's frame time, paced by vsync.
// - With no display (no DISPLAY or WAYLAND_DISPLAY and no SDL_VIDEODRIVER), or
//   when the window cannot be opened: one line says so, and a short demo of each
//   scene plays offscreen (SDL_VIDEODRIVER=offscreen); the trace's summary is
//   printed and the screenshots' folder named.
//
// `--screenshot FILE` in the window is taken after the 60th frame (the scene
// has settled and its first sounds have started); in scripted and demo runs it
// is taken at the end of the run, like the headless runner does.
//
// SWISH_EXIT_AFTER_FIRST_FRAME=1 in the environment makes the window build
// print "first-frame MS" (milliseconds since the process started) once the
// first frame is drawn and finished, and exit: the start-up benchmark's probe.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

namespace swish {

class Engine;
class GlRenderer;
class SdlText;
class SdlWindow;

int RunWindow(const AppOptions& options);

// Pictures of runs that have no window of their own (the headless runner's
// `screenshot` verb and --screenshot): the first picture opens a hidden
// offscreen GL context at the screen's size; each picture draws the scene as
// the last frame left it and writes it as a PNG.
class ScreenshotRenderer {
 public:
  ScreenshotRenderer();
  ~ScreenshotRenderer();
  ScreenshotRenderer(const ScreenshotRenderer&) = delete;
  ScreenshotRenderer& operator=(const ScreenshotRenderer&) = delete;

  bool Save(Engine& engine, const std::string& file);

 private:
  bool Prepare(Engine& engine);

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlText> text_;
  std::unique_ptr<GlRenderer> renderer_;
  Engine* engine_ = nullptr;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
};

// Hooks for a HeadlessRunner whose screenshots go through `renderer`, which
// must outlive the run.
RunnerHooks ScreenshotHooks(ScreenshotRenderer& renderer);

// The folder the offscreen demo writes its pictures and trace to.
std::string DemoFolder();

}  // namespace swish
