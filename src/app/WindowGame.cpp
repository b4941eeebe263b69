/*
 * Plays the game in an SDL window on top of HeadlessRunner's frame loop, one pass of the loop in
 * RunWindowGame for each run. Hooks join the two: FrameClock gives a frame's length, PushedScript
 * puts due script events on SDL's queue, the window pumps that queue, and what its event tap
 * collects becomes the frame's input. After the frame come pictures, the present and, without
 * vsync, Pacer's wait. The window outlives the runs, while runner, renderer, text and sound are
 * made anew for each. A run that ends by asking for the daily challenge or the home page sets up
 * the next pass.
 */
#include "app/WindowGame.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "app/GlRenderer.h"
#include "app/HeadlessRunner.h"
#include "app/PhoneDisplay.h"
#include "app/Recording.h"
#include "app/RecordingRuns.h"
#include "app/SdlAudioBackend.h"
#include "app/SdlText.h"
#include "app/SdlWindow.h"
#include "app/UrlOpener.h"
#include "engine/Engine.h"
#include "game/core/Config.h"
#include "game/core/DailyChallenge.h"
#include "game/persistence/AtomicFile.h"
#include "scenes/SceneBuilders.h"

namespace swish {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double TICKS_PER_SECOND = RECORDING_TICKS_PER_SECOND;
constexpr long MAX_TICKS = RECORDING_MAX_TICKS;  // about 1/4 s; the engine caps a frame at 1/3 s
constexpr double FALLBACK_FRAME_SECONDS = 1.0 / 60.0;
// Frame times are sums of many small steps. This slack lets an event due exactly on a frame go out
// in that frame, though rounding may leave the sum a hair short.
constexpr double TIME_EPSILON = 1e-6;
constexpr int SCREENSHOT_FRAME = 60;

// The window's frame times on the 1/240 s grid.
class FrameClock {
 public:
  explicit FrameClock(float first) : first_(first) {}

  // The first call returns the given length, as there is no earlier frame to measure from. Later
  // calls add the wall time since the last one to owed_, round it to whole ticks and keep the
  // remainder. At 240 ticks a second, 17 ms is 4.08 ticks: 4 are returned (16.67 ms) and 0.33 ms
  // waits for the next frame.
  float Next() {
    const Clock::time_point now = Clock::now();
    if (!started_) {
      started_ = true;
      last_ = now;
      return first_;
    }
    owed_ += std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // At least one tick goes out, so the game's time moves on however short the frame was. owed_
    // can then turn negative: 1 ms owed with one tick of 4.17 ms given leaves -3.17 ms, which
    // later frames work off.
    const long ticks = std::clamp(std::lround(owed_ * TICKS_PER_SECOND), 1L, MAX_TICKS);
    owed_ -= static_cast<double>(ticks) / TICKS_PER_SECOND;
    // A stall is not paid back with a burst of long frames.
    if (std::fabs(owed_) > static_cast<double>(MAX_TICKS) / TICKS_PER_SECOND) owed_ = 0;
    return TickSeconds(static_cast<int>(ticks));
  }

 private:
  float first_;
  bool started_ = false;
  Clock::time_point last_;
  double owed_ = 0;
};

// A script played through the window's event path.
class PushedScript {
 public:
  explicit PushedScript(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

  // Pushes what is due by `frameTime` onto SDL's queue; what has no window
  // event goes to `more`, the pictures to `shots`.
  void Due(SdlWindow& window, double frameTime, std::vector<ScriptEvent>& more,
           std::vector<std::string>& shots) {
    // Swipes under way go before new events, so a swipe pressed in this frame gets its first move
    // or its release in the next one. A swipe of zero duration takes the release branch there, so
    // the division below never meets a zero.
    for (auto it = swipes_.begin(); it != swipes_.end();) {
      const ScriptEvent& s = *it;
      ScriptEvent at = s;
      if (frameTime + TIME_EPSILON >= s.time + s.duration) {
        at.verb = ScriptVerb::Release;
        at.x0 = s.x1;
        at.y0 = s.y1;
        window.PushEvent(at);
        it = swipes_.erase(it);
        continue;
      }
      // The share of the swipe that has passed: one that starts at 1.0 s, lasts 0.2 s and goes
      // from x 100 to x 300 has k = 0.25 and x 150 at 1.05 s.
      const auto k = static_cast<float>((frameTime - s.time) / s.duration);
      at.verb = ScriptVerb::Move;
      at.x0 = s.x0 + (s.x1 - s.x0) * k;
      at.y0 = s.y0 + (s.y1 - s.y0) * k;
      window.PushEvent(at);
      ++it;
    }
    // The walk stops at the first event still to come, so events_ has to be in time order. next_
    // only moves forward, so an event goes out once, even when a long frame covers several.
    for (; next_ < events_.size() && events_[next_].time <= frameTime + TIME_EPSILON; ++next_) {
      const ScriptEvent& e = events_[next_];
      switch (e.verb) {
        case ScriptVerb::Press:
        case ScriptVerb::Move:
        case ScriptVerb::Release:
        case ScriptVerb::Key:
        case ScriptVerb::Background:
        case ScriptVerb::Foreground:
          window.PushEvent(e);
          break;
        case ScriptVerb::Swipe: {
          ScriptEvent press = e;
          press.verb = ScriptVerb::Press;
          window.PushEvent(press);
          swipes_.push_back(e);
          break;
        }
        case ScriptVerb::Screenshot:
          shots.push_back(e.name);
          break;
        default: {
          ScriptEvent fed = e;
          fed.line = 0;
          more.push_back(fed);
          break;
        }
      }
    }
  }

  // Looks at every event, not just the last, because a swipe can outlast what starts after it: a
  // swipe at 2.0 s lasting 1.5 s ends later than a key at 3.0 s, so the result is 3.5. With no
  // events it is 0.
  double End() const {
    double end = 0;
    for (const ScriptEvent& e : events_)
      end = std::max(end, e.verb == ScriptVerb::Swipe ? e.time + e.duration : e.time);
    return end;
  }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::vector<ScriptEvent> swipes_;
};

// Without vsync, holds the loop to 60 frames a second on a steady beat (a
// sleep of whole milliseconds alone would make the frames alternate).
class Pacer {
 public:
  void Wait() {
    const Clock::time_point now = Clock::now();
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(FALLBACK_FRAME_SECONDS));
    // The beat moves on one frame from the previous deadline, not from now, so small delays are
    // made up. On the first call, or more than six frames (100 ms) past the deadline, it starts
    // afresh; otherwise a stall would be followed by a row of frames with no wait.
    next_ = next_ == Clock::time_point{} || now - next_ > frame * 6 ? now + frame : next_ + frame;
    const auto left = std::chrono::duration<double, std::milli>(next_ - now).count();
    // The sleep is asked for at least 1 ms short, since it may overrun, and the loop below spins
    // through the rest: 12.4 ms left gives a sleep of 11 ms.
    if (left > 1) SDL_Delay(static_cast<Uint32>(left - 1));
    while (Clock::now() < next_) {
    }
  }

 private:
  Clock::time_point next_{};
};

enum class NextRun { None, Daily, Home };

// What one run in the window needs beside the runner, made when its engine is.
struct WindowRun {
  // Members are destroyed in reverse order, so the renderer, which is given a pointer to the text,
  // goes before it even without the resets in RunWindowGame.
  std::unique_ptr<SdlText> text;
  std::unique_ptr<GlRenderer> gl;
  std::unique_ptr<SdlAudioBackend> audio;
};

// A failed picture is a warning and does not end the run. The "screenshot: " prefix is one that
// the keepLog hook looks for, so changing it here means changing it there.
bool SaveShot(GlRenderer* gl, Engine& engine, const std::string& file) {
  std::string why;
  if (!gl || !gl->SaveScreenshot(file, why)) {
    engine.log().Warning("screenshot: " + why);
    return false;
  }
  return true;
}

// The first run keeps the name as given and later ones add their number, so "a.rec" is followed by
// "a.rec.2" and is not overwritten.
std::string RecordFileOf(const std::string& file, int run) {
  return run == 1 ? file : file + "." + std::to_string(run);
}

}  // namespace

int RunWindowGame(const AppOptions& options, bool startProbe,
                  std::chrono::steady_clock::time_point started) {
  // This has to come before the window opens, as SDL reads the variable when its video starts. A
  // driver that is already named is kept; an empty one counts as unset.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if ((!driver || !*driver) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  RecordingRead replay;
  const bool replaying = !options.replay.empty();
  if (replaying) {
    replay = ReadRecordingFile(options.replay);
    if (!replay.ok()) {
      std::cerr << "swish: " << options.replay << ": " << replay.error << '\n';
      return EXIT_BAD_INPUT;
    }
  }
  std::vector<ScriptEvent> scriptEvents;
  if (!options.scriptPath.empty() && !replaying) {
    ScriptResult script = ReadScriptFile(options.scriptPath);
    if (!script.ok()) {
      std::cerr << "swish: " << FormatScriptError(options.scriptPath, *script.error) << '\n';
      return EXIT_BAD_INPUT;
    }
    scriptEvents = std::move(script.events);
  }
  // A replay opens at the recorded size, and the loop below does not put the window's actual size
  // into its options.
  const int openWidth = replaying ? replay.recording.settings.width : options.width;
  const int openHeight = replaying ? replay.recording.settings.height : options.height;
  // Opening the window is the driver's work on this thread; the baked assets
  // are read and the font is looked up meanwhile on others.
  ReadSceneAssetsAhead(HeadlessRunner::AssetFolder());
  SdlText::FindFontAhead();
  SdlWindow window;
  std::string error;
  if (!window.Open({"Swish", openWidth, openHeight, true, true, options.fullscreen}, error)) {
    std::cerr << "swish: " << error << '\n';
    return 1;
  }

  AppOptions run = options.daily ? DailyRunOptions(options) : options;
  int status = 0;
  for (int runNumber = 1;; ++runNumber) {
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    if (w > 0 && h > 0 && !replaying) {
      run.width = w;
      run.height = h;
    }
    PushedScript pushed(runNumber == 1 ? scriptEvents : std::vector<ScriptEvent>{});
    // A scripted run lasts as the script does; a played one until the window closes.
    if (!scriptEvents.empty() && runNumber == 1 && !run.seconds)
      run.seconds = std::max(1.0, pushed.End() + 1.0);
    if (!run.seconds) run.seconds = 86400.0;
    // The window keeps its trace to itself unless --trace asks for it.
    std::ostream nowhere(nullptr);
    // Chosen before the next line fills in run.trace; the other way round, a run that asked for no
    // trace would print one. A stream with a null buffer drops what is written to it.
    std::ostream& traceOut = run.trace.empty() ? nowhere : std::cout;
    if (run.trace.empty()) run.trace = "-";
    HeadlessRunner runner(run, traceOut, std::cerr);
    WindowRun parts;
    FrameClock clock(run.dt);
    Pacer pacer;
    std::vector<ScriptEvent> tapped;
    std::vector<std::string> shots;
    NextRun next = NextRun::None;
    bool sawGame = false, ready = true;
    window.SetEventTap([&tapped](const ScriptEvent& e) { tapped.push_back(e); });

    // The hooks and the event tap hold references to this pass's locals, so they must not be used
    // once the pass is over.
    RunnerHooks hooks;
    hooks.prepare = [&](Engine& engine) {
      parts.text = std::make_unique<SdlText>(engine.log());
      parts.gl = std::make_unique<GlRenderer>(engine, parts.text.get());
      // The hook returns nothing, so a failure travels in `ready` and `error`: the engine is told
      // to quit, and the check after the run turns it into exit status 1.
      if (!parts.gl->Init(error)) {
        ready = false;
        engine.platform().Quit();
        return;
      }
      engine.SetRenderBackend(parts.gl.get());
      // A replay opens no browser: the game's links are logged, as headless.
      if (!replaying) InstallSystemUrlOpener(engine);
      parts.audio = std::make_unique<SdlAudioBackend>(engine.log());
      // Sound is optional: if it cannot open, the run goes on without this back end.
      if (parts.audio->Open()) {
        parts.audio->SetListenerVolume(engine.audio().listenerVolume());
        engine.audio().SetBackend(parts.audio.get());
      }
    };
    // What the window's own picture, text and sound back ends say is the
    // window's, not the game's: a replay elsewhere has other back ends, or
    // none, and must come to the same trace.
    hooks.keepLog = [](LogLevel level, std::string_view text) {
      for (std::string_view backEnd : {"audio: ", "text: ", "renderer: ", "screenshot: "})
        if (text.starts_with(backEnd)) {
          std::cerr << "swish: " << LogLevelName(level) << ": " << text << '\n';
          return false;
        }
      return true;
    };
    hooks.frameSeconds = [&](Engine&) { return clock.Next(); };
    hooks.beforeFrame = [&](Engine& engine, double frameTime, std::vector<ScriptEvent>& more) {
      // The order matters: script events are pushed, the tap's list is emptied, and then the pump
      // reads the queue, so a scripted press reaches the game in the frame it is due.
      pushed.Due(window, frameTime, more, shots);
      tapped.clear();
      if (!window.PumpEvents(engine)) engine.platform().Quit();
      // A replay plays the recorded input and nothing the window reads now.
      if (!replaying)
        for (ScriptEvent& e : tapped) {
          // The event is stamped with the frame's own time, so that the recording ties it to the
          // frame that used it.
          e.time = frameTime;
          more.push_back(e);
        }
      window.KeepScreenAwake(KeepsScreenAwake(engine.platform().sleepTimeout(),
                                              Config::CurScreenMode, window.inBackground()));
    };
    hooks.afterFrame = [&](Engine& engine) {
      if (startProbe) {
        parts.gl->Finish();
        std::cout << "first-frame "
                  << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                               started)
                         .count()
                  << std::endl;
        return false;
      }
      // Limited to the first run because each run has a new engine whose count passes the same
      // frame again, which would overwrite the picture.
      if (runNumber == 1 && engine.time().frameCount == SCREENSHOT_FRAME &&
          !options.screenshot.empty())
        shots.push_back(options.screenshot);
      for (const std::string& file : shots) SaveShot(parts.gl.get(), engine, file);
      shots.clear();
      window.Present();
      if (!window.vsync()) pacer.Wait();
      if (replaying) return true;
      if (DailyChallenge::runRequested) {
        next = NextRun::Daily;
        return false;
      }
      if (run.daily) {
        // A daily run may begin on the home page, so being there ends it only after another screen
        // has been seen.
        sawGame = sawGame || Config::CurScreenMode != ScreenMode::HomePage;
        if (sawGame && Config::CurScreenMode == ScreenMode::HomePage) {
          next = NextRun::Home;
          return false;
        }
      }
      return true;
    };
    runner.SetHooks(hooks);
    // The script text is empty because the window's input comes in through beforeFrame.
    status = replaying ? runner.Replay(replay) : runner.RunScriptText("(window)", "");
    window.SetEventTap(nullptr);
    parts.gl.reset();
    parts.text.reset();
    parts.audio.reset();
    if (!ready) {
      std::cerr << "swish: the renderer cannot start: " << error << '\n';
      return 1;
    }
    // A replay is not recorded again, and a failed run is neither kept nor followed by another.
    if (replaying || status != 0) return status;
    const Recording& recording = runner.recording();
    KeepRecording(options.dataDir, recording);
    // A recording that cannot be written is reported but leaves the exit status as it is.
    if (!options.record.empty() &&
        !WriteFileAtomically(RecordFileOf(options.record, runNumber), recording.Text()))
      std::cerr << "swish: cannot write the recording to '"
                << RecordFileOf(options.record, runNumber) << "'\n";
    // Starts from the options as given, not from `run`, and drops the script and its length, which
    // belonged to the first run.
    if (next == NextRun::Daily) {
      AppOptions daily = options;
      daily.scriptPath.clear();
      daily.seconds.reset();
      run = DailyRunOptions(daily);
    } else if (next == NextRun::Home) {
      run = options;
      run.trace = options.trace;
      run.scriptPath.clear();
      run.seconds.reset();
      run.scene = "HomePage";
      run.daily = false;
    } else {
      return status;
    }
  }
}

}  // namespace swish
