#include "app/HeadlessRunner.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>

#include "app/AppFocus.h"
#include "app/AssetLocation.h"
#include "app/GameServices.h"
#include "app/UrlOpener.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/LayoutReport.h"
#include "engine/ui/Widget.h"
#include "game/core/Config.h"
#include "game/core/DailyChallenge.h"
#include "game/core/Data.h"
#include "game/core/PlayerPrefs.h"
#include "game/platform/HostBridge.h"
#include "game/screens/CoverUI.h"
#include "scenes/Scenes.h"

namespace swish {

namespace {

// Float frame times summed in double never land exactly on a script's TIME.
constexpr double TIME_EPSILON = 1e-6;
constexpr double MAX_RUN_SECONDS = 86400.0;
// Hexadecimal digits of a daily result's check value.
constexpr size_t CHECK_DIGITS = 12;

// Six significant digits, and never in exponent form: the trace's numbers are
// plain decimals.
std::string FormatSeconds(double value) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  if (!std::strchr(buf, 'e')) return buf;
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string(buf);
}

// The active object with this name that carries a button, if any.
Button* FindButton(Scene& scene, std::string_view name) {
  for (const auto& object : scene.objects()) {
    if (object->destroyPending() || !object->activeInHierarchy() || object->name() != name)
      continue;
    if (Button* button = object->GetComponent<Button>()) return button;
  }
  return nullptr;
}

double EventEnd(const ScriptEvent& e) {
  return e.verb == ScriptVerb::Swipe ? e.time + e.duration : e.time;
}

}  // namespace

HeadlessRunner::HeadlessRunner(AppOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

std::string HeadlessRunner::AssetFolder() {
  return FindAssetFolder(AssetSearch::FromProcess()).folder;
}

int HeadlessRunner::Run() {
  if (options_.scriptPath.empty()) return RunEvents({});
  ScriptResult script = ReadScriptFile(options_.scriptPath);
  if (!script.ok()) {
    err_ << "swish: " << FormatScriptError(options_.scriptPath, *script.error) << '\n';
    return EXIT_BAD_INPUT;
  }
  return RunEvents(script.events);
}

int HeadlessRunner::RunScriptText(std::string_view name, std::string_view bytes) {
  ScriptResult script = ReadScript(bytes);
  if (!script.ok()) {
    err_ << "swish: " << FormatScriptError(name, *script.error) << '\n';
    return EXIT_BAD_INPUT;
  }
  return RunEvents(script.events);
}

int HeadlessRunner::Replay(const RecordingRead& read) {
  if (!read.ok()) {
    err_ << "swish: " << read.error << '\n';
    return EXIT_BAD_INPUT;
  }
  const RecordedSettings& s = read.recording.settings;
  options_.scene = s.scene;
  options_.seed = s.seed;
  options_.width = s.width;
  options_.height = s.height;
  options_.dt = s.dt;
  options_.seconds = s.seconds;
  options_.host = s.host;
  options_.hostSettings = s.hostSettings;
  options_.lang = s.lang;
  options_.scriptPath = s.script;
  options_.daily = false;  // the challenge is resumed as recorded, its table left alone
  // The recorded run's save is not in the recording: the replay starts from
  // none, in a folder of its own that goes with it.
  std::string folder = std::filesystem::temp_directory_path().string() + "/swish-replay-XXXXXX";
  if (!mkdtemp(folder.data())) {
    err_ << "swish: cannot make a data folder for the replay\n";
    return 1;
  }
  options_.dataDir = folder;
  replay_ = &read;
  const int rc = RunEvents({});
  replay_ = nullptr;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return rc;
}

namespace {

// Feeds a script's events to an engine frame by frame: pointer, key, touch and
// resize input is queued before the frame that reads it; clicks, messages,
// app pauses and screenshots act on the scene as that frame left it, so their
// effects carry the frame's time. A swipe is a press, a move every frame and
// a release at its end.
class ScriptPlayer {
 public:
  using Screenshot = std::function<void(const std::string& file)>;
  // Each event fed that changes play (all but screenshots), with its place among them.
  using Fed = std::function<void(const ScriptEvent& e, int ordinal)>;

  ScriptPlayer(Engine& engine, const std::vector<ScriptEvent>& events, Screenshot screenshot,
               Fed fed)
      : engine_(engine),
        events_(events),
        screenshot_(std::move(screenshot)),
        fed_(std::move(fed)) {}

  // Queues what the frame ending at `frameTime` reads: the running swipes'
  // moves and releases, then the script's events that are due, then those a
  // player program adds (`beforeFrame`).
  void BeforeFrame(double frameTime, const RunnerHooks& hooks) {
    frameTime_ = frameTime;
    MoveSwipes();
    afterFrame_.clear();
    for (; next_ < events_.size() && events_[next_].time <= frameTime + TIME_EPSILON; ++next_)
      Feed(events_[next_]);
    if (!hooks.beforeFrame) return;
    more_.clear();
    hooks.beforeFrame(engine_, frameTime, more_);
    for (ScriptEvent& e : more_) {
      // Input of the run itself (the window's) is numbered by its place in the run.
      if (e.line == 0) e.line = fedCount_ + 1;
      added_.push_back(std::move(e));
      Feed(added_.back());
    }
  }

  // What acts on the scene as the frame left it.
  void AfterFrame() {
    for (const ScriptEvent* e : afterFrame_) Act(*e);
  }

 private:
  void EmitInput(const TraceFields& fields) { engine_.trace().Emit(frameTime_, "input", fields); }

  void MoveSwipes() {
    for (auto it = swipes_.begin(); it != swipes_.end();) {
      const ScriptEvent& s = **it;
      TraceFields f;
      if (frameTime_ + TIME_EPSILON >= s.time + s.duration) {
        engine_.input().QueueRelease({s.x1, s.y1});
        EmitInput(f.Add("verb", "release").Add("x", s.x1).Add("y", s.y1).Add("line", s.line));
        it = swipes_.erase(it);
        continue;
      }
      float k = static_cast<float>((frameTime_ - s.time) / s.duration);
      Vector2 at{s.x0 + (s.x1 - s.x0) * k, s.y0 + (s.y1 - s.y0) * k};
      engine_.input().QueueMove(at);
      EmitInput(f.Add("verb", "move").Add("x", at.x).Add("y", at.y).Add("line", s.line));
      ++it;
    }
  }

  void Feed(const ScriptEvent& e) {
    if (e.verb != ScriptVerb::Screenshot) fed_(e, ++fedCount_);
    Input& input = engine_.input();
    TraceFields f;
    f.Add("verb", ScriptVerbName(e.verb));
    switch (e.verb) {
      case ScriptVerb::Press:
        input.QueuePress({e.x0, e.y0});
        f.Add("x", e.x0).Add("y", e.y0);
        break;
      case ScriptVerb::Move:
        input.QueueMove({e.x0, e.y0});
        f.Add("x", e.x0).Add("y", e.y0);
        break;
      case ScriptVerb::Release:
        input.QueueRelease({e.x0, e.y0});
        f.Add("x", e.x0).Add("y", e.y0);
        break;
      case ScriptVerb::Swipe:
        input.QueuePress({e.x0, e.y0});
        f.Add("x0", e.x0).Add("y0", e.y0).Add("x1", e.x1).Add("y1", e.y1);
        f.Add("duration", FormatSeconds(e.duration));
        swipes_.push_back(&e);
        break;
      case ScriptVerb::Touches:
        input.SetTouchCount(e.touches);
        f.Add("n", e.touches);
        break;
      case ScriptVerb::Key:
        input.QueueKey(e.key);
        f.Add("key", e.key == Key::Escape ? "Escape" : "F12");
        break;
      case ScriptVerb::Resize:
        // As the window's resize event: the new size holds from this frame on.
        engine_.platform().SetScreenSize(e.width, e.height);
        f.Add("width", e.width).Add("height", e.height);
        break;
      case ScriptVerb::Click:
        f.Add("name", e.name);
        afterFrame_.push_back(&e);
        break;
      case ScriptVerb::Message:
        f.Add("object", e.name).Add("method", e.method).Add("text", e.text);
        afterFrame_.push_back(&e);
        break;
      case ScriptVerb::Screenshot:
        f.Add("file", e.name);
        afterFrame_.push_back(&e);
        break;
      case ScriptVerb::Background:
      case ScriptVerb::Foreground:
      case ScriptVerb::FocusLost:
      case ScriptVerb::FocusGained:
        afterFrame_.push_back(&e);
        break;
    }
    EmitInput(f.Add("line", e.line));
  }

  void Act(const ScriptEvent& e) {
    switch (e.verb) {
      case ScriptVerb::Click: {
        Scene* scene = engine_.activeScene();
        Button* button = scene ? FindButton(*scene, e.name) : nullptr;
        if (!button)
          engine_.log().Warning("click " + e.name + ": no active button with that name");
        else if (!button->Click())
          engine_.log().Warning("click " + e.name + ": the button takes no clicks");
        break;
      }
      case ScriptVerb::Message:
        engine_.SendMessage(e.name, e.method, e.text);
        break;
      // As the window's events: one leave and one return, however many lines.
      case ScriptVerb::Background:
      case ScriptVerb::FocusLost:
        focus_.Lose(engine_);
        break;
      case ScriptVerb::Foreground:
      case ScriptVerb::FocusGained:
        focus_.Gain(engine_);
        break;
      case ScriptVerb::Screenshot:
        screenshot_(e.name);
        break;
      default:
        break;
    }
  }

  Engine& engine_;
  const std::vector<ScriptEvent>& events_;
  Screenshot screenshot_;
  AppFocus focus_;
  Fed fed_;
  int fedCount_ = 0;
  double frameTime_ = 0;
  size_t next_ = 0;
  std::vector<const ScriptEvent*> swipes_;
  std::vector<const ScriptEvent*> afterFrame_;
  // What the beforeFrame hook adds; a deque, so that the swipes' pointers stay good.
  std::deque<ScriptEvent> added_;
  std::vector<ScriptEvent> more_;
};

}  // namespace

int HeadlessRunner::RunEvents(const std::vector<ScriptEvent>& events) {
  EngineSettings settings;
  settings.seed = options_.seed;
  settings.platform.dataFolder = options_.dataDir;
  settings.platform.deviceId = options_.deviceId;
  settings.platform.screenWidth = options_.width;
  settings.platform.screenHeight = options_.height;
  settings.assetFolder = AssetFolder();
  Engine engine(settings);
  // What the start logs (the baked assets' read, the back ends' set-up)
  // belongs to the trace, which opens only once the run is sure to go ahead:
  // it is held until then, and a refused run leaves it on stderr.
  engine.log().SetEchoToStderr(false);
  std::optional<LogCapture> early(std::in_place, engine.log());
  auto refuse = [&](const std::string& why) {
    for (const LogCapture::Line& line : early->Lines())
      err_ << '[' << LogLevelName(line.level) << "] " << line.text << '\n';
    err_ << why;
    return EXIT_BAD_INPUT;
  };
  engine.platform().SetSafeArea(options_.safeArea);
  RegisterScenes(engine);
  // A run shows no window, so it opens no browser either; a window's hook
  // puts the system's opener in place.
  InstallLoggingUrlOpener(engine);
  if (hooks_.prepare) hooks_.prepare(engine);
  if (!engine.scenes().Has(options_.scene)) {
    std::string known;
    for (const std::string& n : engine.scenes().Names()) known += (known.empty() ? "" : ", ") + n;
    return refuse("swish: unknown scene '" + options_.scene + "' (known: " + known + ")\n");
  }

  // Like the trace, a layout report that cannot be written refuses the run
  // before anything of it happens.
  std::ofstream layoutFile;
  if (!options_.layoutReport.empty()) {
    layoutFile.open(options_.layoutReport, std::ios::binary | std::ios::trunc);
    if (!layoutFile)
      return refuse("swish: cannot write the layout report to '" + options_.layoutReport + "'\n");
  }
  std::ofstream traceFile;
  std::ostream* traceOut = OpenTrace(engine, traceFile);
  if (!traceOut) return refuse("");
  const double runSeconds = RunSeconds(events);
  TraceRunLine(engine, runSeconds);
  const std::vector<LogCapture::Line> held = early->Lines();
  early.reset();
  for (const LogCapture::Line& line : held) engine.log().Write(line.level, line.text);

  // The host and the save store are process-wide; this run's pieces talk to
  // this run's engine, so they must go before the engine does.
  GameServices services(engine, options_);
  if (replay_) {
    const RecordedSettings& s = replay_->recording.settings;
    PlayerPrefs& prefs = PlayerPrefs::Current();
    prefs.swipeSensitivity = s.swipeSensitivity;
    prefs.leftHanded = s.leftHanded;
    prefs.reduceMotion = s.reduceMotion;
    prefs.musicVolume = s.musicVolume;
    prefs.effectsVolume = s.effectsVolume;
    engine.audio().SetGroupVolume(AudioGroup::Music, s.musicVolume);
    engine.audio().SetGroupVolume(AudioGroup::Effects, s.effectsVolume);
    // The replay's fresh folder has no settings file: the language the run
    // read from its own comes from the recording.
    if (s.lang.empty() && !s.language.empty()) {
      CoverUI::languageOverride = s.language;
      Config::Language = s.language;
    }
    DailyChallenge::tableFile.clear();
    if (!s.daily.empty()) DailyChallenge::Resume(s.daily, s.dailyPractice);
  }
  if (hooks_.servicesReady) hooks_.servicesReady(engine);
  recording_ = Recording{};
  recording_.settings = Settings();
  recording_.settings.seconds = runSeconds;
  DailyChallenge::recordingCheck = [this] {
    return Sha256Hex(recording_.Prefix(recording_.frames.size()), CHECK_DIGITS);
  };
  engine.LoadSceneNow(options_.scene);

  auto screenshot = [&](const std::string& file) {
    if (layoutFile.is_open())
      if (Scene* scene = engine.activeScene())
        WriteLayoutSnapshot(layoutFile, file, TakeLayoutSnapshot(*scene));
    if (hooks_.screenshot) {
      if (!hooks_.screenshot(engine, file)) engine.log().Warning("screenshot " + file + " failed");
      return;
    }
    engine.log().Warning("screenshot " + file + ": no renderer in a headless run");
  };
  double frameStart = 0, frameEnd = 0;
  auto fed = [&](const ScriptEvent& e, int ordinal) {
    ScriptEvent written = e;
    // Written so that a script would feed it in this frame as well.
    if (e.verb != ScriptVerb::Swipe)
      written.time = ShortTime(frameStart + TIME_EPSILON, frameEnd + TIME_EPSILON);
    recording_.events.push_back({recording_.frames.size() - 1, FormatEventLine(written, ordinal)});
  };
  ScriptPlayer player(engine, events, screenshot, fed);
  // A replay's input comes frame by frame, ahead of whatever the hooks add.
  RunnerHooks frameHooks = hooks_;
  size_t replayed = 0;
  if (replay_) {
    frameHooks.beforeFrame = [this, &replayed](Engine& e, double t,
                                               std::vector<ScriptEvent>& more) {
      const size_t frame = recording_.frames.size() - 1;
      const auto& recorded = replay_->recording.events;
      for (; replayed < recorded.size() && recorded[replayed].frame == frame; ++replayed)
        more.push_back(replay_->events[replayed]);
      if (hooks_.beforeFrame) hooks_.beforeFrame(e, t, more);
    };
  }
  std::string reason = "time";
  GameStatusMode lastStatus = Config::CurGameStatusMode;
  while (engine.time().time + TIME_EPSILON < runSeconds) {
    if (engine.platform().quitRequested()) {
      reason = "quit";
      break;
    }
    float dt = options_.dt;
    if (replay_) {
      const std::vector<float>& frames = replay_->recording.frames;
      if (recording_.frames.size() >= frames.size()) {
        reason = replay_->recording.endReason;
        break;
      }
      dt = frames[recording_.frames.size()];
    } else if (hooks_.frameSeconds) {
      dt = hooks_.frameSeconds(engine);
    }
    recording_.frames.push_back(dt);
    frameStart = engine.time().time;
    frameEnd = frameStart + static_cast<double>(dt);
    player.BeforeFrame(frameEnd, frameHooks);
    engine.Frame(dt);
    HostBridge::Current().Update();
    player.AfterFrame();
    NoteGameOver(lastStatus);
    if (hooks_.afterFrame && !hooks_.afterFrame(engine)) {
      reason = "stopped";
      break;
    }
  }
  recording_.endReason = reason;
  DailyChallenge::recordingCheck = nullptr;

  if (!options_.screenshot.empty()) screenshot(options_.screenshot);
  // The scene goes before the end line so that what its teardown logs is in the trace.
  const uint64_t frames = engine.time().frameCount;
  engine.scenes().Unload();
  engine.TraceEvent("end", TraceFields()
                               .Add("frames", static_cast<unsigned long>(frames))
                               .Add("time", engine.time().time)
                               .Add("reason", reason.c_str()));
  traceOut->flush();
  return 0;
}

std::ostream* HeadlessRunner::OpenTrace(Engine& engine, std::ofstream& file) {
  std::ostream* out = &out_;
  if (!options_.trace.empty() && options_.trace != "-") {
    file.open(options_.trace, std::ios::binary | std::ios::trunc);
    if (!file) {
      err_ << "swish: cannot write the trace to '" << options_.trace << "'\n";
      return nullptr;
    }
    out = &file;
  }
  if (replay_) {
    // The replay's own data folder reads as the recorded run's.
    engine.trace().AddSink([out, from = options_.dataDir,
                            to = replay_->recording.settings.dataDir](const TraceEvent& e) {
      std::string line = e.Line();
      for (size_t at = line.find(from); !from.empty() && at != std::string::npos;
           at = line.find(from, at + to.size()))
        line.replace(at, from.size(), to);
      *out << line << '\n';
    });
    return SetLogSink(engine, out);
  }
  engine.trace().AddSink([out](const TraceEvent& e) { *out << e.Line() << '\n'; });
  return SetLogSink(engine, out);
}

std::ostream* HeadlessRunner::SetLogSink(Engine& engine, std::ostream* out) {
  // Log lines belong to the trace, in order with everything else.
  engine.log().SetEchoToStderr(false);
  engine.log().AddSink([&engine, keep = hooks_.keepLog](LogLevel level, std::string_view text) {
    if (keep && !keep(level, text)) return;
    engine.TraceEvent("log", TraceFields().Add("level", LogLevelName(level)).Add("text", text));
  });
  return out;
}

RecordedSettings HeadlessRunner::Settings() const {
  RecordedSettings s;
  s.scene = options_.scene;
  s.seed = options_.seed;
  s.width = options_.width;
  s.height = options_.height;
  s.dt = options_.dt;
  s.host = options_.host;
  s.hostSettings = options_.hostSettings;
  s.lang = options_.lang;
  s.script = options_.scriptPath;
  s.dataDir = replay_ ? replay_->recording.settings.dataDir : options_.dataDir;
  const PlayerPrefs& prefs = PlayerPrefs::Current();
  s.swipeSensitivity = prefs.swipeSensitivity;
  s.leftHanded = prefs.leftHanded;
  s.reduceMotion = prefs.reduceMotion;
  s.musicVolume = prefs.musicVolume;
  s.effectsVolume = prefs.effectsVolume;
  if (Config::Language == "cn" || Config::Language == "en") s.language = Config::Language;
  if (DailyChallenge::active) {
    s.daily = DailyChallenge::active->date;
    s.dailyPractice = DailyChallenge::active->practice;
  }
  return s;
}

void HeadlessRunner::NoteGameOver(GameStatusMode& last) {
  const GameStatusMode now = Config::CurGameStatusMode;
  if (now == GameStatusMode::GameOver && last != GameStatusMode::GameOver) {
    const int score = Data::Current.scoreNum;
    if (Config::CurScreenMode == ScreenMode::ThreePoint)
      recording_.bestContest = std::max(recording_.bestContest, score);
    else if (Config::CurScreenMode == ScreenMode::Toulanji)
      recording_.bestArcade = std::max(recording_.bestArcade, score);
  }
  last = now;
}

double HeadlessRunner::RunSeconds(const std::vector<ScriptEvent>& events) const {
  double lastEnd = 0;
  for (const ScriptEvent& e : events) lastEnd = std::max(lastEnd, EventEnd(e));
  return std::min(options_.seconds ? *options_.seconds : std::max(1.0, lastEnd + 1.0),
                  MAX_RUN_SECONDS);
}

void HeadlessRunner::TraceRunLine(Engine& engine, double runSeconds) {
  engine.TraceEvent(
      "run",
      TraceFields()
          .Add("scene", options_.scene)
          .Add("seed", static_cast<unsigned long>(options_.seed))
          .Add("dt", FormatSeconds(options_.dt))
          .Add("seconds", FormatSeconds(runSeconds))
          .Add("size", std::to_string(options_.width) + "x" + std::to_string(options_.height))
          .Add("host", options_.host)
          .Add("lang", options_.lang.empty() ? "default" : options_.lang)
          .Add("script", options_.scriptPath.empty() ? "none" : options_.scriptPath));
  if (options_.deviceId.empty()) engine.log().Warning("no device identifier; using an empty one");
}

}  // namespace swish
