// The one way to the host activity (adverts, child-protection notice,
// leaderboard, exit): call a host method by name with an optional text and get
// its text reply. The host answers some calls later by a message to a scene
// object ("ContinueCallback" to the continue panel); a bridge delivers such
// messages on the main thread in Update, which the app calls once per frame
// after Engine::Frame.
//
// The game reaches the host through static operations (ADInterface,
// LeaderboardInterface) because there is one host activity per process: the
// app installs the bridge in use once at start-up, one of the game's own
// ("none", "simulated") or the platform's (Android's lives with the app's SDL
// back end). Until one is installed, and after ResetStatics, the "none" bridge
// answers: it does nothing and every query is false.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

class Engine;

class HostBridge {
 public:
  // The scene object on which the host delivers "ContinueCallback"; the
  // arcade scene's continue panel carries this name.
  static constexpr std::string_view CONTINUE_RECEIVER = "ContinueUI";

  virtual ~HostBridge() = default;

  // Calls `method` with `argument` if given; the host's reply, "" for none.
  virtual std::string Call(std::string_view method,
                           std::optional<std::string_view> argument = std::nullopt) = 0;
  // Delivers what the host sent back since the last frame. Main thread only.
  virtual void Update() {}

  static HostBridge& Current();
  // Takes over `bridge` as the process's bridge; null goes back to "none".
  static void Install(std::unique_ptr<HostBridge> bridge);
  // Back to "none". For tests.
  static void ResetStatics();

  // The game's own bridge named `name`: "none" or "simulated" (with
  // KEY=VALUE `settings`, see SimulatedHostBridge.h). Null, with an error
  // logged, for any other name.
  static std::unique_ptr<HostBridge> Create(std::string_view name, Engine& engine,
                                            const std::vector<std::string>& settings = {});
};

// The desktop default: no host. Every call does nothing and replies "".
class NoneHostBridge : public HostBridge {
 public:
  std::string Call(std::string_view method, std::optional<std::string_view> argument) override;
};

}  // namespace swish
