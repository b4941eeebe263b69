// Binds the save store, its cipher and the content-table loader to one engine's
// services (data folder, device identifier, resources, log). The app calls Bind
// once at start-up, before the first scene loads; tests bind their own engine.
#pragma once

namespace swish {

class Engine;

class PersistenceBinding {
 public:
  // Also traces every flush that had something to write as "flush written=..."
  // so that a headless run shows when the game saved.
  static void Bind(Engine& engine);
  // Forgets the bindings and everything the store and loader hold in memory: for
  // a runner whose engine ends (the next Bind starts a new run of the store).
  static void Unbind();
  static void ResetStatics() { Unbind(); }
};

}  // namespace swish
