// Orders logical-net vertices by height.
#pragma once

#include "engine/Math.h"

namespace swish {

class Vector3Comparer {
 public:
  // Signed height difference in units of 1e-7, truncated: heights closer than
  // 1e-7 compare equal. Not a strict weak ordering (equality is not
  // transitive), so sorting uses operator() instead.
  static int Compare(Vector3 vx, Vector3 vy) {
    return static_cast<int>((vx.y - vy.y) * 10000000.0f);
  }
  // Height less than: a strict weak ordering that cuts the same layers.
  bool operator()(const Vector3& a, const Vector3& b) const { return a.y < b.y; }
};

}  // namespace swish
