// Every station's throws in the real court: the preset throw and the straight
// banded swipe go in, one goal each; the computer's misses stay out.
#include <string>

#include "engine/Trace.h"
#include "scenes/court/CourtFixture.h"

namespace swish::testing {
namespace {

class StationThrow : public CourtFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StationThrow, PresetThrowScoresOnePointAndTheColourBallTwo) {
  const int station = GetParam();
  TraceRecorder trace(engine().trace());
  shoot().LaunchBall(PlaceBall(station, 0), Vector3(0));
  Run(3);
  EXPECT_EQ(trace.Count("goal"), 1);
  EXPECT_EQ(Data::Current.scoreNum, 1);
  EXPECT_EQ(Data::Current.shootNormalNum, 1);

  shoot().LaunchBall(PlaceBall(station, 4), Vector3(0));
  Run(3);
  EXPECT_EQ(trace.Count("goal"), 2);
  EXPECT_EQ(trace.Count("goal", "points=2"), 1);
  EXPECT_EQ(Data::Current.scoreNum, 3);
  EXPECT_EQ(Data::Current.shootColorNum, 1);
}

TEST_P(StationThrow, BandedStraightSwipeScoresWhateverItsForwardDraw) {
  const int station = GetParam();
  // Each seed draws another forward offset in [-0.15, -0.1].
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Build(seed);
    TraceRecorder trace(engine().trace());
    PlaceBall(station, 0);
    Swipe(300);
    ASSERT_EQ(trace.Count("throw"), 1) << "seed " << seed;
    Run(3);
    EXPECT_EQ(trace.Count("goal"), 1) << "station " << station << " seed " << seed
                                      << " forward offset " << shoot().offsetVelocityZ;
  }
}

// The computer's planned misses: 0.5 to 1 less upward speed and 0.5 less
// forward speed (a forward offset of +0.5 on the station's -Z launch), so
// they fall short. Taken as -0.5 instead, the forward offset makes the throw
// longer as it makes it lower, and about half of the upward range drops in.
TEST_P(StationThrow, ComputerMissesDoNotScore) {
  const int station = GetParam();
  TraceRecorder trace(engine().trace());
  for (int k = 0; k <= 10; ++k) {
    shoot().LaunchBall(PlaceBall(station, 0), {0, -1.0f + 0.05f * static_cast<float>(k), 0.5f});
    Run(2.5f);
  }
  EXPECT_EQ(trace.Count("goal"), 0);
  EXPECT_EQ(Data::Current.scoreNum, 0);
}

INSTANTIATE_TEST_SUITE_P(Stations, StationThrow, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Station" + std::to_string(info.param); });

}  // namespace
}  // namespace swish::testing
