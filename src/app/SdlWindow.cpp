/*
 * Opens the window and its context, then carries input from SDL's queue to the engine. PumpEvents
 * takes events off the queue; HandleEvent turns them into ScriptEvents, and Send passes those to
 * the tap if one is set, else to the engine's input, platform or focus_. PushEvent runs the other
 * way: it queues a script's event, which then comes back through the same path. Both directions
 * convert between window points from the top and drawable pixels from the bottom. Open has to
 * succeed before events are pumped or pushed, and the destructor also cleans up after an Open that
 * failed halfway.
 */
#include "app/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/PhoneDisplay.h"
#include "engine/Engine.h"

namespace swish {

namespace {

// Needs SDL's video running. A query that fails leaves its fields at DisplayFacts' own defaults.
DisplayFacts ReadDisplay() {
  DisplayFacts facts;
  facts.touchDevices = SDL_GetNumTouchDevices();
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    facts.width = mode.w;
    facts.height = mode.h;
  }
  float diagonal = 0;
  if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0) facts.dotsPerInch = diagonal;
  return facts;
}

void SetVideoHints() {
  // GLES through EGL on X11 too, so the GLES library talks to the context we make.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // The mouse is the pointer; touches are read as touches, not as a second mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

std::string EnvText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool SdlWindow::CanShowWindow(std::string& why) {
  SetVideoHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    why = std::string("no video: ") + SDL_GetError();
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // A driver that shows nothing is accepted only if SDL_VIDEODRIVER names it: with offscreen
  // running, the variable set to offscreen gives true, and an unset variable gives false.
  if ((driver != "offscreen" && driver != "dummy") || EnvText("SDL_VIDEODRIVER") == driver)
    return true;
  // SDL picks its driver when video starts, so video is stopped to let a later start choose again.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  why = "cannot reach the display";
  for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"})
    if (const std::string value = EnvText(name); !value.empty())
      why += std::string(" ") + name + "=" + value;
  return false;
}

SdlWindow::~SdlWindow() {
  // The context goes before its window, and both before the video subsystem they depend on.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const WindowSettings& settings, std::string& error) {
  SetVideoHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return false;
  }
  // Set before the steps that can still fail, so the destructor undoes this start even when Open
  // returns false.
  videoStarted_ = true;
  if (const char* d = SDL_GetCurrentVideoDriver()) driver_ = d;
  // SDL reads these attributes when it creates the window and context, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Portrait is what the game lays out for; only mobile systems' SDL back ends
  // act on the hint, and on a Linux phone the compositor turns the screen.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  // A hidden window is never fullscreen; ReadDisplay runs only for a visible one and relies on the
  // video started above.
  fullscreen_ = settings.visible && OpensFullscreen(settings.fullscreen, ReadDisplay());
  if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL ES 3 context: ") + SDL_GetError();
    return false;
  }
  if (SDL_GL_MakeCurrent(window_, context_) != 0) {
    error = std::string("cannot use the OpenGL ES context: ") + SDL_GetError();
    return false;
  }
  // SDL holds the screen awake from the moment video starts; the game decides
  // from here on.
  awake_ = !SDL_IsScreenSaverEnabled();
  // Vsync is a wish: offscreen and some drivers have none, and that is fine.
  vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0 && driver_ != "offscreen";
  return true;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
  // Both sizes stay 0 without a window; PushEvent checks for that before it divides, and
  // HandleEvent before it sends a resize.
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::KeepScreenAwake(bool awake) {
  if (!videoStarted_ || awake == awake_) return;
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
  awake_ = awake;
}

void SdlWindow::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

namespace {

ScriptEvent Pointer(ScriptVerb verb, Vector2 at) {
  ScriptEvent e;
  e.verb = verb;
  e.x0 = at.x;
  e.y0 = at.y;
  return e;
}

ScriptEvent Touches(int n) {
  ScriptEvent e;
  e.verb = ScriptVerb::Touches;
  e.touches = n;
  return e;
}

ScriptEvent KeyEvent(Key key) {
  ScriptEvent e;
  e.verb = ScriptVerb::Key;
  e.key = key;
  return e;
}

ScriptEvent ResizeEvent(int w, int h) {
  ScriptEvent e;
  e.verb = ScriptVerb::Resize;
  e.width = w;
  e.height = h;
  return e;
}

ScriptEvent Focus(ScriptVerb verb) {
  ScriptEvent e;
  e.verb = verb;
  return e;
}

}  // namespace

void SdlWindow::Send(Engine& engine, const ScriptEvent& e) {
  // away_ is updated before the tap is considered, so inBackground() also follows the window while
  // a run is recorded.
  if (e.verb == ScriptVerb::Background || e.verb == ScriptVerb::FocusLost) away_ = true;
  if (e.verb == ScriptVerb::Foreground || e.verb == ScriptVerb::FocusGained) away_ = false;
  // The tap replaces the engine here: whoever set it has to feed the events on.
  if (tap_) {
    tap_(e);
    return;
  }
  Input& input = engine.input();
  switch (e.verb) {
    case ScriptVerb::Press:
      input.QueuePress({e.x0, e.y0});
      break;
    case ScriptVerb::Move:
      input.QueueMove({e.x0, e.y0});
      break;
    case ScriptVerb::Release:
      input.QueueRelease({e.x0, e.y0});
      break;
    case ScriptVerb::Touches:
      input.SetTouchCount(e.touches);
      break;
    case ScriptVerb::Key:
      input.QueueKey(e.key);
      break;
    case ScriptVerb::Resize:
      engine.platform().SetScreenSize(e.width, e.height);
      break;
    case ScriptVerb::Background:
    case ScriptVerb::FocusLost:
      focus_.Lose(engine);
      break;
    case ScriptVerb::Foreground:
    case ScriptVerb::FocusGained:
      focus_.Gain(engine);
      break;
    default:
      break;
  }
}

bool SdlWindow::PushEvent(const ScriptEvent& script) {
  int w = 0, h = 0, ww = 0, wh = 0;
  DrawableSize(w, h);
  SDL_GetWindowSize(window_, &ww, &wh);
  // Drawable pixels from the bottom back to window points from the top.
  const int x = w > 0 ? static_cast<int>(
                            std::lround(script.x0 * static_cast<float>(ww) / static_cast<float>(w)))
                      : 0;
  // Example: drawable 960 by 1600, window 480 by 800. A script y of 400 gives (1600 - 400) * 800 /
  // 1600 = 600 from the top, which fromWindow turns back into 400.
  const int y = h > 0
                    ? static_cast<int>(std::lround((static_cast<float>(h) - script.y0) *
                                                   static_cast<float>(wh) / static_cast<float>(h)))
                    : 0;
  // Zeroing leaves button.which and motion.which at 0, so HandleEvent doesn't take the event for
  // one made from a touch, and key.repeat at 0, so it isn't dropped as a repeat.
  SDL_Event e{};
  const Uint32 id = SDL_GetWindowID(window_);
  switch (script.verb) {
    case ScriptVerb::Press:
    case ScriptVerb::Release:
      e.type = script.verb == ScriptVerb::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = script.verb == ScriptVerb::Press ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
      break;
    case ScriptVerb::Move:
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = id;
      e.motion.x = x;
      e.motion.y = y;
      break;
    case ScriptVerb::Key:
      e.type = SDL_KEYDOWN;
      e.key.windowID = id;
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = script.key == Key::Escape ? SDLK_ESCAPE : SDLK_F12;
      break;
    case ScriptVerb::Background:
    case ScriptVerb::Foreground:
    case ScriptVerb::FocusLost:
    case ScriptVerb::FocusGained: {
      // Both kinds of leaving become a focus loss; HandleEvent reports it as Background, so
      // FocusLost doesn't come back under its own verb.
      const bool away =
          script.verb == ScriptVerb::Background || script.verb == ScriptVerb::FocusLost;
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = id;
      e.window.event = away ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
      break;
    } break;
    default:
      return false;
  }
  return SDL_PushEvent(&e) == 1;
}

bool SdlWindow::PumpEvents(Engine& engine) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    // A quit doesn't end the loop: events queued behind it are still handled before false is
    // returned.
    if (e.type == SDL_QUIT) open = false;
    HandleEvent(e, engine);
  }
  return open;
}

void SdlWindow::HandleEvent(const SDL_Event& e, Engine& engine) {
  int w = 0, h = 0;
  DrawableSize(w, h);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Mouse coordinates are window points from the top; the game wants drawable
  // pixels from the bottom.
  auto fromWindow = [&](int x, int y) {
    float sx = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
    return Vector2(static_cast<float>(x) * sx, static_cast<float>(h) - static_cast<float>(y) * sy);
  };
  // SDL gives touches as fractions of the window from the top left: y = 0.25 on a drawable 1600
  // high becomes 0.75 * 1600 = 1200.
  auto fromTouch = [&](float x, float y) {
    return Vector2(x * static_cast<float>(w), (1.0f - y) * static_cast<float>(h));
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL_TOUCH_MOUSEID marks mouse events that SDL made from a touch; the finger cases handle
      // touches, so taking both would count one touch twice.
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
      mouseDown_ = true;
      Send(engine, Pointer(ScriptVerb::Press, fromWindow(e.button.x, e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Send(engine, Pointer(ScriptVerb::Move, fromWindow(e.motion.x, e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      // A release counts only after a press seen here, so the mouse sends no release without its
      // press.
      if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_ || e.button.which == SDL_TOUCH_MOUSEID)
        break;
      mouseDown_ = false;
      Send(engine, Pointer(ScriptVerb::Release, fromWindow(e.button.x, e.button.y)));
      break;
    case SDL_FINGERDOWN:
      ++fingers_;
      Send(engine, Touches(fingers_));
      // The first finger down drives the pointer, and others only change the count. If it lifts
      // while a second stays down, the second doesn't take over; the next finger to land does.
      if (primaryFinger_ < 0) {
        primaryFinger_ = static_cast<long long>(e.tfinger.fingerId);
        Send(engine, Pointer(ScriptVerb::Press, fromTouch(e.tfinger.x, e.tfinger.y)));
      }
      break;
    case SDL_FINGERMOTION:
      if (static_cast<long long>(e.tfinger.fingerId) == primaryFinger_)
        Send(engine, Pointer(ScriptVerb::Move, fromTouch(e.tfinger.x, e.tfinger.y)));
      break;
    case SDL_FINGERUP:
      fingers_ = fingers_ > 0 ? fingers_ - 1 : 0;
      Send(engine, Touches(fingers_));
      if (static_cast<long long>(e.tfinger.fingerId) == primaryFinger_) {
        primaryFinger_ = -1;
        Send(engine, Pointer(ScriptVerb::Release, fromTouch(e.tfinger.x, e.tfinger.y)));
      }
      break;
    case SDL_KEYDOWN:
      // Holding a key down makes SDL repeat the event; only the first press is passed on.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        Send(engine, KeyEvent(Key::Escape));
      if (e.key.keysym.sym == SDLK_F12) Send(engine, KeyEvent(Key::F12));
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // A drawable with no area is not passed on, so the engine keeps its last usable size.
          if (w > 0 && h > 0) Send(engine, ResizeEvent(w, h));
          break;
        // Minimising can bring both events, so Background may be sent twice in a row; away_ is
        // simply set again.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Send(engine, Focus(ScriptVerb::Background));
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Send(engine, Focus(ScriptVerb::Foreground));
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Send(engine, Focus(ScriptVerb::Background));
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Send(engine, Focus(ScriptVerb::Foreground));
      break;
    default:
      break;
  }
}

}  // namespace swish
