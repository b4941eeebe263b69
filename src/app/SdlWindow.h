// The SDL2 window with its GLES 3 context, and the translation of SDL's events
// into what the engine reads: the left mouse button or one finger as the
// primary pointer (bottom-left origin), the touch count, Escape and F12, the
// app going to the background and back, the screen's size.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/AppFocus.h"
#include "app/Script.h"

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
  // Whether a window can be shown: SDL's video starts, and on a driver that
  // shows something. When the display the environment names cannot be
  // reached, SDL quietly takes its offscreen driver instead; that is false
  // here, with a one-line reason in `why`, unless the offscreen driver was
  // asked for. On success SDL's video stays started for the window to come.
  static bool CanShowWindow(std::string& why);
  // Feeds every pending event to the engine; false once the window is closed.
  bool PumpEvents(Engine& engine);
  // With a tap, the events PumpEvents reads go to it as script events (their
  // times left 0) instead of to the engine: a run that records its input
  // feeds them itself.
  void SetEventTap(std::function<void(const ScriptEvent&)> tap) { tap_ = std::move(tap); }
  // Puts a script's pointer, key or focus event on SDL's queue as the window's
  // own event (coordinates in drawable pixels from the bottom), for the next
  // PumpEvents; false for a verb that has no such event.
  bool PushEvent(const ScriptEvent& e);
  void Present();
  // The drawable's size in pixels.
  void DrawableSize(int& width, int& height) const;
  const std::string& videoDriver() const { return driver_; }
  bool vsync() const { return vsync_; }
  bool fullscreen() const { return fullscreen_; }
  // The app is minimised, unfocused or sent to the background.
  bool inBackground() const { return away_; }
  // Holds the screen awake or lets it sleep; a call that changes nothing costs nothing.
  void KeepScreenAwake(bool awake);

 private:
  void HandleEvent(const SDL_Event& event, Engine& engine);
  void Send(Engine& engine, const ScriptEvent& e);

  std::function<void(const ScriptEvent&)> tap_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  // Leaves and returns go to the engine through focus_, or to the tap
  // (a recording run) which keeps its own; away_ is the window's own view.
  AppFocus focus_;
  bool away_ = false;
  bool vsync_ = false;
  bool fullscreen_ = false;
  bool awake_ = false;
  bool mouseDown_ = false;
  long long primaryFinger_ = -1;  // the finger that drives the pointer, -1 for none
  int fingers_ = 0;
  std::string driver_;
};

}  // namespace swish
