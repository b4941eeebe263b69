/*
 * Checks what the advert and leaderboard wrappers send to the installed HostBridge, how its text
 * replies become true or false, and how the simulated host behaves. The bridge is static: a test
 * installs one, calls the wrappers, and the fixture resets it afterwards. One group of tests uses
 * a recorder that answers from a table; the other runs the simulated bridge against a real engine
 * whose scene holds a sink for delayed replies. Those replies need both frames, which move game
 * time, and Update calls on the bridge.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "game/platform/ADInterface.h"
#include "game/platform/HostBridge.h"
#include "game/platform/LeaderboardInterface.h"
#include "game/platform/SimulatedHostBridge.h"

namespace swish::testing {
namespace {

// Keeps every call; answers from a table.
class RecordingHost : public HostBridge {
 public:
  // The argument is optional so that a call without one stays distinct from a call with an empty
  // text.
  struct Call {
    std::string method;
    std::optional<std::string> argument;
  };
  std::vector<Call> calls;
  // Keyed by method name alone, whatever the argument. A method that is not listed answers with an
  // empty text.
  std::map<std::string, std::string> replies;

  std::string Call(std::string_view method, std::optional<std::string_view> argument) override {
    // The views are copied into strings because the records are read after the call has returned.
    calls.push_back({std::string(method),
                     argument ? std::optional<std::string>(std::string(*argument)) : std::nullopt});
    auto it = replies.find(std::string(method));
    return it != replies.end() ? it->second : std::string();
  }
};

// The continue panel's stand-in: keeps the messages it is sent.
class MessageSink : public Component {
 public:
  std::vector<std::pair<std::string, std::string>> received;
  bool OnMessage(std::string_view method, std::string_view text) override {
    received.emplace_back(method, text);
    return true;
  }
};

class HostBridgeTest : public ::testing::Test {
 protected:
  // The installed bridge is static and would otherwise carry over into the next test.
  void TearDown() override { HostBridge::ResetStatics(); }
  RecordingHost& InstallRecorder() {
    auto host = std::make_unique<RecordingHost>();
    // Taken before the move, which leaves the local pointer null. HostBridge owns the recorder
    // from then on, so the reference must not be used once another bridge is installed.
    RecordingHost& ref = *host;
    HostBridge::Install(std::move(host));
    return ref;
  }
};

// One row of the table: the wrapper to call, and the host method and argument it must produce.
// Method names are compared letter by letter, so a respelling on either side fails the test.
struct Operation {
  const char* name;
  std::function<void()> call;
  const char* method;
  std::optional<std::string> argument;
};

TEST_F(HostBridgeTest, EachOperationCallsItsHostMethod) {
  const std::vector<Operation> operations = {
      {"ShowBanner", [] { ADInterface::ShowBanner(); }, "showBanner", std::nullopt},
      {"HideBanner", [] { ADInterface::HideBanner(); }, "hideBanner", std::nullopt},
      {"HideNativeAD", [] { ADInterface::HideNativeAD(); }, "hideNativeAD", std::nullopt},
      {"ShowInterstitialNow", [] { ADInterface::ShowInterstitialNow("pause"); },
       "showInterstitialNow", "pause"},
      {"ShowInterstitialStart0", [] { ADInterface::ShowInterstitialStart0(); },
       "showInitInterstitialADInit", std::nullopt},
      {"ShowInterstitialStart1", [] { ADInterface::ShowInterstitialStart1(); },
       "showInitInterstitialADStart", std::nullopt},
      {"IsNativeADLoaded", [] { ADInterface::IsNativeADLoaded("failed"); }, "IsNativeADLoaded",
       "failed"},
      {"ShowPauseNativeAD", [] { ADInterface::ShowPauseNativeAD(); }, "showPauseNativeAD",
       std::nullopt},
      {"ShowGameOverNativeAD", [] { ADInterface::ShowGameOverNativeAD(); }, "showGameOverNativeAD",
       std::nullopt},
      {"VideoADIsReady", [] { ADInterface::VideoADIsReady(); }, "IsVideoAD", std::nullopt},
      {"ShowVideoAD", [] { ADInterface::ShowVideoAD(); }, "showVideoAD", std::nullopt},
      {"ExitGame", [] { ADInterface::ExitGame(); }, "Exit", std::nullopt},
      {"ChildProtection", [] { ADInterface::ChildProtection(); }, "ChildProtection", std::nullopt},
      {"NativeWithNgs", [] { ADInterface::NativeWithNgs(); }, "NativeWithNgs", std::nullopt},
      {"NativeWithBanner", [] { ADInterface::NativeWithBanner(); }, "NativeWithBanner",
       std::nullopt},
      {"LoginGameCenter", [] { LeaderboardInterface::LoginGameCenter(); }, "LoginGameCenter",
       std::nullopt},
      {"ShowGameCenter", [] { LeaderboardInterface::ShowGameCenter(); }, "ShowLeaderboards",
       std::nullopt},
      {"SubmitScore", [] { LeaderboardInterface::SubmitScore(-35); }, "SumbitScore", "-35"},
      {"GetGameCenterLoginStatus", [] { LeaderboardInterface::GetGameCenterLoginStatus(); },
       "GetGoogleGameSingedIn", std::nullopt},
  };
  for (const Operation& op : operations) {
    // A fresh recorder for each row makes the count of one prove that the wrapper sends nothing
    // besides its own call.
    RecordingHost& host = InstallRecorder();
    op.call();
    // Stops the test on a wrong count, since the next lines index the first call.
    ASSERT_EQ(host.calls.size(), 1u) << op.name;
    EXPECT_EQ(host.calls[0].method, op.method) << op.name;
    EXPECT_EQ(host.calls[0].argument, op.argument) << op.name;
  }
}

TEST_F(HostBridgeTest, QueriesAreTrueOnlyForTheExactReplyTrue) {
  RecordingHost& host = InstallRecorder();
  // Other capitals, a trailing space, other words for yes and an empty reply all count as false.
  for (const char* reply : {"True", "TRUE", "true ", "1", "yes", ""}) {
    host.replies["IsVideoAD"] = reply;
    EXPECT_FALSE(ADInterface::VideoADIsReady()) << '"' << reply << '"';
  }
  host.replies["IsVideoAD"] = "true";
  EXPECT_TRUE(ADInterface::VideoADIsReady());
  host.replies["GetGoogleGameSingedIn"] = "true";
  EXPECT_TRUE(LeaderboardInterface::GetGameCenterLoginStatus());
}

TEST_F(HostBridgeTest, WithoutAHostEveryQueryIsFalse) {
  EXPECT_FALSE(ADInterface::VideoADIsReady());
  EXPECT_FALSE(ADInterface::IsNativeADLoaded("pause"));
  EXPECT_FALSE(ADInterface::NativeWithBanner());
  ADInterface::ShowVideoAD();  // nothing to do, nothing to fail
  Engine engine;
  // The bridge named "none" must act like having no bridge at all: calls are accepted and the
  // reply is empty.
  HostBridge::Install(HostBridge::Create("none", engine));
  EXPECT_FALSE(ADInterface::VideoADIsReady());
  EXPECT_EQ(HostBridge::Current().Call("IsVideoAD"), "");
}

TEST_F(HostBridgeTest, UnknownBridgeNameIsAnError) {
  Engine engine;
  // The error is expected here, so it is kept off the console; the capture below still counts it.
  engine.log().SetEchoToStderr(false);
  LogCapture log(engine.log());
  EXPECT_EQ(HostBridge::Create("android-ish", engine), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "android-ish"), 1);
}

class SimulatedHostTest : public HostBridgeTest {
 protected:
  // The scene is registered before it is loaded, because loading runs the builder that creates the
  // sink and sets sink_. The object carries the receiver's name, which is how the bridge's reply
  // finds it.
  void SetUp() override {
    engine_.log().SetEchoToStderr(false);
    engine_.scenes().Register("Arcade", [this](Scene& s) {
      sink_ =
          &s.CreateObject(std::string(HostBridge::CONTINUE_RECEIVER)).AddComponent<MessageSink>();
    });
    engine_.LoadSceneNow("Arcade");
  }
  // Call this before the wrappers. Each setting is a "name=value" text; "method:argument=reply"
  // answers for one argument. The bridge is made from engine_, which outlives it because TearDown
  // runs before members are destroyed.
  void Use(std::vector<std::string> settings) {
    HostBridge::Install(HostBridge::Create("simulated", engine_, settings));
  }
  // Frames of 1/60 s, the bridge pumped after each as the app does.
  void Run(float seconds) {
    // Rounds to whole frames: 0.9 s is 54 frames, 0.2 s is 12.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      engine_.Frame(1 / 60.f);
      HostBridge::Current().Update();
    }
  }

  Engine engine_;
  MessageSink* sink_ = nullptr;
};

TEST_F(SimulatedHostTest, AnswersQueriesFromItsSettings) {
  Use({"IsVideoAD=true", "IsNativeADLoaded:failed=true", "IsNativeADLoaded=false"});
  EXPECT_TRUE(ADInterface::VideoADIsReady());
  EXPECT_TRUE(ADInterface::IsNativeADLoaded("failed"));
  // "pause" has no entry of its own, so the method's general answer applies; the next query has no
  // entry at all and is false.
  EXPECT_FALSE(ADInterface::IsNativeADLoaded("pause"));
  EXPECT_FALSE(ADInterface::NativeWithNgs());
}

TEST_F(SimulatedHostTest, TracesEveryCall) {
  Use({"IsVideoAD=true"});
  TraceRecorder trace(engine_.trace());
  ADInterface::ShowBanner();
  ADInterface::ShowInterstitialNow("failed");
  ADInterface::VideoADIsReady();
  ASSERT_EQ(trace.Count("host"), 3);
  // An empty reply is written as a pair of quotes, and arg is left out when the call had none.
  EXPECT_EQ(trace.Events()[0].fields, R"(method=showBanner reply="")");
  EXPECT_EQ(trace.Events()[1].fields, R"(method=showInterstitialNow arg=failed reply="")");
  EXPECT_EQ(trace.Events()[2].fields, "method=IsVideoAD reply=true");
}

TEST_F(SimulatedHostTest, RewardedVideoRepliesOkToTheContinuePanelAfterTheDelay) {
  Use({});
  ADInterface::ShowVideoAD();
  // The delay is 1 s when not set: 54 frames are too few, and 12 more reach 1.1 s.
  Run(0.9f);
  EXPECT_TRUE(sink_->received.empty());
  Run(0.2f);
  ASSERT_EQ(sink_->received.size(), 1u);
  EXPECT_EQ(sink_->received[0], (std::pair<std::string, std::string>{"ContinueCallback", "OK"}));
  Run(2);
  EXPECT_EQ(sink_->received.size(), 1u);  // once per request
}

TEST_F(SimulatedHostTest, ReplyDelayAndReceiverComeFromSettings) {
  Use({"ContinueDelay=0.5", "ContinueReply=CANCEL"});
  ADInterface::ShowVideoAD();
  ADInterface::ShowVideoAD();
  Run(0.6f);
  // Requests are not merged: two in the same frame give two replies, both due after 0.5 s.
  ASSERT_EQ(sink_->received.size(), 2u);
  EXPECT_EQ(sink_->received[1].second, "CANCEL");
}

TEST_F(SimulatedHostTest, DelayRunsOnGameTimeNotOnCalls) {
  Use({"ContinueDelay=1"});
  ADInterface::ShowVideoAD();
  for (int i = 0; i < 100; ++i) HostBridge::Current().Update();  // no frames, no time
  EXPECT_TRUE(sink_->received.empty());
  // The cast holds because Use has just installed a simulated bridge.
  auto& bridge = static_cast<SimulatedHostBridge&>(HostBridge::Current());
  EXPECT_EQ(bridge.pendingCount(), 1);
}

TEST_F(SimulatedHostTest, MalformedSettingsAreLoggedAndIgnored) {
  LogCapture log(engine_.log());
  // Four entries are bad: no equals sign, no name, a delay that is not a number, and a negative
  // delay. The last one is good and must still take effect, while the delay keeps its default of 1
  // s.
  Use({"IsVideoAD", "=true", "ContinueDelay=soon", "ContinueDelay=-1", "IsVideoAD=true"});
  EXPECT_EQ(log.Count(LogLevel::Warning, "simulated host"), 4);
  auto& bridge = static_cast<SimulatedHostBridge&>(HostBridge::Current());
  EXPECT_FLOAT_EQ(bridge.settings().continueDelay, 1.0f);
  EXPECT_TRUE(ADInterface::VideoADIsReady());
}

TEST_F(SimulatedHostTest, ExitEndsTheApp) {
  Use({});
  ADInterface::ExitGame();
  // Exit raises a request on the platform instead of ending the process, so the test can read it.
  EXPECT_TRUE(engine_.platform().quitRequested());
}

}  // namespace
}  // namespace swish::testing
