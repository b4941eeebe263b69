/*
 * Holds the process's one bridge and falls back on a do-nothing one, so callers need no null
 * check. Create only builds a bridge; it takes effect once passed to Install.
 */
#include "game/platform/HostBridge.h"

#include "engine/Engine.h"
#include "game/platform/SimulatedHostBridge.h"

namespace swish {

namespace {

std::unique_ptr<HostBridge>& Installed() {
  static std::unique_ptr<HostBridge> bridge;
  return bridge;
}

}  // namespace

// Don't keep the reference across Install or ResetStatics: both destroy the installed bridge it
// may refer to.
HostBridge& HostBridge::Current() {
  static NoneHostBridge none;
  auto& installed = Installed();
  return installed ? *installed : none;
}

void HostBridge::Install(std::unique_ptr<HostBridge> bridge) {
  Installed() = std::move(bridge);
}

void HostBridge::ResetStatics() {
  Installed().reset();
}

std::unique_ptr<HostBridge> HostBridge::Create(std::string_view name, Engine& engine,
                                               const std::vector<std::string>& settings) {
  if (name == "none") return std::make_unique<NoneHostBridge>();
  if (name == "simulated") {
    SimulatedHostSettings parsed;
    // A malformed item is skipped and the rest still apply; the result is a bridge either way.
    for (const std::string& item : settings) parsed.Add(item, engine.log());
    return std::make_unique<SimulatedHostBridge>(engine, std::move(parsed));
  }
  engine.log().Error("unknown host bridge: " + std::string(name));
  return nullptr;
}

std::string NoneHostBridge::Call(std::string_view, std::optional<std::string_view>) {
  return {};
}

}  // namespace swish
