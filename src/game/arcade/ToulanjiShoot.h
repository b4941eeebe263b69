// The arcade machine's controller, on the object named and tagged
// "BallManager". This part holds the touch handling: taking a ball (one lying
// in the machine, or a new one from the pool "Balls"), dragging it inside the
// holding band and throwing it with an upward flick. The game loop (clock,
// levels, the moving hoop) builds on these fields.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace swish {

class Camera;
class GameObject;
class ObjectPool;

class ToulanjiShoot : public Component {
 public:
  // Screen pixels from the bottom-left corner.
  float startX = 0, startY = 0;
  float endX = 0, endY = 0;
  float dragY = 0;
  float offsetVelocityX = 0, offsetVelocityY = 0, offsetVelocityZ = 0;
  float offsetTime = 0.16f;
  // The ball in hand; balls are pooled objects, so the reference is weak.
  Handle<GameObject> basketballObj;
  bool isShoot = false;
  bool isGrab = false;
  float grabTime = 0;
  Vector3 tempPostion{0};
  ObjectPool* ballPool = nullptr;
  float scaleX = 1, scaleY = 1;
  // Whether the hoop moves from side to side.
  bool isMove = false;

  // Set in the scene: the hoop assembly that moves sideways, and where the
  // balls of a new game are laid out.
  GameObject* netObj = nullptr;
  std::vector<Vector3> ballInitPostion;

  void Start() override;
  void Update() override;

  void InitScale();
  // One frame of touch input: press, hold, release in that order.
  void GetTouchInput();
  GameObject* GetBasketballObj() const { return basketballObj.get(); }

  // The lower and upper edge of the holding band, in screen pixels.
  float BandLow() const;
  float BandHigh() const;
  // The sideways divisor for a ball released at world x.
  static float SidewaysDivisor(float x);

 protected:
  // Finds the pool "Balls" and teaches it which balls it must not take back.
  void TakePool();
  // The per-frame touch step: one finger reads the swipe, two or more hold the
  // ball still at its last dragged place.
  void TouchStep();

 private:
  Camera* MainCamera();
  bool TakeBall(GameObject* ball);
  void MoveToFinger(GameObject& ball, Vector2 pointer);
  void LetGo();
  void Throw(GameObject& ball);
  bool MayReuse(GameObject& ball) const;

  bool cameraMissingLogged_ = false;
};

}  // namespace swish
