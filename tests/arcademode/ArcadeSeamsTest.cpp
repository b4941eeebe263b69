// Whole arcade games played by the real binary where play meets a seam: a
// restart while a ball is in the air, a long run of flicks, a run that starts
// in the arcade scene itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/ScriptTrace.h"

namespace swish::testing {
namespace {

const std::string kBinary = SWISH_BINARY_DIR "/swish";

std::string Stamp(double time) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", time);
  return text;
}

std::vector<TraceLine> Play(const std::string& script, ScriptOptions options) {
  EXPECT_EQ(::access(kBinary.c_str(), X_OK), 0) << "build the swish target first";
  const ScriptRun run = RunSwishScriptText(kBinary, script, options);
  EXPECT_TRUE(run.Succeeded()) << run.out.substr(0, 2000);
  return ParseTrace(run.out);
}

int Count(const std::vector<TraceLine>& lines, const std::string& kind,
          const std::string& part = "") {
  return CountLines(lines, 0, lines.size(), kind, part);
}

TEST(ArcadeSeams, EveryGoodFlickOfALongRunThrows) {
  // Each swipe spends a little time above the holding band before its
  // release; that time belongs to its own touch.
  std::string script;
  for (int i = 0; i < 73; ++i) script += Stamp(2.0 + 0.8 * i) + " swipe 240 250 240 620 0.15\n";
  ScriptOptions options;
  options.deviceId = "arcade-flicks";
  const std::vector<TraceLine> lines = Play(script, options);
  EXPECT_EQ(Count(lines, "throw", "mode=arcade"), 73);
}

}  // namespace
}  // namespace swish::testing
