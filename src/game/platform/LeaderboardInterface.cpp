/*
 * Forwards sign-in, leaderboard and score requests to the installed bridge by name; only the login
 * query reads the reply.
 */
#include "game/platform/LeaderboardInterface.h"

#include <string>

#include "game/platform/ADInterface.h"
#include "game/platform/HostBridge.h"

namespace swish {

void LeaderboardInterface::LoginGameCenter() {
  HostBridge::Current().Call("LoginGameCenter");
}

void LeaderboardInterface::ShowGameCenter() {
  HostBridge::Current().Call("ShowLeaderboards");
}

void LeaderboardInterface::SubmitScore(int32_t score) {
  // The host's method name is spelt this way.
  HostBridge::Current().Call("SumbitScore", std::to_string(score));
}

// Any reply but the exact text "true", the empty one included, counts as not signed in.
bool LeaderboardInterface::GetGameCenterLoginStatus() {
  return ADInterface::IsTrue(HostBridge::Current().Call("GetGoogleGameSingedIn"));
}

}  // namespace swish
