/*
 * Plays the game in a forked child and gathers the findings in the parent, so that a crash ends
 * the child and not the caller. Start makes a temporary data folder and a pipe, then forks; in the
 * child, ChildRun hooks into HeadlessRunner to feed input before a frame and to check the game
 * after it. The child writes lettered lines into the pipe, and Finish reads them to the end, waits
 * for the child and builds a SessionResult. A ChildRun can fork again to learn whether a stuck
 * screen can be left, with the answer in the copy's exit status.
 */
#include "monkey/Session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <tuple>

#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/Widget.h"
#include "game/persistence/GameData.h"
#include "monkey/GameView.h"
#include "monkey/Policy.h"
#include "monkey/TraceNote.h"

namespace swish::monkey {

namespace {

// How long a probe waits for its action to change the screen.
constexpr double PROBE_SECONDS = 2.0;
// How many lines from the end of the child's stderr are kept in SessionResult::crash.
constexpr size_t CRASH_TAIL_LINES = 60;

// "TIME VERB ARGS" as the runner would read it from a script file.
bool ToEvent(const std::string& line, int lineNo, ScriptEvent& out) {
  // Each line is parsed by itself, so its place in the whole script has to be set afterwards. A
  // line that yields no event, or more than one, is refused.
  ScriptResult r = ReadScript(line);
  if (!r.ok() || r.events.size() != 1) return false;
  out = std::move(r.events[0]);
  out.line = lineNo;
  return true;
}

// Loops because write may take just part of the text. A failed write drops the rest without a
// word; the parent then notices from the absent "E" line.
void WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}

// Walks back from the end counting newlines. The newline that closes the text uses up one count,
// hence the <= in the loop. A text with fewer lines comes back whole.
std::string Tail(const std::string& text, size_t lines) {
  size_t at = text.size();
  for (size_t n = 0; at > 0 && n <= lines; --at)
    if (text[at - 1] == '\n') ++n;
  return text.substr(at);
}

// One probe: what to feed, at which seconds after its start.
using ProbeAction = std::vector<std::pair<double, std::string>>;

// The game as the session's child plays it.
class ChildRun {
 public:
  // The setup and options are kept by reference and must outlive this object. A replay has no
  // monkey seed, so its policy gets 0 and is never asked for lines.
  ChildRun(const LaunchSpec& setup, const SessionOptions& options, int fd, std::string dataDir)
      : spec_(setup),
        options_(options),
        fd_(fd),
        dataDir_(std::move(dataDir)),
        invariants_(options.limits),
        policy_(options.monkeySeed.value_or(0), setup.dt, setup.VideoDelay()) {}

  void Run() {
    // Buffered lines of this file are duplicated in each probe's memory. Probes leave through
    // _exit, which does not flush them, so they are not written twice.
    if (!options_.traceFile.empty()) traceFile_.open(options_.traceFile, std::ios::trunc);
    // The runner's own copy of the trace goes nowhere; the monkey keeps its own.
    std::ostream none(nullptr);
    std::ostringstream err;
    HeadlessRunner runner(spec_.Options(dataDir_), none, err);
    RunnerHooks hooks;
    // The sink is added after the caller's own preparation, and from then on passes each trace
    // event to OnTraceEvent.
    hooks.prepare = [this](Engine& engine) {
      if (options_.prepare) options_.prepare(engine);
      engine.trace().AddSink([this, &engine](const TraceEvent& e) { OnTraceEvent(engine, e); });
    };
    // A replay feeds nothing of its own, but its probes do.
    hooks.beforeFrame = [this](Engine& engine, double frameTime, std::vector<ScriptEvent>& more) {
      BeforeFrame(engine, frameTime, more);
    };
    hooks.afterFrame = [this](Engine& engine) { return AfterFrame(engine); };
    runner.SetHooks(hooks);
    // A monkey run starts from an empty script, as its events come from beforeFrame. A replay
    // gives its whole text at once.
    const int status = options_.monkeySeed ? runner.RunScriptText("(monkey)", "")
                                           : runner.RunScriptText("(replay)", options_.script);
    // A probe that outlived the run has found nothing either way.
    if (probe_.active) ::_exit(2);
    // Finish turns this line into a crash finding, even when an "E" line follows.
    if (status != 0) Send({"X", err.str()});
    // One last look at the save file, whether or not a flush was traced, and before Collect so
    // that its violations are still sent.
    CheckSave(lastTime_, lastFrame_);
    Collect(lastFrame_);
    Coverage all = coverage_;
    for (const auto& [kind, n] : policy_.chosen()) all.OnAction(ActionName(kind), n);
    std::ostringstream cov;
    all.Write(cov);
    WriteAll(fd_, cov.str());
    // Repeat counts go after the "V" lines because Finish adds each count to a finding it has
    // already read.
    for (const auto& [id, n] : repeats_) Send({"R", id, std::to_string(n)});
    // A stop asked for by a finding outranks a quit by the game, and both outrank running out of
    // time.
    const char* reason = stopped_ ? "stopped" : quit_ ? "quit" : "time";
    Send({"E", reason, std::to_string(lastFrame_), std::to_string(lastTime_)});
    traceFile_.close();
  }

 private:
  // Filled in by Try in the forked copy alone, so active stays false in the real run. The start
  // and signature are those of the frame at which the copy was made.
  struct Probe {
    bool active = false;
    ProbeAction actions;
    size_t next = 0;
    double start = 0;
    std::string signature;
  };

  // A probe inherits the pipe of the real run, so anything it sent would mix with that run's
  // report.
  void Send(std::initializer_list<std::string> fields) {
    if (probe_.active) return;
    WriteAll(fd_, JoinFields(fields) + '\n');
  }

  void OnTraceEvent(Engine& engine, const TraceEvent& e) {
    // What happens in a probe is not part of the run: it must reach neither the trace file nor the
    // checks.
    if (probe_.active) return;
    if (traceFile_.is_open()) traceFile_ << e.Line() << '\n';
    const TraceNote note = TraceNote::Parse(e.time, e.kind, e.fields);
    invariants_.OnTrace(note);
    if (options_.monkeySeed) policy_.OnTrace(note);
    if (note.kind == "input") {
      // Input notes of one frame share a time, so a new time begins a new list. OnClick compares
      // against this list to tell a click by name from a tap.
      if (note.time != inputFrameTime_) {
        inputFrameTime_ = note.time;
        clickedByName_.clear();
      }
      if (note.Is("verb", "click")) clickedByName_.push_back(note.Get("name"));
      // The furthest script line a replay has reached; Collect reports it as the number of lines
      // needed for a finding.
      maxLine_ = std::max(maxLine_, static_cast<size_t>(note.Int("line", 0)));
    } else if (note.kind == "click") {
      OnClick(engine, note);
    } else if (note.kind == "flush" && note.Is("written", "true")) {
      saveDirty_ = true;
    }
  }

  // Which button was clicked, for the coverage table; and whether the tap that
  // clicked it could see it.
  void OnClick(Engine& engine, const TraceNote& note) {
    Scene* scene = engine.activeScene();
    if (!scene) return;
    const std::string& name = note.Get("button");
    // A click by name involves no pointer position, so it skips the search under the pointer and,
    // with it, the check for a covered button.
    const bool byName =
        note.time == inputFrameTime_ &&
        std::find(clickedByName_.begin(), clickedByName_.end(), name) != clickedByName_.end();
    const Platform& p = engine.platform();
    const Vector2 pointer = engine.input().pointerPosition();
    const Button* tapped =
        byName ? nullptr : FindButtonAt(*scene, pointer, p.screenWidth(), p.screenHeight());
    // The button under the pointer is preferred when its name agrees, since several objects may
    // share a name. Otherwise the scene is searched by name.
    const GameObject* object =
        tapped && tapped->gameObject().name() == name ? &tapped->gameObject() : scene->Find(name);
    if (!object) return;
    coverage_.OnClick(scene->name(), GameView::PathOf(*object));
    if (tapped && GameView::CoveredAt(*scene, *object, pointer, p.screenWidth(), p.screenHeight()))
      invariants_.Report("ui.click-through",
                         "a tap at (" + std::to_string(static_cast<int>(pointer.x)) + ", " +
                             std::to_string(static_cast<int>(pointer.y)) + ") clicked " +
                             GameView::PathOf(*object) + ", which is covered there",
                         note.time, engine.time().frameCount);
  }

  void BeforeFrame(Engine& engine, double frameTime, std::vector<ScriptEvent>& more) {
    std::vector<std::string> lines;
    // Feeds each action whose offset from the probe's start has been reached, with a small
    // tolerance for rounding. A press at 0 goes in the first frame; its release at 0.05 waits for
    // the first frame at least that much later.
    if (probe_.active) {
      const std::string t = ScriptTime(frameTime, spec_.dt);
      for (; probe_.next < probe_.actions.size() &&
             probe_.actions[probe_.next].first <= frameTime - probe_.start + 1e-9;
           ++probe_.next)
        lines.push_back(t + " " + probe_.actions[probe_.next].second);
    } else if (options_.monkeySeed) {
      // The button list is filled in on the frames where the policy will read it. Before the first
      // frame there are no facts, and the policy gets null.
      if (last_ && policy_.WantsButtons(frameTime)) last_->buttons = GameView::Buttons(engine);
      lines = policy_.Next(frameTime, last_ ? &*last_ : nullptr);
    }
    for (const std::string& line : lines) {
      ScriptEvent e;
      // The number is the line's place, counted from 1, in the recorded script, taken before the
      // line is added.
      if (!ToEvent(line, static_cast<int>(script_.size() + 1), e)) {
        std::fprintf(stderr, "swish_monkey: made a line the script cannot read: %s\n",
                     line.c_str());
        // The abort ends the child by a signal, so the parent reports a crash with the message
        // above in its stderr tail.
        std::abort();
      }
      if (!probe_.active) {
        script_.push_back(line);
        // Sent before the frame runs, so that if this input crashes the game the parent already
        // holds the line that did it.
        Send({"L", line});
      }
      more.push_back(std::move(e));
    }
  }

  // What counts as the same screen for the way-out test. The load count is part of it, so
  // reloading the same scene is a change as well.
  std::string Signature(const FrameFacts& f) const {
    return f.screen + "|" + std::string(ToString(f.state)) + "|" +
           std::string(ToString(f.screenMode)) + "|" + std::to_string(f.sceneLoads);
  }

  bool AfterFrame(Engine& engine) {
    FrameFacts facts = view_.Read(engine);
    if (probe_.active) {
      // Exit statuses are the probe's answer to Try: 0 when the screen was left, 1 when it stayed
      // for PROBE_SECONDS.
      if (facts.quitRequested || Signature(facts) != probe_.signature) ::_exit(0);
      if (facts.time - probe_.start >= PROBE_SECONDS) ::_exit(1);
      return true;
    }
    lastTime_ = facts.time;
    lastFrame_ = facts.frame;
    quit_ = facts.quitRequested;
    // Lists the buttons of a scene once per load, so the coverage table also has those that are
    // never clicked.
    if (facts.sceneLoads != coveredLoad_) {
      coveredLoad_ = facts.sceneLoads;
      if (Scene* scene = engine.activeScene())
        for (const std::string& path : GameView::AllButtons(*scene))
          coverage_.AddButton(scene->name(), path);
    }
    if (traceFile_.is_open() && facts.screen != lastScreen_) {
      // The monkey's own notes start with '#', apart from the game's lines.
      char at[32];
      std::snprintf(at, sizeof at, "%.3f", facts.time);
      traceFile_ << "# " << at << " screen " << facts.screen << '\n';
    }
    lastScreen_ = facts.screen;
    coverage_.OnFrame(facts, spec_.dt);
    // The first frame after a load is the baseline for growth. If it had 40 objects and there are
    // now 43, OnGrowth gets 3.
    if (facts.sceneLoads != grownLoad_) {
      grownLoad_ = facts.sceneLoads;
      grownBase_ = facts;
    }
    // The last entry has a baseline of 0: objects alive outside the current scene are counted in
    // full, not against an earlier frame.
    for (const auto& [what, now, base] :
         {std::tuple{"objects", facts.objects, grownBase_.objects},
          std::tuple{"routines", facts.routines, grownBase_.routines},
          std::tuple{"delayed calls", facts.invokes, grownBase_.invokes},
          std::tuple{"tweens", facts.tweens, grownBase_.tweens},
          std::tuple{"bodies", facts.bodies, grownBase_.bodies},
          std::tuple{"objects of other scenes", facts.liveObjects - facts.objects, 0}})
      coverage_.OnGrowth(facts.scene, what, now - base);
    invariants_.OnFrame(facts);
    // The file is read again after a flush that wrote something, not at each frame.
    if (saveDirty_) CheckSave(facts.time, facts.frame);
    if (options_.probes) WatchForWayOut(engine, facts);
    // True here means that this process is now the copy made inside WatchForWayOut. It must go
    // back to the runner's loop without collecting violations.
    if (probe_.active) return true;
    // The facts are moved away here, so the line below uses the saved frame number.
    last_ = std::move(facts);
    if (Collect(lastFrame_)) {
      stopped_ = true;
      return false;
    }
    return true;
  }

  void CheckSave(double time, uint64_t frame) {
    // A missing file is passed on as an empty optional, distinct from a file with no contents.
    saveDirty_ = false;
    invariants_.OnSaveFile(ReadWholeFile(dataDir_ + "/GameStatus.txt"), spec_.deviceId, time,
                           frame);
  }

  // Hands new violations to the parent; true when the run is to stop.
  bool Collect(uint64_t frame) {
    bool stop = false;
    for (Violation& v : invariants_.TakeNew()) {
      v.frame = frame;
      // The first violation of an id is sent in full and can stop the run. Later ones are counted
      // and sent as one "R" line at the end.
      if (!reported_.insert(v.id).second) {
        ++repeats_[v.id];
        continue;
      }
      // How much of the script had been fed when the violation appeared: all lines made so far in
      // a monkey run, the highest line traced in a replay.
      const size_t lines = options_.monkeySeed ? script_.size() : maxLine_;
      Send({"V", v.id, std::to_string(v.time), std::to_string(v.frame), std::to_string(lines),
            v.message});
      if (options_.stopAt == "*" || options_.stopAt == v.id) stop = true;
    }
    return stop;
  }

  // A screen unchanged for a while is tried in copies of the game: if nothing
  // a player can do there leaves it, it has no way out.
  void WatchForWayOut(Engine& engine, const FrameFacts& f) {
    // Any change of signature restarts the wait and allows a new report, so a screen is reported
    // at most once per uninterrupted stay.
    const std::string sig = Signature(f);
    if (sig != watched_) {
      watched_ = sig;
      watchedSince_ = f.time;
      wayOutReported_ = false;
      return;
    }
    if (wayOutReported_ || f.time - watchedSince_ < options_.wayOutSeconds) return;
    // A copy ends when the run's time does, so one started too late could not give its answer.
    if (spec_.seconds - f.time < PROBE_SECONDS + 0.5) return;
    const std::vector<VisibleButton> buttons = GameView::Buttons(engine);
    std::vector<ProbeAction> tries;
    // An empty action just waits. It goes ahead of the buttons, so a sequence that ends on its own
    // needs no input to pass.
    if (f.state != GameStatusMode::Play) tries.push_back({});  // it moves on by itself
    std::string tried;
    for (const VisibleButton& b : buttons) {
      tried += (tried.empty() ? "" : ", ") + b.path;
      // Buttons that cannot be clicked by name are tapped at their centre, in whole pixels.
      if (b.byName) {
        tries.push_back({{0, "click " + b.name}});
      } else {
        const std::string at = std::to_string(static_cast<int>(b.centre.x)) + " " +
                               std::to_string(static_cast<int>(b.centre.y));
        tries.push_back({{0, "press " + at}, {0.05, "release " + at}});
      }
    }
    const std::string centre = std::to_string(f.width / 2) + " " + std::to_string(f.height / 2);
    tries.push_back({{0, "key F12"}});
    tries.push_back({{0, "key Escape"}});
    tries.push_back({{0, "press " + centre}, {0.05, "release " + centre}});
    // A vertical swipe in mid-screen: in a 400 by 800 window it goes from (200, 160) to (200,
    // 560).
    tries.push_back(
        {{0, "swipe " + std::to_string(f.width / 2) + " " + std::to_string(f.height / 5) + " " +
                 std::to_string(f.width / 2) + " " + std::to_string(f.height * 7 / 10) + " 0.1"}});
    // The last way out found on this screen is tried first.
    if (auto it = lastWayOut_.find(f.screen); it != lastWayOut_.end())
      tries.insert(tries.begin(), it->second);
    // Copies run one at a time, and the first that leaves settles the matter. In a copy, Try
    // returns InProbe and the loop must end at once, or the copy would start probes of its own.
    for (const ProbeAction& action : tries) {
      const Outcome outcome = Try(f, sig, action);
      if (outcome == Outcome::InProbe) return;
      if (outcome == Outcome::Leaves) {
        lastWayOut_[f.screen] = action;
        // The wait starts over, so a screen with a known way out is tried again only after another
        // full wayOutSeconds.
        watchedSince_ = f.time;
        return;
      }
    }
    wayOutReported_ = true;
    // Reported inside AfterFrame ahead of its Collect call, so it is sent in the same frame.
    invariants_.Report("screen.way-out",
                       "\"" + f.screen + "\" unchanged for " +
                           std::to_string(static_cast<int>(f.time - watchedSince_)) +
                           " s; no button (" + (tried.empty() ? "none shown" : tried) +
                           "), back key, tap or swipe leaves it within 2 s",
                       f.time, f.frame);
  }

  enum class Outcome { Leaves, Stays, InProbe };

  // Plays `action` in a copy of the game. In the copy this returns InProbe
  // and the copy goes on as the probe, until it exits with its answer.
  Outcome Try(const FrameFacts& f, const std::string& sig, const ProbeAction& action) {
    // Empties the C output buffers so that the copy does not start with text the real run has yet
    // to write.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return Outcome::Leaves;  // cannot tell: assume a way out
    if (pid == 0) {
      probe_.active = true;
      probe_.actions = action;
      probe_.next = 0;
      probe_.start = f.time;
      probe_.signature = sig;
      // The copy must leave the save file as the real run has it.
      GameData::SetEncryptorForTests([](std::string_view) {
        return CipherResult{false, "", "probe"};
      });
      return Outcome::InProbe;  // back into the runner's loop, now as the probe
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Just status 1 means the screen stayed. A copy that left, outlived the run or crashed counts
    // as leaving, so a doubtful answer raises no report.
    return WIFEXITED(status) && WEXITSTATUS(status) == 1 ? Outcome::Stays : Outcome::Leaves;
  }

  const LaunchSpec& spec_;
  const SessionOptions& options_;
  int fd_;
  std::string dataDir_;
  std::ofstream traceFile_;
  GameView view_;
  Invariants invariants_;
  Policy policy_;
  Coverage coverage_;
  // Facts of the last finished frame, the policy's view when it chooses input for the next one.
  std::optional<FrameFacts> last_;
  std::vector<std::string> script_;
  size_t maxLine_ = 0;
  std::set<std::string> reported_;
  std::map<std::string, int> repeats_;
  double inputFrameTime_ = -1;
  std::vector<std::string> clickedByName_;
  bool saveDirty_ = false;
  bool stopped_ = false, quit_ = false;
  double lastTime_ = 0;
  uint64_t lastFrame_ = 0;
  // The load counters start at -1 so that the first scene counts as new.
  int coveredLoad_ = -1;
  int grownLoad_ = -1;
  FrameFacts grownBase_;
  std::string lastScreen_;
  std::string watched_;
  double watchedSince_ = 0;
  bool wayOutReported_ = false;
  // The action that last left each screen, by screen name. It is tried first next time, which
  // often saves the other copies.
  std::map<std::string, ProbeAction> lastWayOut_;
  Probe probe_;
};

}  // namespace

double LaunchSpec::VideoDelay() const {
  // The prefix is 14 characters long, so "ContinueDelay=2.5" gives 2.5. The first such setting is
  // used, and without one the delay is 1 second.
  for (const std::string& s : hostSettings)
    if (s.rfind("ContinueDelay=", 0) == 0) return std::atof(s.c_str() + 14);
  return 1.0;
}

AppOptions LaunchSpec::Options(const std::string& dataDir) const {
  AppOptions o;
  o.headless = true;
  o.scene = scene;
  o.seed = gameSeed;
  o.dt = dt;
  o.seconds = seconds;
  o.dataDir = dataDir;
  o.deviceId = deviceId;
  o.width = width;
  o.height = height;
  o.lang = lang;
  o.host = "simulated";
  for (const std::string& s : hostSettings) {
    // Splits at the first equals sign, so "A=b=c" becomes the key "A" with the value "b=c". Each
    // setting must contain one.
    const size_t eq = s.find('=');
    o.hostSettings[s.substr(0, eq)] = s.substr(eq + 1);
  }
  return o;
}

std::string LaunchSpec::CommandLine(const std::string& dataDir, const std::string& script) const {
  char buf[64];
  std::string c = "swish --headless --scene " + scene + " --seed " + std::to_string(gameSeed);
  // Nine significant digits are enough to read the same float back. A rounded step would shift
  // frame times and could make a replay diverge.
  std::snprintf(buf, sizeof buf, " --dt %.9g", static_cast<double>(dt));
  c += buf;
  c += " --size " + std::to_string(width) + "x" + std::to_string(height);
  if (!lang.empty()) c += " --lang " + lang;
  c += " --host simulated";
  for (const std::string& s : hostSettings) c += " --host-setting " + s;
  std::snprintf(buf, sizeof buf, " --seconds %.3f", seconds);
  c += buf;
  c += " --device-id " + deviceId + " --data-dir " + dataDir + " --script " + script;
  return c;
}

// The pointer leads into findings, so it holds only while that list is unchanged; null when the id
// was not found.
const Finding* SessionResult::Find(const std::string& id) const {
  for (const Finding& f : findings)
    if (f.violation.id == id) return &f;
  return nullptr;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

// A session's child, started and not yet waited for.
struct Started {
  // A Started must go to Finish once, which closes the pipe, reaps the child and removes the
  // folder and the error file.
  pid_t pid = -1;
  int fd = -1;
  std::string dataDir, errPath;
  std::string failure;  // why it could not start
};

Started Start(const LaunchSpec& setup, const SessionOptions& options) {
  Started s;
  char dirTemplate[] = "/tmp/swish-monkey-XXXXXX";
  // mkdtemp replaces the X's in the array itself, which is why the template is a local array and
  // not a literal.
  const char* made = ::mkdtemp(dirTemplate);
  if (!made) {
    s.failure = "cannot make a data folder";
    return s;
  }
  s.dataDir = made;
  // Written before the fork, so the game finds the save from its first frame.
  if (!setup.startSave.empty()) {
    std::ofstream save(s.dataDir + "/GameStatus.txt", std::ios::binary);
    save << setup.startSave;
  }
  s.errPath = s.dataDir + ".stderr";
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    s.failure = "cannot make a pipe";
    return s;
  }
  // The child leaves through std::exit, which flushes its buffers; output still pending here would
  // then appear twice.
  std::fflush(nullptr);
  std::cout.flush();
  std::cerr.flush();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    const int err = ::open(s.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Messages from an abort or a sanitizer land in this file, whose tail Finish keeps for a
    // crash.
    if (err >= 0) ::dup2(err, 2);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, 1);
    {
      // The inner scope destroys the run before std::exit, which does not unwind local objects;
      // they would otherwise still be alive at the leak check.
      ChildRun run(setup, options, pipeFds[1], s.dataDir);
      run.Run();
    }
    ::close(pipeFds[1]);
    // A normal exit: the leak check of a sanitizer build runs here.
    std::exit(0);
  }
  ::close(pipeFds[1]);
  // With the parent's write end closed, the reads in Finish come to an end once the child is gone.
  // Children started later inherit no write end that would hold this pipe open.
  s.pid = pid;
  s.fd = pipeFds[0];
  return s;
}

SessionResult Finish(Started& started) {
  namespace fs = std::filesystem;
  SessionResult result;
  // No child exists in this case, so there is nothing to read or wait for.
  if (!started.failure.empty()) {
    result.endReason = "crash";
    result.crash = started.failure;
    return result;
  }
  std::string data;
  char buf[1 << 16];
  // The pipe is emptied before waitpid because a child blocked on a full pipe would never exit. A
  // read interrupted by a signal is tried again.
  for (ssize_t n; (n = ::read(started.fd, buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(started.fd);
  int status = 0;
  ::waitpid(started.pid, &status, 0);
  const std::string& dataDir = started.dataDir;
  const std::string& errPath = started.errPath;
  bool ended = false;
  std::string refusal;
  std::istringstream lines(data);
  // The first field names the kind of line, and the field count must agree. Whatever matches no
  // kind is taken as a line of the coverage table.
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> f = SplitFields(line);
    if (f[0] == "L" && f.size() == 2) {
      result.script.push_back(f[1]);
    } else if (f[0] == "V" && f.size() == 6) {
      Finding found;
      // The message travels last in the "V" line but comes second in Violation, hence f[5] before
      // the time and frame.
      found.violation = {f[1], f[5], std::stod(f[2]), std::stoull(f[3])};
      found.lines = std::stoull(f[4]);
      result.findings.push_back(std::move(found));
    } else if (f[0] == "R" && f.size() == 3) {
      for (Finding& found : result.findings)
        if (found.violation.id == f[1]) found.repeats = std::stoi(f[2]);
    } else if (f[0] == "E" && f.size() == 4) {
      ended = true;
      result.endReason = f[1];
      result.frames = std::stoull(f[2]);
      result.time = std::stod(f[3]);
    } else if (f[0] == "X" && f.size() == 2) {
      refusal = f[1];
    } else {
      result.coverage.ReadLine(line);
    }
  }
  const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // A run that sent its "E" line can still fail at exit, for instance in the leak check. It then
  // gets a crash finding but keeps its own end reason.
  if (!ended || !clean || !refusal.empty()) {
    std::string why = !refusal.empty()      ? "the runner refused the run: " + refusal
                      : WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                            : "exit status " + std::to_string(WEXITSTATUS(status));
    result.crash = Tail(ReadWholeFile(errPath).value_or(""), CRASH_TAIL_LINES);
    Finding found;
    found.violation = {"crash", why, result.time, result.frames};
    // The whole script received is needed to reach the crash.
    found.lines = result.script.size();
    result.findings.push_back(std::move(found));
    if (!ended) result.endReason = "crash";
  }
  // Read before the folder that holds it is removed.
  result.endSave = ReadWholeFile(dataDir + "/GameStatus.txt").value_or("");
  // With an error code, a failed removal does not throw and lose the result.
  std::error_code ec;
  fs::remove_all(dataDir, ec);
  fs::remove(errPath, ec);
  return result;
}

}  // namespace

SessionResult RunSession(const LaunchSpec& setup, const SessionOptions& options) {
  Started started = Start(setup, options);
  return Finish(started);
}

// Results keep the order of the requests, whatever the order in which the children end. With five
// requests and two jobs, 0 and 1 start, 0 is finished, 2 starts, 1 is finished, and so on.
std::vector<SessionResult> RunSessions(const std::vector<SessionRequest>& requests, int jobs) {
  std::vector<SessionResult> results(requests.size());
  std::vector<std::pair<size_t, Started>> running;
  size_t next = 0, done = 0;
  while (done < requests.size()) {
    // At least one child is allowed even when jobs is 0 or negative, so there is always one to
    // finish below.
    while (next < requests.size() && static_cast<int>(running.size()) < std::max(jobs, 1)) {
      running.emplace_back(next, Start(requests[next].setup, requests[next].options));
      ++next;
    }
    // The oldest first: its pipe is read to the end, then its child waited for.
    results[running.front().first] = Finish(running.front().second);
    running.erase(running.begin());
    ++done;
  }
  return results;
}

}  // namespace swish::monkey
