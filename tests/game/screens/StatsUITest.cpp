// The statistics page's scales and figures.
#include <gtest/gtest.h>

#include "game/screens/StatsUI.h"

namespace swish::testing {
namespace {

// The step grows with the value: 23 goes up to 25, 51 to 60 and 1234 to 1500. Low values get a top
// of at least 10, exact steps stay as they are, and the largest int is returned unchanged since no
// higher step fits in an int.
TEST(StatsUITest, TheChartTopIsTheHighestPointRoundedUpToAStepOfItsScale) {
  const struct {
    int highest, top;
  } cases[] = {{0, 10},
               {7, 10},
               {10, 10},
               {11, 15},
               {23, 25},
               {51, 60},
               {101, 150},
               {240, 250},
               {260, 300},
               {1234, 1500},
               {999, 1000},
               {100000, 100000},
               {2147483647, 2147483647}};
  for (const auto& c : cases) {
    const int top = StatsUI::ChartTop(c.highest);
    EXPECT_EQ(top, c.top) << c.highest;
    EXPECT_GE(top, c.highest);
  }
}

// 1 of 8 is 12.5 and becomes 12, while 3 of 8 is 37.5 and becomes 38. With nothing thrown there is
// no rate to divide out, so dashes are shown.
TEST(StatsUITest, RatesAreWholePercentWithHalvesToTheEvenNeighbour) {
  const struct {
    int32_t thrown, made;
    const char* text;
  } cases[] = {{0, 0, "--"},    {8, 1, "12%"}, {8, 3, "38%"},
               {40, 13, "32%"}, {3, 1, "33%"}, {10, 10, "100%"}};
  for (const auto& c : cases)
    EXPECT_EQ(StatsUI::RateText({c.thrown, c.made}), c.text) << c.made << "/" << c.thrown;
}

}  // namespace
}  // namespace swish::testing
