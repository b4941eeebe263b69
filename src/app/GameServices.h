// What a run of the game sets up around its engine, in the window and headless
// alike: the game's process-wide state as at a fresh start, the host bridge, the save store's and
// content tables' binding to the engine's services, and the language from the command line. The
// destructor undoes it, so the process-wide pieces never outlive the engine they talk to.
#pragma once

#include "app/CommandLine.h"

namespace swish {

class Engine;

class GameServices {
 public:
  GameServices(Engine& engine, const AppOptions& options);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;
};

}  // namespace swish
