// A stand-in host for play-testing and tests on the desktop. Every call goes
// to the trace as kind "host"; queries are answered from settings; a requested
// rewarded video is "watched" for a while of game time, then the host's
// "ContinueCallback" is sent to the continue panel.
//
// Settings (KEY=VALUE, e.g. from the command line):
//   METHOD=TEXT           reply TEXT to every call of METHOD ("IsVideoAD=true")
//   METHOD:ARG=TEXT       reply TEXT to METHOD called with ARG
//                         ("IsNativeADLoaded:failed=true"); wins over METHOD=
//   ContinueDelay=SECONDS game time from "showVideoAD" to the callback (1)
//   ContinueReply=TEXT    the callback's text ("OK"; anything else declines)
//   ContinueReceiver=NAME the object that gets it (HostBridge::CONTINUE_RECEIVER)
// A query without a setting replies "", which reads as false.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/platform/HostBridge.h"

namespace swish {

class Engine;
class Log;

struct SimulatedHostSettings {
  std::map<std::string, std::string, std::less<>> answers;
  float continueDelay = 1.0f;
  std::string continueReply = "OK";
  std::string continueReceiver = std::string(HostBridge::CONTINUE_RECEIVER);

  // Takes one KEY=VALUE setting; a malformed one is logged and ignored
  // (returns false).
  bool Add(std::string_view keyValue, Log& log);
  bool Set(std::string_view key, std::string_view value, Log& log);
};

class SimulatedHostBridge : public HostBridge {
 public:
  SimulatedHostBridge(Engine& engine, SimulatedHostSettings settings);

  std::string Call(std::string_view method, std::optional<std::string_view> argument) override;
  void Update() override;

  // Callbacks asked for and not yet delivered.
  int pendingCount() const { return static_cast<int>(pending_.size()); }
  const SimulatedHostSettings& settings() const { return settings_; }

 private:
  struct Pending {
    double dueAt;  // game time
    std::string receiver;
    std::string text;
  };
  std::string Answer(std::string_view method, std::optional<std::string_view> argument) const;

  Engine& engine_;
  SimulatedHostSettings settings_;
  std::vector<Pending> pending_;
  std::vector<Pending> due_;
};

}  // namespace swish
