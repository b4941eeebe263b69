// The platform's social service as TopCenter sees it: local-player sign-in,
// leaderboards and achievements. Calls return at once; the service answers
// later through the callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace swish {

class SocialPlatform {
 public:
  using Answer = std::function<void(bool success)>;

  virtual ~SocialPlatform() = default;
  virtual void Authenticate(Answer answer) = 0;
  virtual bool IsAuthenticated() const = 0;
  // `progress` is the service's percentage.
  virtual void ReportProgress(const std::string& achievementId, double progress, Answer answer) = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, Answer answer) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;
};

}  // namespace swish
