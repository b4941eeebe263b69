// The back key (Escape or F12) played through the real binary on every screen
// that answers it: one press is one action, whichever screen reads it first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/ScriptTrace.h"

namespace swish::testing {
namespace {

const std::string kBinary = SWISH_BINARY_DIR "/swish";

struct BackKeyCase {
  const char* what;
  const char* scene;
  const char* key;
  std::vector<double> presses;
  // The play state changes after the opening, as "TIME MODE".
  std::vector<std::string> states;
  // When the every-third-pause advert is asked for.
  std::vector<std::string> adverts;
  // How the run ends: "time", or "quit" when the home page asks the host to
  // end the app.
  const char* end;
};

std::string Stamp(double time) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", time);
  return text;
}

// "both" presses Escape and F12 in the same frame.
std::string Script(const BackKeyCase& c) {
  std::string script;
  for (double t : c.presses)
    for (const char* key : std::string(c.key) == "both" ? std::vector<const char*>{"Escape", "F12"}
                                                        : std::vector<const char*>{c.key})
      script += std::to_string(t) + " key " + key + "\n";
  return script;
}

TEST(BackKey, OnePressIsOneActionOnEveryScreen) {
  ASSERT_EQ(::access(kBinary.c_str(), X_OK), 0) << "build the swish target first";
  // Pause, resume, pause: the press that opens the panel is not also the
  // panel's resume, from the second pause of a scene on as from the first.
  const std::vector<std::string> pauseResumePause = {"5.000 Pause", "6.500 Play", "8.000 Pause"};
  // Three real pauses: the advert comes 0.5 s after the third.
  const std::vector<std::string> threePauses = {"5.000 Pause", "6.500 Play", "8.000 Pause",
                                                "9.500 Play", "11.000 Pause"};
  const BackKeyCase cases[] = {
      {"arcade, F12", "Scene1", "F12", {5, 6, 8}, pauseResumePause, {}, "time"},
      {"arcade, Escape", "Scene1", "Escape", {5, 6, 8}, pauseResumePause, {}, "time"},
      {"contest, F12", "Scene2", "F12", {5, 6, 8}, pauseResumePause, {}, "time"},
      {"contest, Escape", "Scene2", "Escape", {5, 6, 8}, pauseResumePause, {}, "time"},
      {"arcade advert", "Scene1", "F12", {5, 6, 8, 9, 11}, threePauses, {"11.500"}, "time"},
      {"contest advert", "Scene2", "Escape", {5, 6, 8, 9, 11}, threePauses, {"11.500"}, "time"},
      {"home page, Escape", "HomePage", "Escape", {2}, {}, {}, "quit"},
      {"arcade, both keys at once", "Scene1", "both", {5, 6, 8}, pauseResumePause, {}, "time"},
      {"contest, both keys at once", "Scene2", "both", {5, 6, 8}, pauseResumePause, {}, "time"},
  };
  for (const BackKeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptOptions options;
    options.scene = c.scene;
    options.deviceId = "back-key";
    options.args = {"--seconds", "12", "--host", "simulated"};
    const ScriptRun run = RunSwishScriptText(kBinary, Script(c), options);
    ASSERT_TRUE(run.Succeeded()) << run.out.substr(0, 2000);
    const std::vector<TraceLine> lines = ParseTrace(run.out);

    std::vector<std::string> states;
    std::vector<std::string> adverts;
    for (const TraceLine& l : lines) {
      if (l.kind == "state" && l.time > 2.5)
        states.push_back(Stamp(l.time) + " " + FieldOf(l, "mode"));
      if (l.kind == "host" &&
          l.fields.find("method=showInterstitialNow arg=pause") != std::string::npos)
        adverts.push_back(Stamp(l.time));
    }
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(adverts, c.adverts);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().kind, "end");
    EXPECT_EQ(FieldOf(lines.back(), "reason"), c.end);
  }
}

}  // namespace
}  // namespace swish::testing
