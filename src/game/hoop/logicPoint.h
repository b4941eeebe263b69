// One vertex of the logical net: where it is, where it rests, the visible-net
// vertices it carries (each at a fixed offset) and the point it hangs from.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace swish {

class logicPoint {
 public:
  explicit logicPoint(Vector3 position) : Location(position), OriginalLocation(position) {}

  // Visible-net vertex indices, ascending, and each one's rest offset from
  // this point's rest position (net coordinates minus logical-net coordinates).
  std::vector<int32_t> Indxs;
  std::vector<Vector3> Deltas;
  Vector3 Location;
  Vector3 OriginalLocation;
  // A point of the ring above; points of the top ring hang from themselves.
  logicPoint* Father = nullptr;
};

}  // namespace swish
