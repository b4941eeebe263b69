// Keeps the player's statistics table (PlayStats) up to date while a scene is
// played: the contest reports each throw of a person and each basket, the
// arcade each cleared level and its game over. The table is read from the
// data folder when the recorder wakes and written back at the end of every
// contest turn and arcade game, when the app goes to the background and when
// the scene ends with something unsaved, so a quit in the middle of a game
// keeps the throws made so far.
//
// The play scenes put it on their "Config" object; a scene without one (test
// fixtures) records nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/persistence/PlayStats.h"

namespace swish {

class Scene;

class StatsRecorder : public Component {
 public:
  // The recorder of the scene, or null.
  static StatsRecorder* InScene(Scene& scene);

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // A person's throw of `ball` at `station` from rack position `position`.
  void ContestThrow(GameObject& ball, int station, int position);
  // A basket of `ball`: counted once, and only for a ball ContestThrow took.
  void ContestBasket(GameObject& ball);

  void ArcadeGameStarted();
  // The total score when a level's time ran out with its target reached.
  void ArcadeLevelCleared(int32_t score);
  // The total score at the game over; the game's points per level go into the
  // table and the table is written.
  void ArcadeGameOver(int32_t score);

  // Writes the table if anything changed since it was read or last written.
  void Save();

  const PlayStats& table() const { return table_; }

 private:
  struct Flight {
    Handle<GameObject> ball;
    int station = 0;
    int position = 0;
    bool made = false;
  };

  PlayStats table_;
  bool dirty_ = false;
  // The balls thrown and still in the scene.
  std::vector<Flight> flights_;
  bool arcadeOpen_ = false;
  std::vector<int32_t> levelEndScores_;
};

}  // namespace swish
