/*
 * Runs whole scripts through HeadlessRunner inside the test process, and through the built swish
 * binary as a child process, then checks the trace, the exit status and the files left behind. In
 * the first group a hook registers a small scene whose Screen component writes what it observes
 * into a Seen record, so a test can compare what the scene felt with what the trace claims. Each
 * run builds a new runner from the current options and hooks, so a test sets both up beforehand.
 * The binary tests go through a shell with their own temporary folder and read back stdout and
 * stderr.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/DemoScript.h"
#include "app/HeadlessRunner.h"
#include "app/Script.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"
#include "game/core/Config.h"
#include "game/platform/HostBridge.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

// What the fixture scene's screen saw of the run.
struct Seen {
  // The engine's clock in seconds and the pointer's position, both as read in one frame's Update.
  struct Pointer {
    double time;
    Vector2 position;
  };
  // A press or release adds one entry to downs or ups, while held gains one entry for each frame
  // the pointer is down.
  std::vector<Pointer> downs, ups, held;
  std::vector<std::string> clicks;
  std::vector<std::string> messages;
  std::vector<bool> pauses;
  std::vector<double> keys;
  std::vector<int> touches;
};

// Records into a Seen owned by the test fixture, not by the scene, because the tests read the
// record after the runner has gone out of scope. The reference must therefore outlive the engine.
class Screen : public Component, public ClickReceiver {
 public:
  explicit Screen(Seen& seen) : seen_(seen) {}
  void Update() override {
    Input& in = engine().input();
    double t = engine().time().time;
    // The three pointer states are polled separately, not as alternatives, so a press and a
    // release fed in the same frame are both recorded.
    if (in.GetPointerDown()) seen_.downs.push_back({t, in.pointerPosition()});
    if (in.GetPointer()) seen_.held.push_back({t, in.pointerPosition()});
    if (in.GetPointerUp()) seen_.ups.push_back({t, in.pointerPosition()});
    if (in.GetKeyDown(Key::F12)) seen_.keys.push_back(t);
    // Stores the count only when it differs from the last one stored, so steady frames add
    // nothing. A run that goes from no touches to two leaves {0, 2}, however many frames it has.
    if (seen_.touches.empty() || seen_.touches.back() != in.touchCount())
      seen_.touches.push_back(in.touchCount());
  }
  void UIActive(GameObject& button) override { seen_.clicks.push_back(button.name()); }
  // Records the message first, then acts on three method names that let a script drive the engine
  // from inside the scene. It returns true for unknown names too, so a message sent to this object
  // always counts as taken.
  bool OnMessage(std::string_view method, std::string_view text) override {
    seen_.messages.push_back(std::string(method) + "|" + std::string(text));
    if (method == "Quit") engine().platform().Quit();
    if (method == "Log") engine().log().Warning(text);
    // Puts the bridge's answer into a log line, which is how a test gets to see it in the trace.
    // An empty answer leaves just "reply " with nothing after it.
    if (method == "Ask") engine().log().Info("reply " + HostBridge::Current().Call(text));
    return true;
  }
  void OnApplicationPause(bool paused) override { seen_.pauses.push_back(paused); }

 private:
  Seen& seen_;
};

class RunnerTest : public ::testing::Test {
 protected:
  // What one run produced. Has looks for the fragment within single lines, so a fragment that
  // spans a line break can never match.
  struct Outcome {
    int status;
    std::string out, err;
    std::vector<std::string> lines;
    bool Has(std::string_view fragment) const {
      for (const std::string& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
      return false;
    }
  };

  std::filesystem::path dir = MakeTestFolder("runner");
  // Not cleared between runs: a test that calls Run twice finds the entries of both unless it
  // empties the lists itself.
  Seen seen;
  RunnerHooks hooks;

  void SetUp() override {
    std::filesystem::create_directories(dir);
    // Adds the Fixture scene to the engine of each run. Tests of the game's own scenes set this
    // hook to null.
    hooks.prepare = [this](Engine& engine) {
      engine.scenes().Register("Fixture", [this](Scene& scene) {
        // The three buttons cover the three outcomes of a click by name: Btn takes it, OffBtn is
        // active but disabled, and HiddenBtn is inactive. All share the screen as receiver, so a
        // click delivered by mistake would show up in seen.clicks.
        Screen& screen = scene.CreateObject("Screen").AddComponent<Screen>(seen);
        scene.CreateObject("Btn").AddComponent<Button>().receiver = &screen;
        Button& off = scene.CreateObject("OffBtn").AddComponent<Button>();
        off.receiver = &screen;
        off.isEnabled = false;
        GameObject& hidden = scene.CreateObject("HiddenBtn");
        hidden.AddComponent<Button>().receiver = &screen;
        hidden.SetActive(false);
      });
    };
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Options for a run that keeps its data inside the test's folder under a fixed device id. Step
  // and length stay at their defaults, which give 60 frames a second and a length taken from the
  // script.
  AppOptions Options(std::string scene = "Fixture") {
    AppOptions o;
    o.headless = true;
    o.scene = std::move(scene);
    o.dataDir = (dir / "data").string();
    o.deviceId = "test-device";
    return o;
  }

  // Runs the script text to its end and returns everything it wrote. The name t.swish is what
  // error messages quote, as in "t.swish:2: ...".
  Outcome Run(const AppOptions& options, std::string_view script) {
    std::ostringstream out, err;
    HeadlessRunner runner(options, out, err);
    runner.SetHooks(hooks);
    Outcome o;
    o.status = runner.RunScriptText("t.swish", script);
    o.out = out.str();
    o.err = err.str();
    // getline drops the line breaks and yields no empty entry after a final one, so lines.back()
    // is the last trace line itself.
    std::istringstream lines(o.out);
    for (std::string l; std::getline(lines, l);) o.lines.push_back(l);
    return o;
  }
};

// With no length set, the run goes on for one second after its last event: 0.3 + 1 = 1.3 seconds,
// which is 78 frames at 60 a second.
TEST_F(RunnerTest, RunsAScriptAgainstEachSceneOfTheGame) {
  hooks.prepare = nullptr;
  for (const char* scene : {"HomePage", "Scene1", "Scene2"}) {
    Outcome o = Run(Options(scene), "0.1 press 240 400\n0.2 move 250 500\n0.3 release 250 500\n");
    EXPECT_EQ(o.status, 0) << scene << o.err;
    ASSERT_FALSE(o.lines.empty()) << scene;
    // A backward search that starts at position 0 can match only there, so a result of 0 means
    // "starts with". The same idiom is used in later tests.
    EXPECT_EQ(o.lines.front().rfind("0.000 run scene=" + std::string(scene) + " seed=1 ", 0), 0u)
        << o.lines.front();
    EXPECT_TRUE(o.Has("0.000 scene name=" + std::string(scene))) << scene;
    EXPECT_TRUE(o.Has("0.100 input verb=press x=240.000 y=400.000 line=1")) << o.out;
    EXPECT_TRUE(o.Has("0.200 input verb=move x=250.000 y=500.000 line=2")) << o.out;
    EXPECT_TRUE(o.Has("0.300 input verb=release x=250.000 y=500.000 line=3")) << o.out;
    EXPECT_EQ(o.lines.back(), "1.300 end frames=78 time=1.300 reason=time") << scene;
  }
}

TEST_F(RunnerTest, PointerEventsArriveInTheFirstFrameThatReachesTheirTime) {
  AppOptions options = Options();
  // Frames fall on multiples of 0.1, so an event at 0.25 has no frame of its own and waits for the
  // one at 0.3, while 0.5 and 1.0 are met directly.
  options.dt = 0.1f;
  Outcome o = Run(options,
                  "0.25 press 10 20\n0.25 release 10 20\n"
                  "0.5 key F12\n0.5 touches 2\n"
                  "1 swipe 100 100 100 400 0.25\n");
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(seen.downs.size(), 2u);
  ASSERT_EQ(seen.ups.size(), 2u);
  // The press and the release share a time, so both arrive in the frame at 0.3. The tolerance
  // allows for frame times that are sums of floats.
  EXPECT_NEAR(seen.downs[0].time, 0.3, 1e-5);
  EXPECT_NEAR(seen.ups[0].time, 0.3, 1e-5);
  ASSERT_EQ(seen.keys.size(), 1u);
  EXPECT_NEAR(seen.keys[0], 0.5, 1e-5);
  // Neither the press at 0.3 nor the swipe at 1.0 changes the touch count; only the touches line
  // does.
  EXPECT_EQ(seen.touches, (std::vector<int>{0, 2}));

  // The swipe presses at its start, moves along its line each frame and
  // releases at its end point once its duration has passed.
  EXPECT_NEAR(seen.downs[1].time, 1.0, 1e-5);
  EXPECT_FLOAT_EQ(seen.downs[1].position.y, 100);
  // The swipe is over at 1 + 0.25 = 1.25, and the first frame to reach that is the one at 1.3.
  EXPECT_NEAR(seen.ups[1].time, 1.3, 1e-5);
  EXPECT_FLOAT_EQ(seen.ups[1].position.y, 400);
  // Leaves out whatever the earlier press at 0.3 may have added to held.
  std::vector<float> ys;
  for (const Seen::Pointer& p : seen.held)
    if (p.time > 0.95) ys.push_back(p.position.y);
  EXPECT_EQ(ys.size(), 3u);  // held from 1.0 through 1.2, released at 1.3
  EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
  // At 1.2 the swipe has used 0.2 of its 0.25 seconds, so it is 0.8 of the way from 100 to 400, at
  // 340. At 1.1 it is 0.4 of the way, which gives the 220 in the trace line below.
  EXPECT_NEAR(ys.back(), 100 + 300 * 0.8f, 0.01);
  EXPECT_TRUE(
      o.Has("1.000 input verb=swipe x0=100.000 y0=100.000 x1=100.000 y1=400.000 "
            "duration=0.25 line=5"));
  EXPECT_TRUE(o.Has("1.100 input verb=move x=100.000 y=220.000 line=5")) << o.out;
  EXPECT_TRUE(o.Has("1.300 input verb=release x=100.000 y=400.000 line=5"));
}

// The trace's numbers are plain decimals, however small.
TEST_F(RunnerTest, TimesTooSmallForSixDigitsAreStillPlainDecimals) {
  // A step of 0.0001 over half a second means 5000 frames, with numbers small enough to tempt a
  // formatter into exponents.
  AppOptions options = Options();
  options.seconds = 0.5;
  options.dt = 0.0001;
  const Outcome o = Run(options, "0.1 swipe 1 1 2 2 0.0000003\n");
  EXPECT_TRUE(o.Has(" run scene=Fixture seed=1 dt=0.0001 seconds=0.5 ")) << o.out;
  EXPECT_TRUE(o.Has(" duration=0.0000003 line=1")) << o.out;
  // A stream's default format would print the duration as 3e-07, and this fragment catches that
  // form in any line.
  EXPECT_FALSE(o.Has("e-0")) << o.out;
}

TEST_F(RunnerTest, AResizeHoldsFromTheFrameThatReadsIt) {
  std::vector<std::pair<double, int>> widths;
  // Samples the width once each frame has finished. Returning true lets the run go on.
  hooks.afterFrame = [&](Engine& engine) {
    widths.emplace_back(engine.time().time, engine.platform().screenWidth());
    return true;
  };
  AppOptions options = Options();
  // A quarter is exact in binary, so the frame times carry no rounding and the pair below can be
  // compared with plain equality.
  options.dt = 0.25f;
  Outcome o = Run(options, "0.5 resize 1080 2340\n");
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_GE(widths.size(), 3u);
  // The first sample is from the frame at 0.25, before the resize, and shows the starting width.
  // The second is from 0.5, the very frame that reads the event.
  EXPECT_EQ(widths[0].second, 480);
  EXPECT_EQ(widths[1], std::make_pair(0.5, 1080));
  EXPECT_TRUE(o.Has("0.500 input verb=resize width=1080 height=2340 line=1")) << o.out;
}

TEST_F(RunnerTest, APlayerProgramFeedsLinesAsTheScriptWouldAndCanStopTheRun) {
  // The hook adds a click in the frame at 0.5 s and a swipe at 1 s; the
  // trace is the one the same lines give as a script.
  hooks.beforeFrame = [](Engine&, double frameTime, std::vector<ScriptEvent>& more) {
    auto add = [&](std::string_view line) {
      ScriptResult r = ReadScript(line);
      // ASSERT_TRUE returns from the function it stands in, here the lambda, which must return
      // void for that. The test itself carries on.
      ASSERT_TRUE(r.ok());
      more.push_back(r.events[0]);
      more.back().line = static_cast<int>(line.size());  // any number: it is only traced
    };
    // Compares with a tolerance because frame times are float sums. It is far below the 1/60
    // second between frames, so one frame at most matches.
    if (std::fabs(frameTime - 0.5) < 1e-6) add("0.5 click Btn");
    if (std::fabs(frameTime - 1.0) < 1e-6) add("1 swipe 10 10 10 100 0.25");
  };
  int frames = 0;
  // Returns false at frame 90, which ends the run at 90 / 60 = 1.5 seconds with reason=stopped,
  // well short of the 10 seconds asked for.
  hooks.afterFrame = [&](Engine&) { return ++frames < 90; };
  AppOptions options = Options();
  options.seconds = 10;
  Outcome o = Run(options, "");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(seen.clicks, (std::vector<std::string>{"Btn"}));
  // The swipe began at 1 s and lasts 0.25, so its release comes before the stop at 1.5.
  ASSERT_EQ(seen.ups.size(), 1u);
  EXPECT_FLOAT_EQ(seen.ups[0].position.y, 100);
  EXPECT_EQ(o.lines.back(), "1.500 end frames=90 time=1.500 reason=stopped");
}

// A click that finds no taker is a warning in the trace, not a failure: the status stays 0 and the
// later lines still run. An inactive button is reported just like a name that does not exist.
TEST_F(RunnerTest, ClicksReachActiveButtonsAndWarnOtherwise) {
  Outcome o =
      Run(Options(), "0.5 click Btn\n0.6 click OffBtn\n0.7 click Nobody\n0.8 click HiddenBtn\n");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(seen.clicks, (std::vector<std::string>{"Btn"}));
  EXPECT_TRUE(o.Has("0.500 input verb=click name=Btn line=1"));
  EXPECT_TRUE(o.Has("0.500 click button=Btn"));
  EXPECT_TRUE(o.Has("0.600 log level=warning text=\"click OffBtn: the button takes no clicks\""));
  EXPECT_TRUE(o.Has("0.700 log level=warning text=\"click Nobody: no active button"));
  EXPECT_TRUE(o.Has("0.800 log level=warning text=\"click HiddenBtn: no active button"));
  EXPECT_EQ(o.lines.back().rfind("1.800 end ", 0), 0u) << o.lines.back();
}

// Captures the process's real stderr as well as the runner's error stream, to show that warnings
// during a run go to the trace and do not leak to the terminal.
TEST_F(RunnerTest, MessagesAppPausesAndLogLinesGoThroughTheTrace) {
  ::testing::internal::CaptureStderr();
  // The first word after the verb is the object, the second the method, and the rest of the line
  // is the text with its spaces kept.
  Outcome o = Run(Options(),
                  "1 message Screen Hello some text\n1.5 message Screen Log hello world\n"
                  "2 background\n3 foreground\n4 message Nobody Ping\n");
  std::string stderrText = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(seen.messages, (std::vector<std::string>{"Hello|some text", "Log|hello world"}));
  EXPECT_EQ(seen.pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(
      o.Has("1.000 input verb=message object=Screen method=Hello text=\"some text\" line=1"));
  EXPECT_TRUE(o.Has("1.500 log level=warning text=\"hello world\""));
  EXPECT_TRUE(o.Has("2.000 input verb=background line=3"));
  EXPECT_TRUE(o.Has("4.000 log level=warning text=\"SendMessage: nobody took Nobody.Ping\""));
  EXPECT_EQ(stderrText, "");
}

// Without a length option, a run lasts until its last event is over plus one second. The swipe at
// 2 that takes 1.5 gives 2 + 1.5 + 1 = 4.5 seconds, or 270 frames, and an empty script gives just
// the one second.
TEST_F(RunnerTest, RunLengthComesFromTheOptionOrTheScript) {
  EXPECT_EQ(Run(Options(), "").lines.back(), "1.000 end frames=60 time=1.000 reason=time");
  EXPECT_EQ(Run(Options(), "2 background\n").lines.back(),
            "3.000 end frames=180 time=3.000 reason=time");
  EXPECT_EQ(Run(Options(), "2 swipe 0 0 1 1 1.5\n").lines.back(),
            "4.500 end frames=270 time=4.500 reason=time");
  AppOptions options = Options();
  // An explicit length wins over the script: 0.5 seconds at 0.1 a frame is five frames, so the
  // event at 9 is not reached.
  options.seconds = 0.5;
  options.dt = 0.1f;
  Outcome o = Run(options, "9 background\n");  // past the end: never fed
  EXPECT_EQ(o.lines.back(), "0.500 end frames=5 time=0.500 reason=time");
  EXPECT_FALSE(o.Has("input"));
}

TEST_F(RunnerTest, TheSimulatedHostAnswersFromItsSettingsAndCallsBack) {
  AppOptions options = Options();
  options.host = "simulated";
  // The first entry is the reply to the call of that name; the second names the object that
  // receives the callback.
  options.hostSettings = {{"IsVideoAD", "true"}, {"ContinueReceiver", "Screen"}};
  Outcome o = Run(options, "0.5 message Screen Ask IsVideoAD\n1 message Screen Ask showVideoAD\n");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(o.Has("0.500 host method=IsVideoAD reply=true"));
  EXPECT_TRUE(o.Has("0.500 log level=info text=\"reply true\""));
  // The callback comes one second after the showVideoAD call at 1. That is also when the run ends
  // (1 + 1 = 2), so it must still be delivered in the last frame.
  EXPECT_TRUE(o.Has("2.000 host message=ContinueCallback to=Screen text=OK")) << o.out;
  EXPECT_EQ(seen.messages.back(), "ContinueCallback|OK");
  // The run's bridge is gone with its engine.
  EXPECT_EQ(HostBridge::Current().Call("IsVideoAD"), "");

  // The first run's messages would otherwise stay in the shared record.
  seen.messages.clear();
  // With no host chosen the same question gets an empty reply, and the trace has no host lines at
  // all.
  o = Run(Options(), "0.5 message Screen Ask IsVideoAD\n");
  EXPECT_FALSE(o.Has(" host "));
  EXPECT_TRUE(o.Has("0.500 log level=info text=\"reply \""));
}

TEST_F(RunnerTest, TheLanguageOptionSetsTheGameLanguage) {
  AppOptions options = Options();
  options.lang = "cn";
  Run(options, "");
  // Language is a static, so it keeps its value after the engine is gone and can be read here.
  EXPECT_EQ(Config::Language, "cn");
  // The option is for one run: without it the next start has the saved
  // language, English when none is saved.
  hooks.prepare = nullptr;
  // This run uses the same data folder as the one before, so a "cn" saved there by the first run
  // would be picked up and fail the check.
  Run(Options("HomePage"), "");
  EXPECT_EQ(Config::Language, "en");
  // Statics outlive the test; resetting them keeps this language from reaching tests that run
  // later in the same process.
  Config::ResetStatics();
}

// Quitting from inside a message handler ends the run in that same frame, 0.5 × 60 = 30, without
// the usual extra second, and still counts as success.
TEST_F(RunnerTest, EndsWhenTheGameQuits) {
  Outcome o = Run(Options(), "0.5 message Screen Quit\n");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.lines.back(), "0.500 end frames=30 time=0.500 reason=quit");
}

TEST_F(RunnerTest, RefusesBadInputBeforeRunningAnything) {
  // The first line is valid and only the second is not. The script is read in full before the
  // first frame, so the good press is not played and no trace is written.
  Outcome o = Run(Options(), "1 press 1 2\n2 jump\n");
  EXPECT_EQ(o.status, EXIT_BAD_INPUT);
  EXPECT_EQ(o.err, "swish: t.swish:2: unknown verb 'jump'\n");
  EXPECT_EQ(o.out, "");
  EXPECT_TRUE(seen.downs.empty());

  o = Run(Options("Nope"), "1 press 1 2\n");
  EXPECT_EQ(o.status, EXIT_BAD_INPUT);
  EXPECT_NE(o.err.find("unknown scene 'Nope' (known: "), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("HomePage"), std::string::npos);
  EXPECT_EQ(o.out, "");

  AppOptions options = Options();
  // The parent folders do not exist, so the trace file cannot be created.
  options.trace = (dir / "no" / "such" / "folder" / "t.txt").string();
  o = Run(options, "");
  EXPECT_EQ(o.status, EXIT_BAD_INPUT);
  EXPECT_NE(o.err.find("cannot write the trace"), std::string::npos);

  options = Options();
  options.scriptPath = (dir / "absent.swish").string();
  // Calls Run directly, because it reads the script from scriptPath whereas the fixture's helper
  // passes the text in. The file cannot be opened, so the message has a path but no line number.
  std::ostringstream out, err;
  HeadlessRunner runner(options, out, err);
  EXPECT_EQ(runner.Run(), EXIT_BAD_INPUT);
  EXPECT_EQ(err.str(), "swish: " + options.scriptPath + ": cannot open the script\n");
}

TEST_F(RunnerTest, TraceGoesToAFileAndScriptsComeFromFiles) {
  AppOptions options = Options();
  options.trace = (dir / "trace.txt").string();
  options.scriptPath = (dir / "s.swish").string();
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the runner opens it.
  std::ofstream(options.scriptPath) << "0.5 click Btn\n";
  std::ostringstream out, err;
  HeadlessRunner runner(options, out, err);
  runner.SetHooks(hooks);
  EXPECT_EQ(runner.Run(), 0) << err.str();
  EXPECT_EQ(out.str(), "");
  // The runner is still alive here, so Run itself must have written the trace out before
  // returning.
  std::ifstream in(options.trace);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("0.500 click button=Btn\n"), std::string::npos);
  EXPECT_NE(text.find("1.500 end frames=90"), std::string::npos);
}

TEST_F(RunnerTest, ScreenshotsNeedARenderer) {
  Outcome o = Run(Options(), "0.5 screenshot a.png\n");
  EXPECT_TRUE(o.Has("0.500 input verb=screenshot file=a.png line=1"));
  EXPECT_TRUE(o.Has("0.500 log level=warning text=\"screenshot a.png: no renderer"));

  std::vector<std::pair<double, std::string>> shots;
  // Notes each request before answering, so the failed bad.png is counted as well. False stands
  // for a screenshot that could not be taken.
  hooks.screenshot = [&](Engine& engine, const std::string& file) {
    shots.emplace_back(engine.time().time, file);
    return file != "bad.png";
  };
  AppOptions options = Options();
  options.screenshot = "last.png";
  o = Run(options, "0.5 screenshot a.png\n0.7 screenshot bad.png\n");
  // Two shots come from the script and the third from the screenshot option, which is taken last.
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NEAR(shots[0].first, 0.5, 1e-5);
  EXPECT_EQ(shots[0].second, "a.png");
  EXPECT_EQ(shots[2].second, "last.png");
  EXPECT_TRUE(o.Has("0.700 log level=warning text=\"screenshot bad.png failed\""));
  EXPECT_FALSE(o.Has("no renderer"));
}

// The real binary, with no display (the window build then runs offscreen).
class SwishBinary : public ::testing::Test {
 protected:
  // Joined by the compiler, so SWISH_BINARY_DIR has to be defined as a string literal.
  const std::string binary = SWISH_BINARY_DIR "/swish";
  std::filesystem::path dir = MakeTestFolder("bin");

  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so a build without the
    // binary reports skipped tests, not failures.
    if (::access(binary.c_str(), X_OK) != 0) GTEST_SKIP() << "build the swish target first";
    // Also creates dir itself, which must exist before a run because the shell opens dir/err there
    // for stderr.
    std::filesystem::create_directories(dir / "tmp");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs the binary with exactly these arguments; its exit status, stdout in
  // `out`. The demo's folders go under dir/tmp.
  int Run(const std::string& args, std::string& out) {
    return RunWith("SDL_VIDEODRIVER=offscreen", args, out);
  }
  // The same with `env` (assignments, or an `env` command) in place of the
  // offscreen driver.
  int RunWith(const std::string& env, const std::string& args, std::string& out) {
    // The shell applies the leading assignments to this command alone. When env is an `env`
    // command, that command starts the binary in turn. The shell also splits args, so a caller
    // must quote an argument holding a space or a line break.
    std::string cmd = "TMPDIR=" + (dir / "tmp").string() + " SDL_AUDIODRIVER=dummy " + env + " " +
                      binary + " " + args + " 2>" + (dir / "err").string();
    FILE* p = ::popen(cmd.c_str(), "r");
    out.clear();
    char buf[4096];
    // Reads until the child closes its stdout, and only then waits for it. Waiting first could
    // hang, since a child that fills the pipe blocks until someone reads.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    int status = ::pclose(p);
    // Gives -1 when the command did not exit normally, a value that matches none of the expected
    // statuses.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Each run overwrites the file, so this is the stderr of the latest one only.
  std::string Err() const { return Read(dir / "err"); }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // Begins with a space so that it can be appended straight to other arguments.
  std::string Data() const { return " --data-dir " + (dir / "data").string() + " --device-id t"; }
};

TEST_F(SwishBinary, ExitStatuses) {
  std::string out;
  EXPECT_EQ(Run("--headless --seconds 0.5" + Data(), out), 0);
  // The line breaks on both sides make this match a whole line, not part of a longer one.
  EXPECT_NE(out.find("\n0.500 end frames=30 time=0.500 reason=time\n"), std::string::npos) << out;
  EXPECT_EQ(Run("--bogus", out), 2);
  EXPECT_NE(Err().find("unknown option '--bogus'"), std::string::npos);
  EXPECT_EQ(Run("--headless --scene Nope" + Data(), out), 2);
  EXPECT_EQ(Run("--help", out), 0);
  EXPECT_NE(out.find("--headless"), std::string::npos);
}

// What a run would write and could not is refused before anything runs: no
// trace line, no save.
TEST_F(SwishBinary, OutputsThatCannotBeWrittenRefuseTheRunBeforeItStarts) {
  // The folder in between is not created, so a file at this path cannot be opened for writing.
  const std::string missing = (dir / "missing" / "file").string();
  const std::string trace = " --trace " + (dir / "t.txt").string();
  struct Case {
    std::string args, says;
  };
  // The rows fail for different reasons: a missing parent folder, a folder where a file belongs,
  // and a script path with a line break in it. The single quotes in the last row carry the break
  // through the shell as part of one argument.
  for (const Case& c : std::vector<Case>{
           {"--layout-report " + missing, "cannot write the layout report"},
           {"--record " + missing, "cannot write the recording"},
           {"--record " + dir.string(), "cannot write the recording"},
           {"--record " + (dir / "r.rec").string() + " --script '" + (dir / "a\nb").string() + "'",
            "line break"},
       }) {
    SCOPED_TRACE(c.args);
    std::string out;
    EXPECT_EQ(Run("--headless " + c.args + trace + Data(), out), 2);
    EXPECT_NE(Err().find(c.says), std::string::npos) << Err();
    // The trace path is writable, so its absence shows that the refusal came before the trace was
    // opened. The missing data folder shows the same for the save.
    EXPECT_FALSE(std::filesystem::exists(dir / "t.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
  }
}

TEST_F(SwishBinary, WithNoDisplayARunDoesWhatItWasAskedOffscreen) {
  const auto script = dir / "s.swish", trace = dir / "t.txt", shot = dir / "shot.png";
  std::ofstream(script) << "0.5 click TitleBtn\n";
  std::string out;
  // There is no --headless here: the program has to find out for itself that it has no display,
  // and then still honour the script, trace, screenshot and seed.
  ASSERT_EQ(Run("--script " + script.string() + " --trace " + trace.string() + " --screenshot " +
                    shot.string() + " --seed 7" + Data(),
                out),
            0)
      << Err();
  EXPECT_NE(Err().find("no display here"), std::string::npos) << Err();
  EXPECT_NE(Err().find("running offscreen instead, as --headless would"), std::string::npos);
  EXPECT_EQ(out, "") << "the trace goes where --trace says";
  const std::string text = Read(trace);
  EXPECT_EQ(text.rfind("0.000 run scene=HomePage seed=7 ", 0), 0u) << text;
  EXPECT_NE(text.find("script=" + script.string()), std::string::npos);
  EXPECT_NE(text.find("0.500 click button=TitleBtn"), std::string::npos) << text;
  EXPECT_NE(text.find("1.500 end frames=90"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "GameStatus.txt"));
  // Asks for the size only if the file exists, since file_size throws for a missing one; 0 then
  // fails the comparison with a readable message.
  EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0, 2000u);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp")) << "no demo folder";

  // Without a script, the options still hold; --autoplay plays the built-in demo.
  ASSERT_EQ(Run("--seconds 0.2 --scene Scene1" + Data(), out), 0);
  // Without --trace the trace goes to stdout, so it must be the first thing there. The 0.2 seconds
  // asked for make 12 frames.
  EXPECT_EQ(out.rfind("0.000 run scene=Scene1 ", 0), 0u) << out;
  EXPECT_NE(out.find("0.200 end frames=12 "), std::string::npos) << out;
  ASSERT_EQ(Run("--autoplay --host simulated" + Data(), out), 0);
  EXPECT_NE(out.find("click button=TitleBtn"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp"));
}

// SDL quietly takes its offscreen driver when the display it is given cannot
// be reached; the game says so and runs as it does with no display at all.
TEST_F(SwishBinary, ADisplayThatCannotBeReachedCountsAsNone) {
  // Removes the two variables that could steer SDL elsewhere, which leaves DISPLAY as the one to
  // try. The test relies on no X server answering at that number.
  const std::string unreachable = "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:997";
  std::string out;
  ASSERT_EQ(RunWith(unreachable, "--seconds 0.2 --scene Scene1" + Data(), out), 0) << Err();
  EXPECT_NE(Err().find("swish: cannot reach the display DISPLAY=:997; running offscreen instead, "
                       "as --headless would"),
            std::string::npos)
      << Err();
  EXPECT_NE(out.find("0.200 end frames=12 "), std::string::npos) << out;
}

TEST_F(SwishBinary, ABareSwishWithNoDisplayToursTheScenesIntoAFreshFolderEachTime) {
  std::vector<std::filesystem::path> folders;
  // Two rounds, because one run alone cannot show that the next gets a folder of its own.
  for (int i = 0; i < 2; ++i) {
    std::string out;
    ASSERT_EQ(Run("", out), 0) << Err();
    EXPECT_NE(Err().find("playing a short demo offscreen instead"), std::string::npos) << Err();
    const std::string said = "swish demo: screenshots and traces are in ";
    const size_t at = out.find(said);
    ASSERT_NE(at, std::string::npos) << out;
    // The folder's path is the rest of the line after the announcement, up to the line break.
    std::string folder = out.substr(at + said.size());
    folder = folder.substr(0, folder.find('\n'));
    // The demo folder lands here because RunWith points TMPDIR at dir/tmp.
    EXPECT_EQ(std::filesystem::path(folder).parent_path(), dir / "tmp") << folder;
    for (const char* file :
         {"HomePage-trace.txt", "Scene1-trace.txt", "Scene2-trace.txt", "home-title.png"})
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / file)) << file;
    // The home page's part plays the built-in demo to its last step.
    EXPECT_NE(
        Read(std::filesystem::path(folder) / "HomePage-trace.txt").find("input verb=key key=F12"),
        std::string::npos);
    folders.emplace_back(folder);
  }
  EXPECT_NE(folders[0], folders[1]);
}

TEST_F(RunnerTest, TheBuiltInDemoPlaysEveryStepBeforeItsBackKeyEndsTheApp) {
  hooks.prepare = nullptr;
  AppOptions options = Options("HomePage");
  options.host = "simulated";
  Outcome o = Run(options, DEMO_SCRIPT);
  ASSERT_EQ(o.status, 0) << o.err;
  // Reads the same script a second time to learn each step's verb and line number, so the check
  // follows the demo when its steps change.
  const std::vector<ScriptEvent> steps = ReadScript(DEMO_SCRIPT).events;
  ASSERT_FALSE(steps.empty());
  for (const ScriptEvent& e : steps) {
    // The space at the end keeps a verb from matching a longer one that starts with the same
    // letters.
    const std::string verb = " input verb=" + std::string(ScriptVerbName(e.verb)) + " ";
    const std::string line = " line=" + std::to_string(e.line);
    EXPECT_TRUE(std::any_of(o.lines.begin(), o.lines.end(),
                            [&](const std::string& l) {
                              // The line number must close the trace line; otherwise a search for
                              // line=1 would be satisfied by line=12.
                              return l.find(verb) != std::string::npos && l.ends_with(line);
                            }))
        << "the step on line " << e.line << " never ran";
  }
  EXPECT_TRUE(o.Has("2.500 click button=TitleBtn"));
  EXPECT_TRUE(o.Has("3.500 click button=ExitBtn"));
  EXPECT_FALSE(o.Has("3.300 click button=HighScoreBtn")) << "the tap went through the page";
  // Ending with quit and not time shows that the app closed itself: 6 seconds at 60 frames each is
  // 360.
  EXPECT_EQ(o.lines.back(), "6.000 end frames=360 time=6.000 reason=quit");
  Config::ResetStatics();
}

}  // namespace
}  // namespace swish::testing
