// The desktop's social service: no network. Sign-in succeeds or fails as
// configured, and every report and view request is recorded so tests and
// play-testers can see what the game would have sent.
#pragma once

#include <string>
#include <vector>

#include "game/platform/SocialPlatform.h"

namespace swish {

class DesktopSocialPlatform : public SocialPlatform {
 public:
  struct Report {
    enum class Kind { Progress, Score, ShowAchievements, ShowLeaderboard };
    Kind kind;
    std::string id;  // achievement or leaderboard id; empty for views
    double value = 0;
  };

  explicit DesktopSocialPlatform(bool signInSucceeds = true) : signInSucceeds_(signInSucceeds) {}

  void Authenticate(Answer answer) override;
  bool IsAuthenticated() const override { return authenticated_; }
  void ReportProgress(const std::string& achievementId, double progress, Answer answer) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardUI() override;

  const std::vector<Report>& reports() const { return reports_; }
  int authenticateRequests() const { return authenticateRequests_; }

 private:
  bool signInSucceeds_;
  bool authenticated_ = false;
  int authenticateRequests_ = 0;
  std::vector<Report> reports_;
};

}  // namespace swish
