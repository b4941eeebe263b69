#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <ostream>

#include "app/AssetLocation.h"
#include "app/GameServices.h"
#include "app/UrlOpener.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"
#include "game/core/Config.h"
#include "game/platform/HostBridge.h"
#include "scenes/Scenes.h"

namespace swish {

namespace {

// Float frame times summed in double never land exactly on a script's TIME.
constexpr double TIME_EPSILON = 1e-6;
constexpr double MAX_RUN_SECONDS = 86400.0;

std::string FormatSeconds(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", value);
  return buf;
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

int HeadlessRunner::RunEvents(const std::vector<ScriptEvent>& events) {
  EngineSettings settings;
  settings.seed = options_.seed;
  settings.platform.dataFolder = options_.dataDir;
  settings.platform.deviceId = options_.deviceId;
  settings.platform.screenWidth = options_.width;
  settings.platform.screenHeight = options_.height;
  settings.assetFolder = AssetFolder();
  Engine engine(settings);
  RegisterScenes(engine);
  // A run shows no window, so it opens no browser either; a window's hook
  // puts the system's opener in place.
  InstallLoggingUrlOpener(engine);
  if (hooks_.prepare) hooks_.prepare(engine);
  if (!engine.scenes().Has(options_.scene)) {
    std::string known;
    for (const std::string& n : engine.scenes().Names()) known += (known.empty() ? "" : ", ") + n;
    err_ << "swish: unknown scene '" << options_.scene << "' (known: " << known << ")\n";
    return EXIT_BAD_INPUT;
  }

  std::ofstream traceFile;
  std::ostream* traceOut = &out_;
  if (!options_.trace.empty() && options_.trace != "-") {
    traceFile.open(options_.trace, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      err_ << "swish: cannot write the trace to '" << options_.trace << "'\n";
      return EXIT_BAD_INPUT;
    }
    traceOut = &traceFile;
  }
  engine.trace().AddSink([traceOut](const TraceEvent& e) { *traceOut << e.Line() << '\n'; });
  // Log lines belong to the trace, in order with everything else.
  engine.log().SetEchoToStderr(false);
  engine.log().AddSink([&engine](LogLevel level, std::string_view text) {
    engine.TraceEvent("log", TraceFields().Add("level", LogLevelName(level)).Add("text", text));
  });

  double lastEnd = 0;
  for (const ScriptEvent& e : events) lastEnd = std::max(lastEnd, EventEnd(e));
  const double runSeconds = std::min(
      options_.seconds ? *options_.seconds : std::max(1.0, lastEnd + 1.0), MAX_RUN_SECONDS);
  const float dt = options_.dt;

  engine.TraceEvent(
      "run",
      TraceFields()
          .Add("scene", options_.scene)
          .Add("seed", static_cast<unsigned long>(options_.seed))
          .Add("dt", FormatSeconds(dt))
          .Add("seconds", FormatSeconds(runSeconds))
          .Add("size", std::to_string(options_.width) + "x" + std::to_string(options_.height))
          .Add("host", options_.host)
          .Add("lang", options_.lang.empty() ? "default" : options_.lang)
          .Add("script", options_.scriptPath.empty() ? "none" : options_.scriptPath));
  if (options_.deviceId.empty()) engine.log().Warning("no device identifier; using an empty one");

  // The host and the save store are process-wide; this run's pieces talk to
  // this run's engine, so they must go before the engine does.
  GameServices services(engine, options_);

  engine.LoadSceneNow(options_.scene);

  auto screenshot = [&](const std::string& file) {
    if (hooks_.screenshot) {
      if (!hooks_.screenshot(engine, file)) engine.log().Warning("screenshot " + file + " failed");
      return;
    }
    engine.log().Warning("screenshot " + file + ": no renderer in a headless run");
  };

  // Pointer, key and touch input is queued before the frame that reads it;
  // clicks, messages, app pauses and screenshots act on the scene as that
  // frame left it, so their effects carry the frame's time.
  std::vector<const ScriptEvent*> swipes;
  std::vector<const ScriptEvent*> afterFrame;
  // What the beforeFrame hook adds; a deque, so that the swipes' pointers stay good.
  std::deque<ScriptEvent> added;
  std::vector<ScriptEvent> more;
  size_t next = 0;
  const char* reason = "time";
  while (engine.time().time + TIME_EPSILON < runSeconds) {
    if (engine.platform().quitRequested()) {
      reason = "quit";
      break;
    }
    const double frameTime = engine.time().time + static_cast<double>(dt);
    auto emitInput = [&](const TraceFields& fields) {
      engine.trace().Emit(frameTime, "input", fields);
    };

    for (auto it = swipes.begin(); it != swipes.end();) {
      const ScriptEvent& s = **it;
      TraceFields f;
      if (frameTime + TIME_EPSILON >= s.time + s.duration) {
        engine.input().QueueRelease({s.x1, s.y1});
        emitInput(f.Add("verb", "release").Add("x", s.x1).Add("y", s.y1).Add("line", s.line));
        it = swipes.erase(it);
        continue;
      }
      float k = static_cast<float>((frameTime - s.time) / s.duration);
      Vector2 at{s.x0 + (s.x1 - s.x0) * k, s.y0 + (s.y1 - s.y0) * k};
      engine.input().QueueMove(at);
      emitInput(f.Add("verb", "move").Add("x", at.x).Add("y", at.y).Add("line", s.line));
      ++it;
    }

    afterFrame.clear();
    auto feed = [&](const ScriptEvent& e) {
      TraceFields f;
      f.Add("verb", ScriptVerbName(e.verb));
      switch (e.verb) {
        case ScriptVerb::Press:
          engine.input().QueuePress({e.x0, e.y0});
          f.Add("x", e.x0).Add("y", e.y0);
          break;
        case ScriptVerb::Move:
          engine.input().QueueMove({e.x0, e.y0});
          f.Add("x", e.x0).Add("y", e.y0);
          break;
        case ScriptVerb::Release:
          engine.input().QueueRelease({e.x0, e.y0});
          f.Add("x", e.x0).Add("y", e.y0);
          break;
        case ScriptVerb::Swipe:
          engine.input().QueuePress({e.x0, e.y0});
          f.Add("x0", e.x0).Add("y0", e.y0).Add("x1", e.x1).Add("y1", e.y1);
          f.Add("duration", FormatSeconds(e.duration));
          swipes.push_back(&e);
          break;
        case ScriptVerb::Touches:
          engine.input().SetTouchCount(e.touches);
          f.Add("n", e.touches);
          break;
        case ScriptVerb::Key:
          engine.input().QueueKey(e.key);
          f.Add("key", e.key == Key::Escape ? "Escape" : "F12");
          break;
        case ScriptVerb::Resize:
          // As the window's resize event: the new size holds from this frame on.
          engine.platform().SetScreenSize(e.width, e.height);
          f.Add("width", e.width).Add("height", e.height);
          break;
        case ScriptVerb::Click:
          f.Add("name", e.name);
          afterFrame.push_back(&e);
          break;
        case ScriptVerb::Message:
          f.Add("object", e.name).Add("method", e.method).Add("text", e.text);
          afterFrame.push_back(&e);
          break;
        case ScriptVerb::Screenshot:
          f.Add("file", e.name);
          afterFrame.push_back(&e);
          break;
        case ScriptVerb::Background:
        case ScriptVerb::Foreground:
          afterFrame.push_back(&e);
          break;
      }
      emitInput(f.Add("line", e.line));
    };
    for (; next < events.size() && events[next].time <= frameTime + TIME_EPSILON; ++next)
      feed(events[next]);
    if (hooks_.beforeFrame) {
      more.clear();
      hooks_.beforeFrame(engine, frameTime, more);
      for (ScriptEvent& e : more) {
        added.push_back(std::move(e));
        feed(added.back());
      }
    }

    engine.Frame(dt);
    HostBridge::Current().Update();

    for (const ScriptEvent* e : afterFrame) {
      switch (e->verb) {
        case ScriptVerb::Click: {
          Scene* scene = engine.activeScene();
          Button* button = scene ? FindButton(*scene, e->name) : nullptr;
          if (!button)
            engine.log().Warning("click " + e->name + ": no active button with that name");
          else if (!button->Click())
            engine.log().Warning("click " + e->name + ": the button takes no clicks");
          break;
        }
        case ScriptVerb::Message:
          engine.SendMessage(e->name, e->method, e->text);
          break;
        case ScriptVerb::Background:
          engine.ApplicationPause(true);
          break;
        case ScriptVerb::Foreground:
          engine.ApplicationPause(false);
          break;
        case ScriptVerb::Screenshot:
          screenshot(e->name);
          break;
        default:
          break;
      }
    }
    if (hooks_.afterFrame && !hooks_.afterFrame(engine)) {
      reason = "stopped";
      break;
    }
  }

  if (!options_.screenshot.empty()) screenshot(options_.screenshot);
  // The scene goes before the end line so that what its teardown logs is in the trace.
  const uint64_t frames = engine.time().frameCount;
  engine.scenes().Unload();
  engine.TraceEvent("end", TraceFields()
                               .Add("frames", static_cast<unsigned long>(frames))
                               .Add("time", engine.time().time)
                               .Add("reason", reason));
  traceOut->flush();
  return 0;
}

}  // namespace swish
