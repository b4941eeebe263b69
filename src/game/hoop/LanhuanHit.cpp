#include "game/hoop/LanhuanHit.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "game/core/PlayerPrefs.h"

namespace swish {

void LanhuanHit::OnCollisionEnter(const Collision&) {
  startTime = static_cast<float>(engine().time().time);
  isFirst = true;
}

void LanhuanHit::Update() {
  if (!isFirst) return;
  if (static_cast<float>(engine().time().time) - startTime < SHAKE_TIME) {
    // With reduced motion the rim stays still; the draw is still made, so the
    // rest of the game sees the same random numbers.
    const float x = engine().random().Range(REST_X - 2, REST_X + 2);
    transform().SetLocalEulerAngles({PlayerPrefs::Current().reduceMotion ? REST_X : x, 0, 0});
  } else {
    transform().SetLocalEulerAngles({REST_X, 0, 0});
    isFirst = false;
  }
}

}  // namespace swish
