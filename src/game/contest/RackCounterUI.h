// The rack counter at the bottom of the contest HUD: five ball icons, the
// colour ball's last and striped, the ones still to throw at this station
// bright and the thrown ones faint. It reads the turn's counters every frame,
// so the computers' racks count down like the player's, and it refills when
// the turn moves on to the next station. Between turns it keeps what it
// showed (the last rack stays as it was shot) until the next turn is set up.
#pragma once

#include <array>

#include "engine/Component.h"

namespace swish {

class GameObject;
class ThreePointShoot;

class RackCounterUI : public Component {
 public:
  static constexpr int RACK_SIZE = 5;
  static constexpr float THROWN_ALPHA = 0.2f;

  // Set in the scene: the icons, left to right; the last is the colour ball.
  std::array<GameObject*, RACK_SIZE> ballIcons{};
  // Set in the scene: whose turns the counter follows.
  ThreePointShoot* controller = nullptr;

  void LateUpdate() override;

  // What the counter shows: the station and the balls left on its rack
  // (-1 before its first frame).
  int shownStation() const { return station_; }
  int shownLeft() const { return left_; }

 private:
  void Show(int station, int left);

  int station_ = -1;
  int left_ = -1;
};

}  // namespace swish
