// Whether the player is with the app. The window's focus, minimise and
// background events (SDL_APP_WILLENTERBACKGROUND on a phone) and the headless
// script's "focus-lost"/"focus-gained" and "background"/"foreground" lines
// all come through here, so the game sees one leave and one return however
// many of those events arrive: the engine's ApplicationPause(true) once on
// leaving, ApplicationPause(false) once on coming back. A running game pauses
// on leaving; the sound holds until the return.
#pragma once

namespace swish {

class Engine;

class AppFocus {
 public:
  void Lose(Engine& engine);
  void Gain(Engine& engine);
  bool away() const { return away_; }

 private:
  bool away_ = false;
};

}  // namespace swish
