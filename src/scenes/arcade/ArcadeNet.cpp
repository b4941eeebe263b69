#include "scenes/arcade/ArcadeNet.h"

#include <cmath>

namespace swish {

ArcadeNetMeshes BuildArcadeNet(const ArcadeNetShape& shape) {
  const int rings = shape.rings < 2 ? 2 : shape.rings;
  const int n = shape.pointsPerRing < 3 ? 3 : shape.pointsPerRing;
  const float step = 6.2831853f / static_cast<float>(n);

  auto logic = std::make_shared<Mesh>();
  logic->name = "arcadeLogicNet";
  for (int r = 0; r < rings; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rings - 1);
    const float radius = shape.topRadius + (shape.bottomRadius - shape.topRadius) * t;
    const float y = -shape.length * t;
    // Every other ring is turned by half a mesh so the strings cross in diamonds.
    const float turn = (r % 2) * 0.5f * step;
    for (int i = 0; i < n; ++i) {
      const float a = turn + step * static_cast<float>(i);
      logic->vertices.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
  }

  auto visible = std::make_shared<Mesh>();
  visible->name = "arcadeNet";
  visible->lines = true;
  visible->vertices = logic->vertices;
  visible->normals.assign(visible->vertices.size(), Vector3(0, 0, -1));
  visible->uv.assign(visible->vertices.size(), Vector2(0.5f, 0.5f));
  auto index = [n](int ring, int i) { return static_cast<uint32_t>(ring * n + (i + n) % n); };
  for (int r = 0; r + 1 < rings; ++r) {
    // Point i of an even ring lies between points i - 1 and i of the next
    // ring; of an odd ring, between i and i + 1.
    const int shift = r % 2 == 0 ? -1 : 0;
    for (int i = 0; i < n; ++i) {
      for (int k : {shift, shift + 1}) {
        visible->triangles.push_back(index(r, i));
        visible->triangles.push_back(index(r + 1, i + k));
      }
    }
  }
  // The bottom ring is a hem.
  for (int i = 0; i < n; ++i) {
    visible->triangles.push_back(index(rings - 1, i));
    visible->triangles.push_back(index(rings - 1, i + 1));
  }
  return {visible, logic};
}

}  // namespace swish
