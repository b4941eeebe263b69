/*
 * Tests that TopCenter is one shared instance that signs in once and forwards scores, progress and
 * page requests to its platform only while signed in. The platform records what it receives, and
 * each test ends by dropping the instance.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "game/platform/DesktopSocialPlatform.h"
#include "game/platform/TopCenter.h"

namespace swish::testing {
namespace {

class TopCenterTest : public ::testing::Test {
 protected:
  void TearDown() override { TopCenter::ResetStatics(); }
  // Creates the instance if there is none yet. The cast relies on the platform in use being the
  // desktop one.
  DesktopSocialPlatform& Service() {
    return static_cast<DesktopSocialPlatform&>(TopCenter::GetInstance().platform());
  }
};

using Kind = DesktopSocialPlatform::Report::Kind;

TEST_F(TopCenterTest, SignsInOnceAndReportsUnderTheGameIds) {
  TopCenter& top = TopCenter::GetInstance();
  EXPECT_EQ(&top, &TopCenter::GetInstance());
  EXPECT_EQ(Service().authenticateRequests(), 1);

  // Too large for 32 bits, yet a double still holds it exactly, so a narrowing on the way would
  // show.
  top.ReportScore(12345678901LL);
  top.ReportProgress(GameAchId::zelmor_Basketball_ach_combo, 50.0);
  top.ShowLeaderboard();
  const auto& reports = Service().reports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].kind, Kind::Score);
  EXPECT_EQ(reports[0].id, "zelmor_Basketball_Score");
  EXPECT_DOUBLE_EQ(reports[0].value, 12345678901.0);
  EXPECT_EQ(reports[1].kind, Kind::Progress);
  EXPECT_EQ(reports[1].id, "zelmor_Basketball_ach_combo");
  EXPECT_DOUBLE_EQ(reports[1].value, 50.0);
  EXPECT_EQ(reports[2].kind, Kind::ShowLeaderboard);
}

TEST_F(TopCenterTest, NothingIsSentWhileSignedOut) {
  // Must come before the first GetInstance, which builds the platform.
  TopCenter::SetPlatformFactory([] { return std::make_unique<DesktopSocialPlatform>(false); });
  TopCenter& top = TopCenter::GetInstance();
  top.ReportScore(10);
  top.ReportProgress(GameAchId::zelmor_Basketball_ach_top10, 100);
  top.ShowAchievements();
  top.ShowLeaderboard();
  EXPECT_TRUE(Service().reports().empty());
}

TEST_F(TopCenterTest, ConcurrentFirstRequestsMakeOneInstance) {
  // Sized up front, so each thread writes its own slot without the vector moving.
  std::vector<TopCenter*> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = &TopCenter::GetInstance(); });
  for (auto& t : threads) t.join();
  for (TopCenter* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(Service().authenticateRequests(), 1);
}

}  // namespace
}  // namespace swish::testing
