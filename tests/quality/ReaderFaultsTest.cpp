// Inputs the fuzzers found that broke a reader, kept so the fault stays mended.
// Under the sanitizer build a relapse is also reported where it happens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Log.h"
#include "game/persistence/DataManager.h"

namespace swish::testing {
namespace {

TEST(ReaderFaults, ComputerRosterWithHugeCountsClampsTheScore) {
  Log log;
  log.SetEchoToStderr(false);
  constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
  constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* normal;
    const char* color;
    int32_t score;
  } cases[] = {
      {"2147483647", "1", MAX},             // the sum of the two counts overflowed
      {"1", "2147483647", MAX},             // twice the colour count overflowed
      {"-2147483648", "-2147483648", MIN},  // and downwards
      {"6", "1", 8},
  };
  for (const Case& c : cases) {
    std::string xml = std::string("<computers><computer1 playerName=\"Tom\" shootNormalCount=\"") +
                      c.normal + "\" shootColorCount=\"" + c.color + "\"/></computers>";
    std::vector<ThreePointModel> list = DataManager::ParseThreePointData(xml, &log);
    ASSERT_EQ(list.size(), 1u) << xml;
    EXPECT_EQ(list[0].curScore, c.score) << xml;
    EXPECT_TRUE(std::isfinite(list[0].hitRatio)) << xml;
  }
}

}  // namespace
}  // namespace swish::testing
