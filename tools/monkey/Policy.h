// How the monkey plays: at each frame it looks at the screen it is on and
// picks among the actions a player has there (taps, drags, swipes, throws,
// buttons found in the widget tree, the back key, leaving and coming back to
// the app, a window resize, the host's video answers), with weights that get
// it through every screen of both modes. It leans towards the moments where
// the game's timed sequences start: just before a buzzer, while a ball flies,
// right after the play state changes, when a station change or a banner is
// due.
//
// Everything it does is a line of the headless runner's script format, so any
// run can be played again by `swish --headless --script`.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "monkey/GameView.h"
#include "monkey/TraceNote.h"

namespace swish::monkey {

// The kinds of action, for the weights and the report.
enum class ActionKind {
  Wait,
  Tap,
  TapButton,
  ClickButton,
  Drag,
  Swipe,
  Throw,
  BackKey,
  AppSwitch,
  Resize,
  Fingers,
  HostAnswer,
  Count
};
const char* ActionName(ActionKind kind);

// The phone shapes the window is resized between, in pixels.
struct ScreenShape {
  int width, height;
};
const std::vector<ScreenShape>& PhoneShapes();

// The weights of each action kind on each kind of screen.
enum class ScreenKind { Home, Play, ComputerTurn, Sequence, Pause, Results, Continue, Count };
ScreenKind KindOf(const FrameFacts& f);
const char* ScreenKindName(ScreenKind kind);
double Weight(ScreenKind screen, ActionKind action);

class Policy {
 public:
  // `videoDelay`: the simulated host's seconds from a video request to its
  // answer, a moment worth acting at.
  Policy(uint64_t seed, float frameTime, double videoDelay);

  // What the game did since the last frame.
  void OnTrace(const TraceNote& note);
  // The script lines to feed in the frame at `frameTime`, given what the last
  // frame left (none before the first frame). Each line is "TIME VERB ARGS".
  std::vector<std::string> Next(double frameTime, const FrameFacts* last);
  // Whether Next at `frameTime` will look at the buttons (FrameFacts::buttons
  // must then be filled).
  bool WantsButtons(double frameTime) const;

  // How many actions of each kind were chosen.
  const std::map<ActionKind, int>& chosen() const { return chosen_; }

 private:
  // A line to feed later, or a choice to make then (a button is picked when
  // its panel is up, not when the pause that opens it is planned).
  struct Pending {
    double at;
    std::string line;         // VERB ARGS, without the time
    bool pickButton = false;  // instead: click or tap one of the buttons then visible
    std::string prefer;       // the button to pick if it is there ("Pause": either HUD's)
  };
  static Pending Line(double at, std::string line);
  static Pending Pick(double at, std::string prefer);

  double U(double lo, double hi);
  int I(int lo, int hi);
  bool Chance(double p);
  // A chance of a sudden move at a sequence's start, rarer in a calm run.
  bool Sudden(double p);

  void Plan(ActionKind kind, double now, const FrameFacts& f);
  void PlanTap(double now, Vector2 at, double hold);
  void PlanThrow(double now, const FrameFacts& f);
  // Clicks (by name or by a tap) one of the buttons now visible, favouring
  // the ones that move the game on.
  void PickButton(double now, const FrameFacts& f, bool allowTap, const std::string& prefer);
  // Something sudden at a moment where a sequence starts: a pause (and maybe
  // a menu choice), a button, the back key, a throw, a trip out of the app.
  void Edge(double now, const FrameFacts& f);
  void ConsiderBuzzer(double now, const FrameFacts& f);
  Vector2 RandomPoint(const FrameFacts& f);

  std::mt19937_64 rng_;
  float frameTime_;
  double videoDelay_;
  std::vector<Pending> pending_;
  std::vector<double> edges_;  // moments to act at, from the trace
  double pointerFreeAt_ = 0;   // no new gesture before this
  double nextDecision_ = 0.3;
  int turnKey_ = 0;  // the turn or level whose buzzer was considered
  int lastBuzzerKey_ = -1;
  bool othersTurn_ = false;  // the turn is player 2's or a computer's
  std::map<ActionKind, int> chosen_;
  // Each run leans its own way: every weight is scaled by a factor drawn
  // once, so some runs are patient and some restless.
  bool calm_ = false;
  double temper_[static_cast<int>(ScreenKind::Count)][static_cast<int>(ActionKind::Count)] = {};
};

// "12.345": a script TIME that falls in the frame ending at `frameTime`.
std::string ScriptTime(double frameTime, float dt);

}  // namespace swish::monkey
