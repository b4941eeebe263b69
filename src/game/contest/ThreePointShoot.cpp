#include "game/contest/ThreePointShoot.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/hoop/BasketballDestory.h"
#include "game/shooting/ThreePointSwipe.h"

namespace swish {

void ThreePointShoot::Start() {
  InitScale();
}

void ThreePointShoot::Update() {
  if (Config::CurGameStatusMode != GameStatusMode::Play) return;
  if (isNeedGeneration || Data::Current.curNum >= Data::Current.totalNum) return;
  GetTouchInput();
}

void ThreePointShoot::InitScale() {
  const Platform& p = engine().platform();
  scaleX = static_cast<float>(p.screenWidth()) / 480.0f;
  scaleY = static_cast<float>(p.screenHeight()) / 800.0f;
}

const Params* ThreePointShoot::CurrentStation() {
  const int index = Data::Current.viewIndex - 1;
  if (index < 0 || index >= static_cast<int>(Config::paramList.size())) return nullptr;
  return &Config::paramList[static_cast<size_t>(index)];
}

void ThreePointShoot::GetTouchInput() {
  const Input& input = engine().input();
  if (input.GetPointerDown()) {
    startX = input.pointerPosition().x;
    startY = input.pointerPosition().y;
  }
  if (!input.GetPointerUp()) return;
  endX = input.pointerPosition().x;
  endY = input.pointerPosition().y;
  v = (endY - startY) * scaleY;
  const Params* station = CurrentStation();
  if (!station) {
    if (!stationMissingLogged_)
      engine().log().Error("ThreePointShoot: no station " +
                           std::to_string(Data::Current.viewIndex) +
                           " among the presets; swipes throw nothing");
    stationMissingLogged_ = true;
    return;
  }
  offsetVelocityX = ThreePointSwipe::SidewaysOffset(endX - startX, station->conX);
  if (!ThreePointSwipe::Throws(v, scaleY)) return;
  v = ThreePointSwipe::Banded(v, scaleY);
  offsetVelocityY = ThreePointSwipe::UpwardOffset(v, scaleY, station->conY);
  offsetVelocityZ =
      engine().random().Range(ThreePointSwipe::FORWARD_MIN, ThreePointSwipe::FORWARD_MAX);
  if (GameObject* ball = basketballObj.get())
    LaunchBall(*ball, {offsetVelocityX, offsetVelocityY, offsetVelocityZ});
}

bool ThreePointShoot::LaunchBall(GameObject& ball, Vector3 offsets) {
  const Params* station = CurrentStation();
  if (!station) return false;
  auto* contestBall = ball.GetComponent<BasketballDestory>();
  if (contestBall) contestBall->PlaySound(0);
  Data::Current.curNum += 1;
  if (contestBall) contestBall->curIndex = Data::Current.curNum;
  isNeedGeneration = true;
  generationTime = static_cast<float>(engine().time().time);
  if (contestBall) contestBall->DestoryTime();
  const Vector3 velocity =
      ThreePointSwipe::LaunchVelocity(*station, ball.transform().rotation(), offsets);
  if (auto* body = ball.GetComponent<Rigidbody>()) {
    body->constraints = RigidbodyConstraints::None;
    body->useGravity = true;
    body->SetVelocity(velocity);
  }
  if (engine().trace().HasSinks())
    engine().TraceEvent("throw", TraceFields()
                                     .Add("mode", "contest")
                                     .Add("ball", ball.id().index)
                                     .Add("station", Data::Current.viewIndex)
                                     .Add("index", Data::Current.curNum)
                                     .Add("vx", velocity.x)
                                     .Add("vy", velocity.y)
                                     .Add("vz", velocity.z));
  return true;
}

}  // namespace swish
