// The SDL2 window with its GLES 3 context, and the translation of SDL's events
// into what the engine reads: the left mouse button or one finger as the
// primary pointer (bottom-left origin), the touch count, Escape and F12, the
// app going to the background and back, the screen's size.
#pragma once

#include <optional>
#include <string>

#include "app/AppFocus.h"

typedef struct SDL_Window SDL_Window;
typedef void* SDL_GLContext;
union SDL_Event;

namespace swish {

class Engine;

struct WindowSettings {
  std::string title = "Swish";
  int width = 480;
  int height = 800;
  bool visible = true;
  bool vsync = true;
  // The whole screen (true), a window (false), or as the display suits
  // (OpensFullscreen).
  std::optional<bool> fullscreen = false;
};

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Starts SDL's video, opens the window and makes its context current. On
  // failure returns false with a one-line reason in `error`.
  bool Open(const WindowSettings& settings, std::string& error);
  // Feeds every pending event to the engine; false once the window is closed.
  bool PumpEvents(Engine& engine);
  void Present();
  // The drawable's size in pixels.
  void DrawableSize(int& width, int& height) const;
  const std::string& videoDriver() const { return driver_; }
  bool vsync() const { return vsync_; }
  bool fullscreen() const { return fullscreen_; }
  // The app is minimised, unfocused or sent to the background.
  bool inBackground() const { return focus_.away(); }
  // Holds the screen awake or lets it sleep; a call that changes nothing costs nothing.
  void KeepScreenAwake(bool awake);

 private:
  void HandleEvent(const SDL_Event& event, Engine& engine);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  AppFocus focus_;
  bool vsync_ = false;
  bool fullscreen_ = false;
  bool awake_ = false;
  bool mouseDown_ = false;
  long long primaryFinger_ = -1;  // the finger that drives the pointer, -1 for none
  int fingers_ = 0;
  std::string driver_;
};

}  // namespace swish
