#include "game/contest/RackCounterUI.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/contest/ThreePointShoot.h"
#include "game/core/Data.h"

namespace swish {

void RackCounterUI::LateUpdate() {
  const Data& data = Data::Current;
  const int station = data.viewIndex;
  const int left = std::clamp(RACK_SIZE - data.curNum, 0, RACK_SIZE);
  if (station == station_ && left == left_) return;
  // A finished turn empties its last rack's count with no station to go
  // to, and a hand-over sends the camera home before the next turn exists.
  const bool started = station_ >= 0;
  if (started && controller && !controller->turnOpen()) return;
  Show(station, left);
}

void RackCounterUI::Show(int station, int left) {
  station_ = station;
  left_ = left;
  for (int i = 0; i < RACK_SIZE; ++i)
    if (GameObject* icon = ballIcons[static_cast<size_t>(i)])
      SetObjectAlpha(*icon, i >= RACK_SIZE - left ? 1.0f : THROWN_ALPHA);
  if (engine().trace().HasSinks())
    engine().TraceEvent("rack", TraceFields().Add("station", station).Add("left", left));
}

}  // namespace swish
