/*
 * Answers every social request on the spot: a callback has already run when the method returns.
 * Reports and view requests join one list in call order, whether or not sign-in succeeded;
 * sign-ins are only counted.
 */
#include "game/platform/DesktopSocialPlatform.h"

namespace swish {

void DesktopSocialPlatform::Authenticate(Answer answer) {
  ++authenticateRequests_;
  // Set before the answer runs, so a callback that asks IsAuthenticated sees the new state.
  authenticated_ = signInSucceeds_;
  if (answer) answer(authenticated_);
}

void DesktopSocialPlatform::ReportProgress(const std::string& achievementId, double progress,
                                           Answer answer) {
  reports_.push_back({Report::Kind::Progress, achievementId, progress});
  if (answer) answer(true);
}

void DesktopSocialPlatform::ReportScore(int64_t score, const std::string& leaderboardId,
                                        Answer answer) {
  // The record holds a double, which is exact for whole scores up to 2^53.
  reports_.push_back({Report::Kind::Score, leaderboardId, static_cast<double>(score)});
  if (answer) answer(true);
}

void DesktopSocialPlatform::ShowAchievementsUI() {
  reports_.push_back({Report::Kind::ShowAchievements, {}, 0});
}

void DesktopSocialPlatform::ShowLeaderboardUI() {
  reports_.push_back({Report::Kind::ShowLeaderboard, {}, 0});
}

}  // namespace swish
