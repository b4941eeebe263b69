/*
 * Turns contest and arcade events into entries of one PlayStats table, which is written only after
 * a change. A contest throw leaves a flight that ties the ball to its station and position, and a
 * later basket finds the cell to credit through it. Arcade totals gather from the start of a game
 * to its end and then become points per level.
 */
#include "game/persistence/StatsRecorder.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace swish {

StatsRecorder* StatsRecorder::InScene(Scene& scene) {
  return scene.FindObjectOfType<StatsRecorder>(true);
}

void StatsRecorder::Awake() {
  table_ = PlayStats::Load(engine().platform().persistentDataPath(), engine().log());
}

void StatsRecorder::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void StatsRecorder::OnDestroy() {
  Save();
}

void StatsRecorder::ContestThrow(GameObject& ball, int station, int position) {
  // Flights of balls that are gone are dropped here, so the list does not keep growing.
  std::erase_if(flights_, [](const Flight& f) { return !f.ball; });
  if (!table_.AddThrow(station, position)) return;
  dirty_ = true;
  flights_.push_back({ball.handle(), station, position, false});
}

void StatsRecorder::ContestBasket(GameObject& ball) {
  for (Flight& f : flights_) {
    // A flight already made is passed over, so one throw cannot score twice.
    if (f.made || !f.ball.Is(&ball)) continue;
    f.made = true;
    if (table_.AddBasket(f.station, f.position)) dirty_ = true;
    return;
  }
}

void StatsRecorder::ArcadeGameStarted() {
  arcadeOpen_ = true;
  levelEndScores_.clear();
}

void StatsRecorder::ArcadeLevelCleared(int32_t score) {
  if (arcadeOpen_) levelEndScores_.push_back(score);
}

void StatsRecorder::ArcadeGameOver(int32_t score) {
  if (!arcadeOpen_) return;
  arcadeOpen_ = false;
  levelEndScores_.push_back(score);
  // The score runs on over the levels: a level's points are what it added.
  std::vector<int32_t> points;
  // Totals of 30, 70 and 70 give 30, 40 and 0 points.
  int32_t before = 0;
  for (int32_t total : levelEndScores_) {
    points.push_back(std::max(0, total - before));
    before = std::max(before, total);
  }
  table_.AddArcadeGame(std::move(points));
  dirty_ = true;
  Save();
}

void StatsRecorder::Save() {
  if (!dirty_) return;
  const std::string& folder = engine().platform().persistentDataPath();
  if (folder.empty()) return;
  // After a failed write the table stays dirty and the next Save tries again.
  if (table_.Save(folder, engine().log())) dirty_ = false;
}

}  // namespace swish
