#include "game/hoop/ToulanjiLanHuan.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "game/core/PlayerPrefs.h"

namespace swish {

void ToulanjiLanHuan::OnCollisionEnter(const Collision&) {
  startTime = static_cast<float>(engine().time().time);
  isFirst = true;
}

void ToulanjiLanHuan::Update() {
  if (!isFirst) return;
  if (static_cast<float>(engine().time().time) - startTime < SHAKE_TIME) {
    // With reduced motion the rim stays still; the draw is still made, so the
    // rest of the game sees the same random numbers.
    const float x = engine().random().Range(-2.0f, 2.0f);
    transform().SetEulerAngles({PlayerPrefs::Current().reduceMotion ? 0.0f : x, 0, 0});
  } else {
    transform().SetEulerAngles({0, 0, 0});
    isFirst = false;
  }
}

}  // namespace swish
