// One ring of the logical net. It moves as a whole when its centre is set.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "game/hoop/logicPoint.h"

namespace swish {

class logicNetLayer {
 public:
  // The points belong to the net that builds the layers; the layer only
  // refers to them. The centre is the points' average.
  explicit logicNetLayer(std::vector<logicPoint*> points);

  std::vector<logicPoint*> CurrentLevel;

  Vector3 Location() const { return m_location; }
  // Moves every point by (value - old centre).
  void SetLocation(Vector3 value);
  Vector3 OriginalLocation() const { return ori_location; }
  // Centre and every point back to rest.
  void Reset();

 private:
  Vector3 m_location{0};
  Vector3 ori_location{0};
};

}  // namespace swish
