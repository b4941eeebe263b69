// The window build: what `swish` does without --headless.
//
// - With a display: a 480 × 800 window (resizable) with a GLES 3 context,
//   SDL2_mixer sound and the game started on the chosen scene. `--script FILE`
//   or `--autoplay` plays that script (or the built-in demo) in the window at
//   the script's frame time, paced by vsync.
// - With no display (no DISPLAY or WAYLAND_DISPLAY and no SDL_VIDEODRIVER), or
//   when the window cannot be opened: one line says so, and the run goes on
//   offscreen (SDL_VIDEODRIVER=offscreen). A bare `swish` plays a short tour of
//   each scene (the built-in demo on the home page), writes each run's trace
//   and pictures to a fresh folder, prints the traces' summaries and names the
//   folder. Any other command line runs as --headless would: the script (or
//   the built-in demo for --autoplay), the trace, the data folder, the
//   screenshot and every other option as given.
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

// A run with no window of its own (--headless, or no display): the headless
// runner, with pictures from a hidden offscreen context. --autoplay without a
// script plays the built-in demo.
int RunOffscreen(const AppOptions& options);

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

// A new, empty folder for the offscreen tour's pictures and traces
// ("swish-demo-XXXXXX" in the temp folder); empty, with `error` set, when it
// cannot be made.
std::string MakeDemoFolder(std::string& error);

}  // namespace swish
