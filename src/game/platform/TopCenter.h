// The game's wrapper of the social service: one lazily made instance that
// signs the local player in and reports scores and achievement progress under
// the game's identifiers. Nothing is sent while the player is not signed in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "game/core/GameEnums.h"
#include "game/platform/SocialPlatform.h"

namespace swish {

class TopCenter {
 public:
  using PlatformFactory = std::function<std::unique_ptr<SocialPlatform>()>;

  static std::unique_ptr<TopCenter> instance;
  static std::mutex syncRoot;

  const std::string leaderboardId = "zelmor_Basketball_Score";

  // Makes the instance under syncRoot on first use and signs in.
  static TopCenter& GetInstance();
  // The service the next instance is made with; the desktop service unless
  // set. Set before the first GetInstance.
  static void SetPlatformFactory(PlatformFactory factory);
  // Drops the instance and the factory. For tests.
  static void ResetStatics();

  explicit TopCenter(std::unique_ptr<SocialPlatform> platform);

  void Init();
  void ReportProgress(GameAchId achievementId, double progress);
  void ReportScore(int64_t score);
  void ShowAchievements();
  void ShowLeaderboard();

  SocialPlatform& platform() { return *platform_; }

 private:
  void HandleAuthenticated(bool success);
  void HandleProgressReported(bool success);
  void HandleScoreReported(bool success);

  std::unique_ptr<SocialPlatform> platform_;
};

}  // namespace swish
