#include "game/hoop/ToulanjiLanHuan.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace swish {

void ToulanjiLanHuan::OnCollisionEnter(const Collision&) {
  startTime = static_cast<float>(engine().time().time);
  isFirst = true;
}

void ToulanjiLanHuan::Update() {
  if (!isFirst) return;
  if (static_cast<float>(engine().time().time) - startTime < SHAKE_TIME) {
    transform().SetEulerAngles({engine().random().Range(-2.0f, 2.0f), 0, 0});
  } else {
    transform().SetEulerAngles({0, 0, 0});
    isFirst = false;
  }
}

}  // namespace swish
