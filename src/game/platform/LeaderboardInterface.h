// The host activity's own leaderboard service, called by name through the
// installed HostBridge.
#pragma once

#include <cstdint>

namespace swish {

struct LeaderboardInterface {
  static void LoginGameCenter();
  static void ShowGameCenter();
  // Sent as decimal text.
  static void SubmitScore(int32_t score);
  static bool GetGameCenterLoginStatus();
};

}  // namespace swish
