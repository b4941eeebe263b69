/*
 * Owns the social service and lets reports and views through only while it is signed in.
 * GetInstance builds the service from the factory, or the desktop one, and starts the sign-in; a
 * request made before that succeeds is dropped, not queued. The mutex covers making and dropping
 * the instance, not the calls made on it.
 */
#include "game/platform/TopCenter.h"

#include "game/platform/DesktopSocialPlatform.h"

namespace swish {

std::unique_ptr<TopCenter> TopCenter::instance;
std::mutex TopCenter::syncRoot;

namespace {

TopCenter::PlatformFactory& Factory() {
  static TopCenter::PlatformFactory factory;
  return factory;
}

// Cuts white space at both ends but keeps it inside: " a b\n" gives "a b", and all-blank text
// gives "".
std::string Trimmed(std::string_view text) {
  constexpr std::string_view SPACE = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(SPACE);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(SPACE);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

TopCenter& TopCenter::GetInstance() {
  std::lock_guard lock(syncRoot);
  if (!instance) {
    auto& factory = Factory();
    std::unique_ptr<SocialPlatform> platform =
        factory ? factory() : std::make_unique<DesktopSocialPlatform>();
    // A factory may return null; this second fallback keeps platform_ non-null, which the other
    // methods rely on.
    if (!platform) platform = std::make_unique<DesktopSocialPlatform>();
    instance = std::make_unique<TopCenter>(std::move(platform));
    // Runs with syncRoot held, and std::mutex is not recursive: a sign-in answer given at once
    // must not call GetInstance.
    instance->Init();
  }
  return *instance;
}

void TopCenter::SetPlatformFactory(PlatformFactory factory) {
  std::lock_guard lock(syncRoot);
  Factory() = std::move(factory);
}

void TopCenter::ResetStatics() {
  std::lock_guard lock(syncRoot);
  // References obtained from GetInstance dangle after this.
  instance.reset();
  Factory() = nullptr;
}

TopCenter::TopCenter(std::unique_ptr<SocialPlatform> platform) : platform_(std::move(platform)) {}

void TopCenter::Init() {
  // The callback captures a bare this, so the service must not call it once this object is gone.
  platform_->Authenticate([this](bool success) { HandleAuthenticated(success); });
}

void TopCenter::ReportProgress(GameAchId achievementId, double progress) {
  if (!platform_->IsAuthenticated()) return;
  platform_->ReportProgress(Trimmed(ToString(achievementId)), progress,
                            [this](bool success) { HandleProgressReported(success); });
}

void TopCenter::ReportScore(int64_t score) {
  if (!platform_->IsAuthenticated()) return;
  platform_->ReportScore(score, leaderboardId,
                         [this](bool success) { HandleScoreReported(success); });
}

void TopCenter::ShowAchievements() {
  if (platform_->IsAuthenticated()) platform_->ShowAchievementsUI();
}

void TopCenter::ShowLeaderboard() {
  if (platform_->IsAuthenticated()) platform_->ShowLeaderboardUI();
}

// The service's answers need no action: the game reports and moves on.
void TopCenter::HandleAuthenticated(bool) {}
void TopCenter::HandleProgressReported(bool) {}
void TopCenter::HandleScoreReported(bool) {}

}  // namespace swish
