#include "scenes/court/CourtNet.h"

#include <cmath>

#include "scenes/court/CourtGeometry.h"

namespace swish {

CourtNetMeshes BuildCourtNet() {
  using namespace court;
  CourtNetMeshes m{std::make_shared<Mesh>(), std::make_shared<Mesh>()};
  m.visible->name = "lanwang";
  m.visible->lines = true;
  m.logic->name = "lanwangLogic";
  const float step = 2 * 3.14159265f / NET_POINTS_PER_RING;
  for (int k = 0; k < NET_RINGS; ++k) {
    const float f = static_cast<float>(k) / static_cast<float>(NET_RINGS - 1);
    const float radius = NET_TOP_RADIUS + (NET_BOTTOM_RADIUS - NET_TOP_RADIUS) * f;
    const float y = -NET_LENGTH * f;
    // Odd rings sit half a mesh cell round, so the cords cross in diamonds.
    const float shift = (k % 2) * 0.5f * step;
    for (int j = 0; j < NET_POINTS_PER_RING; ++j) {
      const float a = shift + step * static_cast<float>(j);
      const Vector3 p(radius * std::sin(a), y, radius * std::cos(a));
      m.logic->vertices.push_back(p);
      m.visible->vertices.push_back(p);
      m.visible->normals.emplace_back(std::sin(a), 0, std::cos(a));
      m.visible->uv.emplace_back(static_cast<float>(j) / NET_POINTS_PER_RING, f);
    }
  }
  auto index = [](int ring, int j) {
    return static_cast<uint32_t>(ring * NET_POINTS_PER_RING +
                                 (j + NET_POINTS_PER_RING) % NET_POINTS_PER_RING);
  };
  for (int k = 0; k + 1 < NET_RINGS; ++k)
    for (int j = 0; j < NET_POINTS_PER_RING; ++j) {
      // A point of an even ring lies between points j - 1 and j of the odd
      // ring below; of an odd ring, between j and j + 1.
      const int left = k % 2 ? j : j - 1;
      m.visible->triangles.insert(
          m.visible->triangles.end(),
          {index(k, j), index(k + 1, left), index(k, j), index(k + 1, left + 1)});
    }
  return m;
}

}  // namespace swish
