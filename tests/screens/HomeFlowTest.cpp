// The home page and the way in and out of the modes, played by the real
// binary, headless, and read from its trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ScriptTrace.h"

namespace swish::testing {
namespace {

const std::string BINARY = SWISH_BINARY_DIR "/swish";

std::vector<TraceLine> Play(std::string_view scene, const std::string& script,
                            const std::string& tag) {
  const auto file =
      std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()) + ".swish");
  std::ofstream(file) << script;
  const ScriptRun run = RunSwishScript(BINARY, scene, file.string(), tag);
  std::filesystem::remove(file);
  EXPECT_TRUE(run.Succeeded()) << run.out.substr(0, 2000);
  return ParseTrace(run.out);
}

// The first line from `from` of this kind holding `part`, or the end of the
// trace.
size_t Find(const std::vector<TraceLine>& lines, size_t from, const std::string& kind,
            const std::string& part) {
  return NextLine(lines, from, kind, part) ? from - 1 : lines.size();
}

TEST(HomeFlow, TapsOnTheEpithetPageNeverReachTheButtonsBehindIt) {
  ASSERT_EQ(::access(BINARY.c_str(), X_OK), 0) << "build the swish target first";
  // (205, 195) is where the rankings button rests; the open page covers it.
  const auto lines = Play("HomePage",
                          "2.0 click TitleBtn\n"
                          "3.0 press 205 195\n3.1 release 205 195\n"
                          "3.5 click ExitBtn\n"
                          "4.5 press 205 195\n4.6 release 205 195\n",
                          "home-epithet-taps");
  const size_t closed = Find(lines, 0, "click", "button=ExitBtn");
  ASSERT_LT(closed, lines.size());
  EXPECT_EQ(CountLines(lines, 0, closed, "click", "button=HighScoreBtn"), 0)
      << "a tap on the open page went through it";
  EXPECT_EQ(CountLines(lines, closed, lines.size(), "click", "button=HighScoreBtn"), 1)
      << "with the page closed the button takes the tap again";
}

}  // namespace
}  // namespace swish::testing
