// Small scenes with a fault of their own, for checking that the monkey finds,
// reports, shrinks and replays what breaks an invariant. They are registered
// through the session's prepare hook, beside the game's scenes.
#pragma once

#include <string>

#include "monkey/Session.h"

namespace swish::testing {

// "Results": buttons "Finish" and "Noise"; each "Finish" ranks the round
// again (a `result` line with no turn set up between): two clicks break
// contest.one-result.
// "Trap": buttons "Trap" and "Noise"; "Trap" pauses the play state and takes
// every button away, with nothing left that leaves the screen.
void RegisterFaultyScenes(Engine& engine);

// A launch of one of those scenes.
monkey::LaunchSpec FixtureLaunch(const std::string& scene, double seconds);

}  // namespace swish::testing
