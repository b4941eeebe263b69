/*
 * Keeps the icon as one back-to-front list of shapes in design units and turns it into either
 * pixels or SVG text. MakeShapes builds the list; PaintAppIcon scales each shape to the asked size
 * and draws it on an ArtCanvas, while AppIconSvg writes the units as they are and leaves scaling
 * to the viewBox. Both walk the same list, so an edited shape changes both outputs, but a new kind
 * needs a case in both switches or it is silently left out.
 */
#include "assets/art/AppIcon.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace swish::art {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
using Kind = IconShape::Kind;

IconShape Tile(float x0, float y0, float x1, float y1, float r, Rgba top, Rgba bottom) {
  return {.kind = Kind::Tile,
          .x0 = x0,
          .y0 = y0,
          .x1 = x1,
          .y1 = y1,
          .r = r,
          .colour = top,
          .colour2 = bottom};
}
IconShape Disc(float cx, float cy, float r, Rgba c) {
  return {.kind = Kind::Disc, .x0 = cx, .y0 = cy, .r = r, .colour = c};
}
IconShape Ring(float cx, float cy, float r, float width, Rgba c) {
  return {.kind = Kind::Ring, .x0 = cx, .y0 = cy, .r = r, .width = width, .colour = c};
}
IconShape Segment(float x0, float y0, float x1, float y1, float width, Rgba c) {
  return {
      .kind = Kind::Segment, .x0 = x0, .y0 = y0, .x1 = x1, .y1 = y1, .width = width, .colour = c};
}
// Angles are radians with a0 below a1, since both outputs take a1 - a0 as a positive span.
IconShape ArcStroke(float cx, float cy, float r, float a0, float a1, float width, Rgba c) {
  return {.kind = Kind::Arc,
          .x0 = cx,
          .y0 = cy,
          .r = r,
          .a0 = a0,
          .a1 = a1,
          .width = width,
          .colour = c};
}

// The home page's logo ball, grown to fill the tile: its side seams lie on
// circles of the ball's radius centred 4/3 of a radius out, as the logo's,
// and end where they meet the outline.
std::vector<IconShape> MakeShapes() {
  const Rgba ink = Hex(0x141414);
  const float bx = 272, by = 276, br = 150, seam = 13;
  // With br 150 the side circles are centred 200 out from the ball's centre. Circles of equal
  // radius cross halfway between their centres, here at 100, so the half-angle is acos(100 / 150),
  // about 0.84 radians or 48 degrees.
  const float side = br * 4.0f / 3.0f, sideSpan = std::acos(side * 0.5f / br);
  // The order hides the joins: both swoosh strokes end inside the ball, under its opaque disc, and
  // the ring goes last, over the seam ends. The straight seams' round caps reach 6.5 past br,
  // level with the ring's outer edge.
  return {
      Tile(16, 16, 496, 496, 96, Hex(0x0B1538), Hex(0x3A1C5C)),
      // The shot's path, rising from the bottom left into the ball.
      ArcStroke(330, 560, 280, PI * 1.10f, PI * 1.40f, 26, Hex(0xFFFFFF, 0.9f)),
      ArcStroke(330, 560, 246, PI * 1.13f, PI * 1.38f, 14, Hex(0xFFB74D, 0.9f)),
      Disc(bx + 10, by + 14, br, Hex(0x000000, 0.3f)),
      Disc(bx, by, br, Hex(0xE0621C)),
      Disc(bx - 42, by - 50, 58, Hex(0xFFFFFF, 0.18f)),
      Segment(bx - br, by, bx + br, by, seam, ink),
      Segment(bx, by - br, bx, by + br, seam, ink),
      ArcStroke(bx - side, by, br, -sideSpan, sideSpan, seam, ink),
      ArcStroke(bx + side, by, br, PI - sideSpan, PI + sideSpan, seam, ink),
      Ring(bx, by, br, seam, ink),
  };
}

// Alpha is dropped here, so callers add it through Opacity. The clamp holds each channel to two
// hex digits, which buf is sized for.
std::string Colour(Rgba c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

// Cuts trailing zeros: 0.9 goes from "0.90" to "0.9", and 512 from "512.00" to "512". The fixed
// decimals guarantee a point for the loop to stop at, so the zeros of 100 survive.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string Opacity(const char* attribute, Rgba c) {
  return c.a >= 1 ? "" : std::string(" ") + attribute + "=\"" + Number(c.a) + "\"";
}

// SVG fills shapes black unless told otherwise, hence the fill of none. The round caps match the
// ends ArtCanvas gives lines and arcs.
std::string Stroke(const IconShape& s) {
  return " fill=\"none\" stroke=\"" + Colour(s.colour) + "\" stroke-width=\"" + Number(s.width) +
         "\" stroke-linecap=\"round\"" + Opacity("stroke-opacity", s.colour);
}

}  // namespace

const std::vector<IconShape>& AppIconShapes() {
  static const std::vector<IconShape> shapes = MakeShapes();
  return shapes;
}

std::shared_ptr<Texture> PaintAppIcon(int size) {
  ArtCanvas c(size, size);
  // Lengths scale by k and angles do not: at size 256 k is 0.5, so the tile runs from 8 to 248
  // with a corner radius of 48.
  const float k = static_cast<float>(size) / APP_ICON_UNITS;
  for (const IconShape& s : AppIconShapes()) {
    switch (s.kind) {
      case Kind::Tile:
        c.RoundRectGradient(s.x0 * k, s.y0 * k, s.x1 * k, s.y1 * k, s.r * k, s.colour, s.colour2);
        break;
      case Kind::Disc:
        c.FillCircle(s.x0 * k, s.y0 * k, s.r * k, s.colour);
        break;
      case Kind::Ring:
        c.StrokeCircle(s.x0 * k, s.y0 * k, s.r * k, s.width * k, s.colour);
        break;
      case Kind::Segment:
        c.Line(s.x0 * k, s.y0 * k, s.x1 * k, s.y1 * k, s.width * k, s.colour);
        break;
      case Kind::Arc:
        c.Arc(s.x0 * k, s.y0 * k, s.r * k, s.a0, s.a1, s.width * k, s.colour);
        break;
    }
  }
  return c.ToTexture("app_icon_" + std::to_string(size), false);
}

std::string AppIconSvg() {
  const std::string units = Number(APP_ICON_UNITS);
  std::string defs, body;
  int gradients = 0;
  for (const IconShape& s : AppIconShapes()) {
    switch (s.kind) {
      case Kind::Tile: {
        // A separate id per tile, sky0 first, keeps each rect on its own colours. Gradient
        // coordinates are fractions of the rect's box by default, so y from 0 to 1 runs top to
        // bottom as in RoundRectGradient.
        const std::string id = "sky" + std::to_string(gradients++);
        defs += "    <linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n" +
                "      <stop offset=\"0\" stop-color=\"" + Colour(s.colour) + "\"" +
                Opacity("stop-opacity", s.colour) + "/>\n" +
                "      <stop offset=\"1\" stop-color=\"" + Colour(s.colour2) + "\"" +
                Opacity("stop-opacity", s.colour2) + "/>\n" + "    </linearGradient>\n";
        body += "  <rect x=\"" + Number(s.x0) + "\" y=\"" + Number(s.y0) + "\" width=\"" +
                Number(s.x1 - s.x0) + "\" height=\"" + Number(s.y1 - s.y0) + "\" rx=\"" +
                Number(s.r) + "\" fill=\"url(#" + id + ")\"/>\n";
        break;
      }
      case Kind::Disc:
        body += "  <circle cx=\"" + Number(s.x0) + "\" cy=\"" + Number(s.y0) + "\" r=\"" +
                Number(s.r) + "\" fill=\"" + Colour(s.colour) + "\"" +
                Opacity("fill-opacity", s.colour) + "/>\n";
        break;
      case Kind::Ring:
        body += "  <circle cx=\"" + Number(s.x0) + "\" cy=\"" + Number(s.y0) + "\" r=\"" +
                Number(s.r) + "\"" + Stroke(s) + "/>\n";
        break;
      case Kind::Segment:
        body += "  <line x1=\"" + Number(s.x0) + "\" y1=\"" + Number(s.y0) + "\" x2=\"" +
                Number(s.x1) + "\" y2=\"" + Number(s.y1) + "\"" + Stroke(s) + "/>\n";
        break;
      case Kind::Arc: {
        // Screen y grows downwards, so growing angles turn clockwise: SVG's
        // positive sweep.
        const float sx = s.x0 + s.r * std::cos(s.a0), sy = s.y0 + s.r * std::sin(s.a0);
        const float ex = s.x0 + s.r * std::cos(s.a1), ey = s.y0 + s.r * std::sin(s.a1);
        // Two arcs of this radius and sweep could join the end points' circle positions, and the
        // flag picks the one longer than half a turn. The first swoosh spans 0.3 of PI and gets 0.
        // A full turn would start and end at one point, which SVG leaves undrawn; Ring covers that
        // case.
        const char* large = s.a1 - s.a0 > PI ? "1" : "0";
        body += "  <path d=\"M " + Number(sx) + " " + Number(sy) + " A " + Number(s.r) + " " +
                Number(s.r) + " 0 " + large + " 1 " + Number(ex) + " " + Number(ey) + "\"" +
                Stroke(s) + "/>\n";
        break;
      }
    }
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         units + "\" height=\"" + units + "\" viewBox=\"0 0 " + units + " " + units + "\">\n" +
         "  <defs>\n" + defs + "  </defs>\n" + body + "</svg>\n";
}

}  // namespace swish::art
