// The game in the window with every run recorded, and recordings played back
// in the window.
//
// A window run goes through the headless runner's frame loop: the window's
// clock gives each frame's time and the window's events, read from SDL, are
// fed as the run's input, so that the run is recorded as it is played and a
// replay (in the window or headless) steps exactly as it did. Frame times are
// kept on a grid of 1/240 s (the remainder is carried to the next frame, so
// the game's clock keeps pace with the wall's), which keeps runs of equal
// frames long and a recording small.
//
// A `--script` in such a run is played through the window's own event path:
// its pointer, key and focus lines are pushed onto SDL's queue as the
// window's events; its clicks and messages are fed as they stand; its
// screenshots are pictures of the window and no part of the run.
//
// Today's challenge (the home page's, or --daily) is a run of its own; when
// it goes back to the home page the player's own run starts afresh.
#pragma once

#include <chrono>

#include "app/CommandLine.h"

namespace swish {

// Plays `options.replay` when set, else the game; returns the exit status.
// With `startProbe` the run ends after its first finished frame and prints
// "first-frame MS" (milliseconds since `started`): the start-up benchmark's
// probe of the game's own start.
int RunWindowGame(const AppOptions& options, bool startProbe = false,
                  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());

}  // namespace swish
