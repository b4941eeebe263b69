/*
 * Paints the home page's art in code: one canvas holds the plates, round buttons and panel pieces,
 * a second the night arena behind them. Each painter draws its shapes, then records the finished
 * texture and the named pixel frames in a Painted. PaintedOnce runs both painters a single time
 * and keeps the result; PaintHomeArt copies from it into the engine's art lists, and
 * RegisterHomeArt hands that function to the texture store. A piece's drawing and its frame share
 * one rectangle, so moving a piece means changing that rectangle.
 */
#include "scenes/home/HomeArt.h"

#include <numbers>
#include <utility>
#include <vector>

#include "assets/art/ArtCanvas.h"
#include "assets/art/ArtPieces.h"
#include "assets/art/PixelFont.h"
#include "engine/Engine.h"

namespace swish {

namespace {

using namespace homeart;

constexpr float PI = std::numbers::pi_v<float>;

// Holds edges, not a position and size, in canvas pixels with y growing downwards: {0, 114, 420,
// 224} is 420 wide and 110 high.
struct Rect {
  float x0, y0, x1, y1;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  float cx() const { return (x0 + x1) * 0.5f; }
  float cy() const { return (y0 + y1) * 0.5f; }
};

// Frames keep the sprite name as a view, so it must outlive the cached result; the homeart
// constants do. The texture name is copied into the frame.
struct Painted {
  std::vector<std::shared_ptr<Texture>> textures;
  struct Frame {
    std::string_view sprite;
    SpriteFrame frame;
  };
  std::vector<Frame> frames;
  // Turns edges into position and size: {254, 342, 504, 432} becomes x 254, y 342, 250 by 90. The
  // casts drop fractions, so boxes should lie on whole pixels.
  void Add(std::string_view sprite, std::string_view texture, Rect r) {
    frames.push_back({sprite,
                      {std::string(texture), static_cast<int>(r.x0), static_cast<int>(r.y0),
                       static_cast<int>(r.w()), static_cast<int>(r.h())}});
  }
};

// A thick glossy plate: a dark lip below, a bright gradient face, a thin white
// rim and a soft sheen over the upper half.
void Plate(ArtCanvas& c, Rect b, Rgba colour, float radius) {
  // Shadow, lip, face, rim and sheen are laid from back to front, and none goes beyond the box,
  // since the frame cut from the atlas is exactly that box.
  c.FillRoundRect(b.x0 + 2, b.y0 + 8, b.x1 - 2, b.y1, radius, Hex(0x000000, 0.35f));
  c.FillRoundRect(b.x0, b.y0 + 5, b.x1, b.y1 - 2, radius, Shade(colour, 0.5f));
  // The face stops 9 pixels above the box's bottom, which leaves the lip showing. PaintAtlas takes
  // off the same 9 to centre the icon on the face, so the two must change together.
  c.RoundRectGradient(b.x0, b.y0, b.x1, b.y1 - 9, radius, Shade(colour, 1.3f),
                      Shade(colour, 0.92f));
  c.StrokeRoundRect(b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 11, radius - 2, 3, Hex(0xFFFFFF, 0.6f));
  c.FillRoundRect(b.x0 + 12, b.y0 + 6, b.x1 - 12, b.y0 + (b.h() - 9) * 0.46f, radius * 0.55f,
                  Hex(0xFFFFFF, 0.2f));
}

// The inner radius r0 comes before the outer r1. Ten corners, 36 degrees apart, alternate between
// them; the first is an outer one pointing straight up, as -PI / 2 is upwards when y grows down.
void Star(ArtCanvas& c, float cx, float cy, float r0, float r1, Rgba col) {
  std::vector<float> xy;
  for (int i = 0; i < 10; ++i) {
    float a = -PI / 2 + PI * static_cast<float>(i) / 5;
    float r = (i % 2 == 0) ? r1 : r0;
    xy.push_back(cx + r * std::cos(a));
    xy.push_back(cy + r * std::sin(a));
  }
  c.FillPolygon(xy, col);
}

void Ball(ArtCanvas& c, float cx, float cy, float r) {
  const Rgba ink = Hex(0x2A1408);
  c.FillSdfShaded(
      cx - r, cy - r, cx + r, cy + r,
      [&](float px, float py) { return ArtLength(px - cx, py - cy) - r; },
      [&](float px, float py) {
        // The brightest spot lies 0.4 r up and left of the centre. The light is 1 there, about
        // 0.73 at the centre and about 0.25 at the far edge, so the darkest colour is never
        // reached in full.
        float light = std::clamp(
            1.0f - ArtLength(px - (cx - r * 0.4f), py - (cy - r * 0.4f)) / (r * 2.1f), 0.f, 1.f);
        return MixRgba(Hex(0xB8470E), Hex(0xFF9A3C), light);
      });
  // The floor of 1.5 keeps the seams visible on small balls: the arcade icon's ball has a radius
  // of about 20, which would give only 1.4.
  const float w = std::max(1.5f, r * 0.07f);
  c.Line(cx - r, cy, cx + r, cy, w, ink);
  c.Line(cx, cy - r, cx, cy + r, w, ink);
  // The side seams belong to circles of the ball's own radius centred 1.35 r away, so they come
  // within 0.35 r of the middle.
  c.Arc(cx - r * 1.35f, cy, r, -PI / 3.4f, PI / 3.4f, w, ink);
  c.Arc(cx + r * 1.35f, cy, r, PI - PI / 3.4f, PI + PI / 3.4f, w, ink);
  // Drawn half a line width inside, so that the outline's outer edge falls on r.
  c.StrokeCircle(cx, cy, r - w * 0.5f, w, ink);
}

// The white disc of a plate with its icon.
void Icon(ArtCanvas& c, float cx, float cy, float r, int kind) {
  c.FillCircle(cx, cy + 2, r, Hex(0x000000, 0.25f));
  c.FillCircle(cx, cy, r, Hex(0xFFFFFF));
  const Rgba ink = Hex(0x1B2A4A);
  // Measures are mostly fractions of r, so one drawing serves discs of different sizes. A kind
  // outside 0 to 4 gets the medal; the epithet button passes 5.
  switch (kind) {
    case 0:  // the arcade: a hoop with a clock hand over it
      Ball(c, cx, cy + 4, r * 0.55f);
      c.StrokeCircle(cx + r * 0.42f, cy - r * 0.42f, r * 0.3f, 3, ink);
      // Clears the ball from behind the dial, so the hands stand on white; the ring is then drawn
      // again over the disc's edge.
      c.FillCircle(cx + r * 0.42f, cy - r * 0.42f, r * 0.26f, Hex(0xFFFFFF));
      c.StrokeCircle(cx + r * 0.42f, cy - r * 0.42f, r * 0.3f, 3, ink);
      c.Line(cx + r * 0.42f, cy - r * 0.42f, cx + r * 0.42f, cy - r * 0.62f, 2.5f, ink);
      c.Line(cx + r * 0.42f, cy - r * 0.42f, cx + r * 0.56f, cy - r * 0.42f, 2.5f, ink);
      break;
    case 1:  // the contest: a big 3 over a ball
      Ball(c, cx, cy, r * 0.7f);
      PixelFont::DrawCentred(c, "3", cx, cy,
                             TextStyle{.scale = r * 0.11f,
                                       .top = Hex(0xFFFFFF),
                                       .bottom = Hex(0xFFE0B2),
                                       .outline = 3,
                                       .outlineColor = ink});
      break;
    case 2:  // rankings: a podium with a star
      c.FillRoundRect(cx - r * 0.66f, cy, cx - r * 0.22f, cy + r * 0.5f, 2, Hex(0x90A4AE));
      // The three steps share one base at 0.5 r below the centre and differ only in their tops;
      // the middle one is highest and carries the star.
      c.FillRoundRect(cx - r * 0.22f, cy - r * 0.3f, cx + r * 0.22f, cy + r * 0.5f, 2,
                      Hex(0xFFB300));
      c.FillRoundRect(cx + r * 0.22f, cy + r * 0.15f, cx + r * 0.66f, cy + r * 0.5f, 2,
                      Hex(0xBF8A5A));
      Star(c, cx, cy - r * 0.55f, r * 0.12f, r * 0.28f, Hex(0xFFB300));
      break;
    case 3:  // player against player
    case 4:  // player against the computer
      // Both kinds share the dark figure on the left; only the opponent on the right differs.
      c.FillCircle(cx - r * 0.32f, cy - r * 0.25f, r * 0.2f, ink);
      c.FillRoundRect(cx - r * 0.62f, cy + r * 0.02f, cx - r * 0.02f, cy + r * 0.55f, r * 0.2f,
                      ink);
      if (kind == 3) {
        c.FillCircle(cx + r * 0.32f, cy - r * 0.25f, r * 0.2f, Hex(0xE53935));
        c.FillRoundRect(cx + r * 0.02f, cy + r * 0.02f, cx + r * 0.62f, cy + r * 0.55f, r * 0.2f,
                        Hex(0xE53935));
      } else {
        c.FillRoundRect(cx + r * 0.05f, cy - r * 0.5f, cx + r * 0.62f, cy - r * 0.05f, 3,
                        Hex(0x1E88E5));
        c.FillCircle(cx + r * 0.22f, cy - r * 0.28f, r * 0.07f, Hex(0xFFFFFF));
        c.FillCircle(cx + r * 0.45f, cy - r * 0.28f, r * 0.07f, Hex(0xFFFFFF));
        c.FillRoundRect(cx + r * 0.1f, cy + r * 0.02f, cx + r * 0.58f, cy + r * 0.55f, 3,
                        Hex(0x1E88E5));
      }
      break;
    default:  // epithets: a medal on its ribbon
      // The ribbons go first, so the medal covers their lower ends.
      c.Line(cx - r * 0.3f, cy - r * 0.75f, cx, cy - r * 0.1f, r * 0.2f, Hex(0xE53935));
      c.Line(cx + r * 0.3f, cy - r * 0.75f, cx, cy - r * 0.1f, r * 0.2f, Hex(0x1E88E5));
      c.FillCircle(cx, cy + r * 0.2f, r * 0.45f, Hex(0xB27A00));
      c.FillCircle(cx, cy + r * 0.17f, r * 0.4f, Hex(0xFFC107));
      Star(c, cx, cy + r * 0.17f, r * 0.1f, r * 0.24f, Hex(0xFFF8E1));
      break;
  }
}

void PaintAtlas(Painted& out) {
  // The pieces are packed by hand with 4 free pixels between neighbours, so that filtered sampling
  // at one frame's edge does not pick up the next. A new piece must keep clear of the others; the
  // lowest one ends at row 980 of 1024.
  ArtCanvas c(512, 1024);
  struct Mode {
    std::string_view sprite;
    Rgba colour;
    int icon;
    Rect box;
  };
  const Mode modes[] = {
      {PLATE_ARCADE, Hex(0xFB8C00), 0, {0, 0, 420, 110}},
      {PLATE_THREE_POINT, Hex(0x1E88E5), 1, {0, 114, 420, 224}},
      {PLATE_RANKINGS, Hex(0x8E24AA), 2, {0, 228, 420, 338}},
      {PLATE_PLAYER, Hex(0x43A047), 3, {0, 342, 250, 432}},
      {PLATE_COMPUTER, Hex(0xE53935), 4, {254, 342, 504, 432}},
  };
  for (const Mode& m : modes) {
    const float radius = m.box.h() * 0.36f;
    Plate(c, m.box, m.colour, radius);
    // On a plate 110 high the face is 101, so r is about 36.4 and the disc's centre lies about
    // 50.4 from the left and 50.5 from the top: equal margins of 14 on three sides.
    const float r = (m.box.h() - 9) * 0.36f;
    Icon(c, m.box.x0 + 14 + r, m.box.y0 + (m.box.h() - 9) * 0.5f, r, m.icon);
    out.Add(m.sprite, HOME_ATLAS_TEXTURE, m.box);
  }
  // The round epithet button.
  const Rect round{0, 436, 110, 546};
  // The shadow just fits the box: the centre is 55 down, and 55 + 3 + 52 is 110, the box's full
  // height.
  c.FillCircle(round.cx(), round.cy() + 3, 52, Hex(0x000000, 0.35f));
  c.FillSdfShaded(
      round.x0, round.y0, round.x1, round.y1,
      [&](float px, float py) { return ArtLength(px - round.cx(), py - round.cy()) - 50; },
      [&](float, float py) {
        // The blend runs over 100 rows of a box 110 high, so the clamp holds the end colour over
        // the last rows.
        return MixRgba(Hex(0x26C6DA), Hex(0x00838F), std::clamp((py - round.y0) / 100, 0.f, 1.f));
      });
  c.StrokeCircle(round.cx(), round.cy(), 47, 3, Hex(0xFFFFFF, 0.7f));
  Icon(c, round.cx(), round.cy(), 36, 5);
  out.Add(ROUND_TITLES, HOME_ATLAS_TEXTURE, round);
  // The round daily-challenge button: a leaf of a calendar on an orange disc.
  const Rect daily{0, 550, 110, 660};
  c.FillCircle(daily.cx(), daily.cy() + 3, 52, Hex(0x000000, 0.35f));
  c.FillSdfShaded(
      daily.x0, daily.y0, daily.x1, daily.y1,
      [&](float px, float py) { return ArtLength(px - daily.cx(), py - daily.cy()) - 50; },
      [&](float, float py) {
        return MixRgba(Hex(0xFFB74D), Hex(0xE65100), std::clamp((py - daily.y0) / 100, 0.f, 1.f));
      });
  c.StrokeCircle(daily.cx(), daily.cy(), 47, 3, Hex(0xFFFFFF, 0.7f));
  const float dx = daily.cx(), dy = daily.cy();
  c.FillRoundRect(dx - 27, dy - 22, dx + 27, dy + 28, 7, Hex(0xFFFFFF));
  c.FillRoundRect(dx - 27, dy - 22, dx + 27, dy - 6, 7, Hex(0xD32F2F));
  // Squares off the red band's rounded lower corners, so it meets the white leaf in a straight
  // line.
  c.FillRect(dx - 27, dy - 12, dx + 27, dy - 6, Hex(0xD32F2F));
  for (float rx : {dx - 14, dx + 14})
    c.FillRoundRect(rx - 3, dy - 30, rx + 3, dy - 16, 3, Hex(0x37474F));
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      c.FillRoundRect(
          dx - 19 + 14.0f * static_cast<float>(col), dy + 1 + 12.0f * static_cast<float>(row),
          dx - 11 + 14.0f * static_cast<float>(col), dy + 8 + 12.0f * static_cast<float>(row), 2,
          row == 1 && col == 1 ? Hex(0xFF7043) : Hex(0x90A4AE));
  out.Add(ROUND_DAILY, HOME_ATLAS_TEXTURE, daily);
  // Panel: deep blue with a gold rim; drawn large, so its corners stay round.
  const Rect panel{114, 436, 434, 836};
  c.FillRoundRect(panel.x0, panel.y0 + 6, panel.x1, panel.y1, 30, Hex(0x000000, 0.4f));
  c.RoundRectGradient(panel.x0 + 1, panel.y0 + 1, panel.x1 - 1, panel.y1 - 6, 30, Hex(0x2C4A8C),
                      Hex(0x111C3D));
  // The face ends 6 pixels above the box's bottom, so each rim's bottom inset is its side inset
  // plus 6: 5 gives 11, and 11 gives 17. The radii shrink with the inset to keep the corners
  // parallel.
  c.StrokeRoundRect(panel.x0 + 5, panel.y0 + 5, panel.x1 - 5, panel.y1 - 11, 26, 4, Hex(0xFFC107));
  c.StrokeRoundRect(panel.x0 + 11, panel.y0 + 11, panel.x1 - 11, panel.y1 - 17, 21, 1.5f,
                    Hex(0xFFE082, 0.5f));
  out.Add(PANEL, HOME_ATLAS_TEXTURE, panel);
  const Rect row{0, 840, 360, 896};
  c.RoundRectGradient(row.x0 + 1, row.y0 + 1, row.x1 - 1, row.y1 - 1, 16, Hex(0x3B5BA5, 0.85f),
                      Hex(0x213868, 0.85f));
  c.StrokeRoundRect(row.x0 + 2, row.y0 + 2, row.x1 - 2, row.y1 - 2, 14, 2, Hex(0x9FB8F0, 0.6f));
  out.Add(ROW, HOME_ATLAS_TEXTURE, row);
  const Rect header{0, 900, 400, 980};
  // The ribbon's tail, with a notch cut 16 pixels into its outer end. It reaches in to 40 while
  // the bar drawn afterwards starts at 28, so the bar hides the join.
  c.FillPolygon({header.x0, header.y0 + 16, header.x0 + 40, header.y0 + 16, header.x0 + 40,
                 header.y1 - 4, header.x0, header.y1 - 4, header.x0 + 16, header.cy() + 6},
                Hex(0xB71C1C));
  c.FillPolygon({header.x1, header.y0 + 16, header.x1 - 40, header.y0 + 16, header.x1 - 40,
                 header.y1 - 4, header.x1, header.y1 - 4, header.x1 - 16, header.cy() + 6},
                Hex(0xB71C1C));
  c.RoundRectGradient(header.x0 + 28, header.y0, header.x1 - 28, header.y1 - 14, 10, Hex(0xFF5252),
                      Hex(0xD32F2F));
  c.StrokeRoundRect(header.x0 + 31, header.y0 + 3, header.x1 - 31, header.y1 - 17, 8, 2,
                    Hex(0xFFFFFF, 0.5f));
  out.Add(HEADER, HOME_ATLAS_TEXTURE, header);
  // Converted only after the last piece is drawn, so that the texture holds them all.
  out.textures.push_back(c.ToTexture(std::string(HOME_ATLAS_TEXTURE), false));
}

// An arena at night: a deep gradient, spotlight cones, a crowd of tiny
// lights, a glowing floor in perspective with its lines, and a big ball
// rising on the right.
void PaintBackground(Painted& out) {
  constexpr int W = 384, H = 640;
  ArtCanvas bg(W, H);
  bg.VerticalGradient(0, 0, W, H * 0.62f, Hex(0x0A1233), Hex(0x3B1E6E));
  // The floor painted later covers this from row 400 down; only the few rows from about 397 stay
  // visible.
  bg.VerticalGradient(0, H * 0.62f, W, H, Hex(0x2A1450), Hex(0x0C0820));
  // Spotlights from the roof.
  for (int i = 0; i < 4; ++i) {
    const float sx = 40.0f + 100.0f * static_cast<float>(i);
    const float spread = 60.0f + 25.0f * static_cast<float>(i % 2);
    // Shifts the beams' feet by -90, -30, 30 and 90 pixels, so they fan outwards from the middle.
    const float tx = sx + (static_cast<float>(i) - 1.5f) * 60.0f;
    bg.FillPolygon({sx - 5, 0, sx + 5, 0, tx + spread, 430, tx - spread, 430},
                   Hex(0xFFF3C4, 0.06f));
    bg.FillCircle(sx, 4, 7, Hex(0xFFF8E1, 0.9f));
    bg.FillCircle(sx, 4, 14, Hex(0xFFF8E1, 0.15f));
  }
  // The stands: rows of little lights (the crowd's phones and flashes).
  for (int i = 0; i < 420; ++i) {
    // Position and brightness come from hashes of the light's index, not from a running random
    // generator. The second argument keeps the three values apart.
    const float x = ArtHash01(i, 1, 501) * W;
    const float y = 250 + ArtHash01(i, 2, 501) * 140;
    // One value sets size, colour and opacity together, so bigger lights are also stronger: 0.9
    // gives an amber dot of radius 1.59 at 0.7 opacity.
    const float k = ArtHash01(i, 3, 501);
    bg.FillCircle(x, y, 0.6f + 1.1f * k, Hex(k > 0.8f ? 0xFFD54F : 0xBBDEFB, 0.25f + 0.5f * k));
  }
  bg.VerticalGradient(0, 380, W, 400, Hex(0x000000, 0), Hex(0x000000, 0.45f));
  // The floor: wood planks lit in the middle.
  const float horizon = 400;
  bg.Paint(0, static_cast<int>(horizon), W, H, [&](int x, int y) {
    const float t = (static_cast<float>(y) - horizon) / (H - horizon);
    // Perspective: the divisor grows fivefold from the horizon to the bottom edge, so a plank, one
    // ninth of a unit of u, widens from 12.8 pixels to about 64.
    const float u = (static_cast<float>(x) - W * 0.5f) / (W * 0.5f * (0.6f + 2.4f * t));
    // Rounding down matters left of the middle: a bare cast would send both -0.5 and 0.5 to plank
    // 0 and make the central plank twice as wide.
    const int plank = static_cast<int>(std::floor(u * 9));
    Rgba wood = Shade(Hex(0xCF8E4E), 0.85f + 0.25f * ArtHash01(plank, 0, 502));
    // Full light up to about 0.22 from the middle, then falling to the floor of 0.25 at about
    // 1.06.
    const float glow = std::clamp(1.2f - std::abs(u) * 0.9f, 0.25f, 1.0f);
    return Shade(wood, (0.3f + 0.55f * t) * glow);
  });
  const Rgba line = Hex(0xFFFFFF, 0.55f);
  bg.Line(0, horizon + 50, W, horizon + 50, 3, line);
  bg.Arc(W * 0.5f, horizon + 50, 150, 0.05f, PI - 0.05f, 3, line);
  bg.Line(W * 0.5f - 70, horizon + 50, W * 0.5f - 70, H, 3, line);
  bg.Line(W * 0.5f + 70, horizon + 50, W * 0.5f + 70, H, 3, line);
  bg.FillRect(W * 0.5f - 70, horizon + 50, W * 0.5f + 70, H, Hex(0x1E3A8A, 0.35f));
  // A big ball rising on the right, with motion streaks.
  for (int k = 0; k < 3; ++k)
    bg.Line(300 - 26.0f * static_cast<float>(k), 560 + 10.0f * static_cast<float>(k),
            250 - 26.0f * static_cast<float>(k), 640, 6 - 1.5f * static_cast<float>(k),
            Hex(0xFFB74D, 0.35f));
  bg.FillCircle(322, 505, 70, Hex(0xFF9A3C, 0.12f));
  Ball(bg, 322, 505, 56);
  // Vignette.
  bg.Paint(0, 0, W, H, [&](int x, int y) {
    // Distances are fractions of the whole picture, measured from a little above its middle. The
    // darkening is 0 at that point, 0.35 halfway up the side edges and capped at 0.5 in the
    // corners. It comes last so that it lies over everything.
    const float dx = (static_cast<float>(x) - W * 0.5f) / W,
                dy = (static_cast<float>(y) - H * 0.45f) / H;
    return Hex(0x000000, std::clamp((dx * dx + dy * dy) * 1.6f - 0.05f, 0.f, 0.5f));
  });
  out.textures.push_back(bg.ToTexture(std::string(BACKGROUND_TEXTURE), false));
  out.Add(BACKGROUND, BACKGROUND_TEXTURE, {0, 0, W, H});
}

const Painted& PaintedOnce() {
  // A static local runs its initialiser on the first call only, so later calls reuse the painted
  // canvases.
  static const Painted painted = [] {
    Painted p;
    PaintAtlas(p);
    PaintBackground(p);
    return p;
  }();
  return painted;
}

}  // namespace

void PaintHomeArt(GeneratedArt& out) {
  const Painted& painted = PaintedOnce();
  // Each caller gets its own Texture objects, not shared pointers into the cache.
  for (const auto& t : painted.textures) out.textures.push_back(std::make_shared<Texture>(*t));
  // The background is listed under the same atlas name as the other sprites, although its pixels
  // are in a texture of their own; the frame names that texture.
  for (const auto& f : painted.frames)
    out.sprites.push_back({std::string(HOME_ATLAS), std::string(f.sprite), f.frame});
}

void RegisterHomeArt(Engine& engine) {
  // Passes the painter itself, not its result. Only the atlas texture is named here, but the same
  // function also delivers the background.
  RegisterPaintedArt(engine.textures(), homeart::HOME_ATLAS_TEXTURE, PaintHomeArt);
}

}  // namespace swish
