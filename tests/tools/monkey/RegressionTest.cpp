// The shrunk scripts of the faults the monkey found, replayed with every
// check: each broke an invariant when it was found, and none may again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "monkey/Monkey.h"

namespace swish::monkey {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> RegressionScripts() {
  std::vector<std::string> files;
  for (const auto& entry :
       fs::directory_iterator(fs::path(SWISH_SOURCE_DIR) / "tests/tools/monkey/regressions"))
    if (entry.path().extension() == ".swish") files.push_back(entry.path().string());
  // A directory iterator promises no order, so sorting keeps the order of the tests the same on
  // every machine.
  std::sort(files.begin(), files.end());
  return files;
}

class MonkeyRegression : public ::testing::TestWithParam<std::string> {};

TEST_P(MonkeyRegression, ReplaysWithEveryInvariantHeld) {
  LaunchSpec setup;
  const SessionResult run = ReplayFile(GetParam(), setup, true);
  // Stops the test here, since a script without a launch played nothing and its empty findings
  // would prove nothing.
  ASSERT_NE(run.endReason, "no launch") << GetParam() << " names no launch";
  std::string broken;
  for (const Finding& f : run.findings)
    broken += "\n  " + f.violation.id + ": " + f.violation.message;
  EXPECT_TRUE(run.findings.empty()) << "broken again:" << broken;
  EXPECT_TRUE(run.crash.empty()) << run.crash;
}

// The folder is listed when the test program runs, so a new .swish file there becomes a test of
// its own without a change here.
INSTANTIATE_TEST_SUITE_P(Found, MonkeyRegression, ::testing::ValuesIn(RegressionScripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = fs::path(info.param).stem().string();
                           // gtest allows only letters, digits and underscores in these names, and
                           // each must be unique: "two-balls.swish" becomes "two_balls".
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace swish::monkey
