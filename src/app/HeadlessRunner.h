// Runs the game without a window: a fixed frame time, timed input from a
// script, and the event trace (log lines included) written as text lines.
//
// A run: read the script (a bad line refuses the run, exit status 2) → build
// the engine → register the scenes → load the first scene (unknown: exit
// status 2) → frames of dt until the run's game time is reached or the game
// quits → a final trace line "end frames=N time=T reason=time|quit".
#pragma once

#include <fstream>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/Recording.h"
#include "app/Script.h"
#include "engine/Log.h"
#include "game/core/GameEnums.h"

namespace swish {

class Engine;

struct RunnerHooks {
  // Saves a picture of the current frame to `file`; returns whether it did.
  // The window build supplies it; without it a screenshot is a logged warning.
  std::function<bool(Engine&, const std::string& file)> screenshot;
  // Called once the game's scenes are registered, before the first scene is
  // checked and loaded: the place to attach a renderer, an audio back end or a
  // host (tests also register fixture scenes here).
  std::function<void(Engine&)> prepare;
  // Called before each frame with that frame's game time: events appended to
  // `more` (TIME at most the frame's) are fed in this frame exactly as script
  // lines would be, after the script's own events of the frame. A player
  // program (the monkey) acts through it, so whatever it does is a script.
  std::function<void(Engine&, double frameTime, std::vector<ScriptEvent>& more)> beforeFrame;
  // Called after each frame, once its clicks, messages and app pauses have
  // acted; returning false ends the run (the end line's reason is "stopped").
  std::function<bool(Engine&)> afterFrame;
  // The next frame's time in seconds; unset: the options' fixed dt. The
  // window's clock comes in here.
  std::function<float(Engine&)> frameSeconds;
  // Called once the game's services have set the run's process-wide state,
  // before the first scene loads: the place to set what the run starts from.
  std::function<void(Engine&)> servicesReady;
  // Whether a log line goes to the trace; unset: every one does.
  std::function<bool(LogLevel, std::string_view text)> keepLog;
};

class HeadlessRunner {
 public:
  // `out` takes the trace when it goes to "-"; `err` takes refusals.
  HeadlessRunner(AppOptions options, std::ostream& out, std::ostream& err);

  void SetHooks(RunnerHooks hooks) { hooks_ = std::move(hooks); }

  // Runs the script file named in the options (none: no input).
  int Run();
  // Runs a script given as bytes; `name` stands for its file in messages.
  int RunScriptText(std::string_view name, std::string_view bytes);
  // Plays a recording back: its settings in place of the options' (the
  // trace, screenshot and hooks stay), a fresh data folder, its frame times
  // and its input frame by frame; the trace is the recorded run's.
  int Replay(const RecordingRead& read);

  // What the last run read, frame by frame: every run is recorded.
  const Recording& recording() const { return recording_; }

  // Where the data folder and the assets come from.
  static std::string AssetFolder();

 private:
  // A run: set-up (the engine, its scenes, the first scene checked), the
  // trace opened and its first line, the game's services, the script played
  // frame by frame, then the teardown and the end line.
  int RunEvents(const std::vector<ScriptEvent>& events);
  // Where the trace goes (the log lines with it); null, with a refusal on
  // `err`, when its file cannot be written.
  std::ostream* OpenTrace(Engine& engine, std::ofstream& file);
  std::ostream* SetLogSink(Engine& engine, std::ostream* out);
  // The run's game time: the option, else the script's last event + 1 s.
  double RunSeconds(const std::vector<ScriptEvent>& events) const;
  void TraceRunLine(Engine& engine, double runSeconds);

  // The run's settings as a recording states them.
  RecordedSettings Settings() const;
  // Keeps the run's best game of each mode for the recording.
  void NoteGameOver(GameStatusMode& last);

  AppOptions options_;
  const RecordingRead* replay_ = nullptr;
  Recording recording_;
  std::ostream& out_;
  std::ostream& err_;
  RunnerHooks hooks_;
};

}  // namespace swish
