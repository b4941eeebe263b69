// The pictures the scenes paint for their own screens, beside the generated
// art of the assets layer: the build bakes them with it, so that a start finds
// them in the baked file and paints nothing. A painter added under scenes/
// joins this list.
#pragma once

#include "assets/art/ArtPieces.h"
#include "scenes/common/SettingsArt.h"
#include "scenes/home/HomeArt.h"
#include "scenes/home/StatsArt.h"

namespace swish {

inline void PaintScreenArt(GeneratedArt& out) {
  PaintHomeArt(out);
  PaintStatsArt(out);
  PaintSettingsArt(out);
}

}  // namespace swish
