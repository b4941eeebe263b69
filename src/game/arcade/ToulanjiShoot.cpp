#include "game/arcade/ToulanjiShoot.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/ToulanBasketball.h"

namespace swish {

namespace {

// Balls lying in the machine sit on this layer; a press picks them up.
constexpr int BALL_LAYER = 10;
constexpr float PICK_DISTANCE = 10;
// How far in front of the camera a held ball floats.
constexpr float HOLD_DEPTH = 1.2f;

}  // namespace

void ToulanjiShoot::Start() {
  TakePool();
  InitScale();
}

void ToulanjiShoot::Update() {
  if (Config::CurGameStatusMode != GameStatusMode::Play) return;
  TouchStep();
}

void ToulanjiShoot::TouchStep() {
  if (engine().input().touchCount() <= 1) {
    GetTouchInput();
  } else if (GameObject* ball = basketballObj.get()) {
    ball->transform().SetPosition(tempPostion);
    if (auto* body = ball->GetComponent<Rigidbody>()) {
      body->SetVelocity(Vector3(0));
      body->SetAngularVelocity(Vector3(0));
    }
  }
}

void ToulanjiShoot::TakePool() {
  GameObject* poolObj = scene().FindIncludingInactive("Balls");
  ballPool = poolObj ? poolObj->GetComponent<ObjectPool>() : nullptr;
  if (!ballPool) {
    engine().log().Error("ToulanjiShoot: no object pool \"Balls\" in the scene; no new balls");
    return;
  }
  ballPool->SetReuseTest([this](GameObject& ball) { return MayReuse(ball); });
}

bool ToulanjiShoot::MayReuse(GameObject& ball) const {
  if (basketballObj.Is(&ball)) return false;
  if (auto* arcadeBall = ball.GetComponent<ToulanBasketball>();
      arcadeBall && arcadeBall->isHitButtom)
    return false;
  std::vector<BasketballTrigger*> goals;
  scene().FindObjectsOfType(goals, true);
  for (BasketballTrigger* goal : goals)
    if (goal->ballObject.Is(&ball)) return false;
  return true;
}

void ToulanjiShoot::InitScale() {
  const Platform& p = engine().platform();
  scaleX = static_cast<float>(p.screenWidth()) / 480.0f;
  scaleY = static_cast<float>(p.screenHeight()) / 800.0f;
}

float ToulanjiShoot::BandLow() const {
  return 140 * scaleY;
}

float ToulanjiShoot::BandHigh() const {
  return static_cast<float>(engine().platform().screenHeight()) / 1.7f;
}

float ToulanjiShoot::SidewaysDivisor(float x) {
  if (x == 0.2f) return 1000;
  if (x <= -0.2f) return 200;
  if (x < -0.05f) return 250;
  if (x <= 0.05f) return 500;
  if (x < 0.2f) return 300;
  return 500;
}

Camera* ToulanjiShoot::MainCamera() {
  Camera* camera = Camera::main(scene());
  if (!camera && !cameraMissingLogged_) {
    engine().log().Error("ToulanjiShoot: no active camera tagged \"MainCamera\"; touches ignored");
    cameraMissingLogged_ = true;
  }
  return camera;
}

bool ToulanjiShoot::TakeBall(GameObject* ball) {
  if (!ball) return false;
  basketballObj = ball->handle();
  return true;
}

void ToulanjiShoot::MoveToFinger(GameObject& ball, Vector2 pointer) {
  Camera* camera = MainCamera();
  if (!camera) return;
  ball.transform().SetPosition(camera->ScreenToWorldPoint(Vector3(pointer, HOLD_DEPTH)));
  // A held ball is carried, not falling: without this it would gather
  // gravity's speed every step and drop like a stone when let go.
  if (auto* body = ball.GetComponent<Rigidbody>()) {
    body->SetVelocity(Vector3(0));
    body->SetAngularVelocity(Vector3(0));
  }
}

void ToulanjiShoot::LetGo() {
  isShoot = true;
  isGrab = true;
  basketballObj.reset();
  grabTime = 0;
}

void ToulanjiShoot::GetTouchInput() {
  Input& input = engine().input();
  const Vector2 pointer = input.pointerPosition();

  if (input.GetPointerDown()) {
    startX = pointer.x;
    startY = pointer.y;
    isShoot = false;
    if (Camera* camera = MainCamera()) {
      RaycastHit hit;
      if (scene().physics().Raycast(camera->ScreenPointToRay(pointer), PICK_DISTANCE, hit,
                                    1 << BALL_LAYER)) {
        GameObject& touched = hit.collider->gameObject();
        if (touched.CompareTag("basketball")) TakeBall(&touched);
      } else if (pointer.y > BandLow() && pointer.y < BandHigh()) {
        // A full pool with nothing it may take back gives no ball: this
        // touch then holds nothing.
        if (ballPool) TakeBall(ballPool->Spawn("ball"));
      }
      if (GameObject* ball = basketballObj.get()) MoveToFinger(*ball, pointer);
    }
  }

  if (input.GetPointer()) {
    if (GameObject* ball = basketballObj.get()) {
      dragY = pointer.y;
      if (!isShoot && dragY > BandLow() && dragY <= BandHigh()) {
        MoveToFinger(*ball, pointer);
        tempPostion = ball->transform().position();
      } else {
        grabTime += engine().time().deltaTime;
        if (grabTime > 0.5f && !isShoot && !isGrab) {
          MoveToFinger(*ball, pointer);
          if (auto* body = ball->GetComponent<Rigidbody>())
            body->SetVelocity(Vector3(ball->transform().position().x, 0.1f, 0.1f));
          LetGo();
        } else {
          MoveToFinger(*ball, pointer);
          if (dragY <= BandLow()) LetGo();
        }
      }
    }
  }

  if (!input.GetPointerUp()) return;
  if (isGrab) {
    grabTime = 0;
    isGrab = false;
    return;
  }
  isShoot = true;
  if (GameObject* ball = basketballObj.get()) {
    endX = pointer.x;
    endY = pointer.y;
    offsetTime = 0.16f;
    offsetVelocityX = (endX - startX) * scaleX;
    offsetVelocityY = (endY - startY) * scaleY;
    const float divisor = SidewaysDivisor(ball->transform().position().x);
    const float a = std::fabs(offsetVelocityX);
    // Medium sideways swipes made from the left are snapped to fixed speeds.
    if (divisor == 200 && a > 140 * scaleX && a < 240 * scaleX)
      offsetVelocityX = std::copysign(110.0f, offsetVelocityX);
    else if (divisor == 250 && a > 110 * scaleX && a < 190 * scaleX)
      offsetVelocityX = std::copysign(160.0f, offsetVelocityX);
    offsetVelocityX /= divisor;
    if (offsetVelocityY > 50 * scaleY) Throw(*ball);
  }
  isShoot = false;
  basketballObj.reset();
}

void ToulanjiShoot::Throw(GameObject& ball) {
  Data::Current.curNum += 1;
  if (!Config::isContinue) Data::Current.continueNum = 1;
  if (auto* arcadeBall = ball.GetComponent<ToulanBasketball>()) {
    arcadeBall->isHitButtom = true;
    arcadeBall->isInLanwang = false;
    arcadeBall->PlaySound(0);
  }
  // Thrown from below the machine's front edge: the ball passes through
  // until it has risen clear (the ball component turns it solid again).
  if (auto* collider = ball.GetComponent<SphereCollider>()) collider->isTrigger = true;
  offsetVelocityZ = 1 / offsetTime / 2.4f;
  offsetVelocityY = offsetVelocityY > 100 * scaleY ? 4.8f : 3.0f;
  const Vector3 velocity(offsetVelocityX, offsetVelocityY, offsetVelocityZ);
  if (auto* body = ball.GetComponent<Rigidbody>()) {
    body->constraints = RigidbodyConstraints::None;
    body->SetVelocity(velocity);
  }
  engine().TraceEvent("throw", TraceFields()
                                   .Add("mode", "arcade")
                                   .Add("ball", ball.id().index)
                                   .Add("num", Data::Current.curNum)
                                   .Add("vx", velocity.x)
                                   .Add("vy", velocity.y)
                                   .Add("vz", velocity.z));
}

}  // namespace swish
