// The arcade hoop's two nets: the logical net (rings of points, top ring at
// the rim) and the visible net drawn as lines between those points. Every
// visible vertex sits on exactly one logical point, and any point of a ring is
// within its layer's stretch limit of every point of the ring above, so the
// net builds the same whichever point of a ring sorts first.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace swish {

struct ArcadeNetMeshes {
  std::shared_ptr<Mesh> visible;
  std::shared_ptr<Mesh> logic;
};

struct ArcadeNetShape {
  int rings = 6;
  int pointsPerRing = 12;
  float topRadius = 0.235f;
  float bottomRadius = 0.13f;
  float length = 0.33f;
};

// Both meshes in the hoop's local space, the rim's centre at the origin.
ArcadeNetMeshes BuildArcadeNet(const ArcadeNetShape& shape = {});

}  // namespace swish
