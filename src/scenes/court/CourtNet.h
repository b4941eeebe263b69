// The contest hoop's two nets in the hoop's local space (the rim's centre at
// the origin): the logical net, rings of points with the top ring at the rim,
// and the visible net drawn as lines between the same points. The first point
// of every ring lies under the first point of the ring above, so each ring's
// stretch test starts from a point straight below its father.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace swish {

struct CourtNetMeshes {
  std::shared_ptr<Mesh> visible;
  std::shared_ptr<Mesh> logic;
};

CourtNetMeshes BuildCourtNet();

}  // namespace swish
