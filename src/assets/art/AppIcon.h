// The game's icon: the home page's ball on a shot's swoosh, on a tile of the
// home page's night sky. It is a handful of shapes in a square of
// APP_ICON_UNITS units, so the same shapes paint crisply at every size a
// desktop asks for and write themselves out as a scalable SVG picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/art/ArtCanvas.h"
#include "engine/render/Texture.h"

namespace swish::art {

inline constexpr float APP_ICON_UNITS = 512;

struct IconShape {
  enum class Kind {
    Tile,     // rounded box x0,y0-x1,y1 with corner radius r, colour at the top to colour2
    Disc,     // circle at x0,y0 of radius r
    Ring,     // circle outline at x0,y0 of radius r, width wide
    Segment,  // line x0,y0-x1,y1 with round ends, width wide
    Arc,      // circle at x0,y0 of radius r from angle a0 to a1 (clockwise on screen)
  };
  Kind kind = Kind::Tile;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float r = 0, a0 = 0, a1 = 0, width = 0;
  Rgba colour = {};
  Rgba colour2 = {};
};

// Back to front.
const std::vector<IconShape>& AppIconShapes();

// The icon as a size × size picture, transparent outside the tile.
std::shared_ptr<Texture> PaintAppIcon(int size);

// The same shapes as an SVG document.
std::string AppIconSvg();

}  // namespace swish::art
