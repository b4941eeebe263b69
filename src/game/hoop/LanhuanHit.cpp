#include "game/hoop/LanhuanHit.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace swish {

void LanhuanHit::OnCollisionEnter(const Collision&) {
  startTime = static_cast<float>(engine().time().time);
  isFirst = true;
}

void LanhuanHit::Update() {
  if (!isFirst) return;
  if (static_cast<float>(engine().time().time) - startTime < SHAKE_TIME) {
    transform().SetLocalEulerAngles({engine().random().Range(REST_X - 2, REST_X + 2), 0, 0});
  } else {
    transform().SetLocalEulerAngles({REST_X, 0, 0});
    isFirst = false;
  }
}

}  // namespace swish
