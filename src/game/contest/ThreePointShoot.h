// The three-point contest's controller, on the object "ThreePointBallManager"
// (tagged "BallManager"). This part reads the contest swipe and launches the
// waiting ball of the current station's rack; the turn, rack and camera logic
// builds on these fields.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace swish {

class GameObject;
struct Params;

class ThreePointShoot : public Component {
 public:
  // Screen size over the 480 × 800 reference.
  float scaleX = 1, scaleY = 1;
  // Screen pixels from the bottom-left corner.
  float startX = 0, startY = 0;
  float endX = 0, endY = 0;
  // Scaled vertical length of the last release.
  float v = 0;
  float offsetVelocityX = 0, offsetVelocityY = 0, offsetVelocityZ = 0;
  // The ball placed last: waiting for its throw, or already thrown. Weak, as
  // balls are destroyed 5 s after their throw or by a rack change.
  Handle<GameObject> basketballObj;
  // A throw happened and the next ball is due half a second after it.
  bool isNeedGeneration = false;
  // Game time of the last throw.
  float generationTime = 0;

  void Start() override;
  void Update() override;

  void InitScale();
  // One frame of the swipe: a press records the start; a release long enough
  // throws the waiting ball.
  void GetTouchInput();
  // Launches `ball` from the current station with these offsets around its
  // launch velocity: the throw sound and spin, the rack count, the next-ball
  // hand-over, the 5 s life time, then the velocity. Used by the swipe and by
  // the computer's throws. False (logged) when there is no current station.
  bool LaunchBall(GameObject& ball, Vector3 offsets);

  // The station being shot (Data.viewIndex), or null outside 1..5.
  static const Params* CurrentStation();

 private:
  bool stationMissingLogged_ = false;
};

}  // namespace swish
