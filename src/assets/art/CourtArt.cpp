// The contest court: parquet with painted lines, the hoop's board and metal,
// the advert boards, the stands, the hall and the sky.
#include <numbers>

#include "assets/art/ArtCanvas.h"
#include "assets/art/ArtNames.h"
#include "assets/art/ArtPieces.h"
#include "assets/art/PixelFont.h"

namespace swish::art {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The colours and hash seed that set one floor apart from the other. PaintParquet adds 5, 9 and 13
// to the seed for its separate patterns, so the seeds 11 and 23 lead to eight different values
// (11, 16, 20, 24 and 23, 28, 32, 36).
struct CourtLook {
  Rgba woodLight, woodDark;
  Rgba paint;   // key and out-of-bounds paint
  Rgba accent;  // centre logo ring
  uint32_t seed = 0;
};

// 0 gives the first look and any other value the second, with no range check. PaintCourtFloor
// chooses the texture name by the same test, so the colours and the name stay matched; change both
// together.
CourtLook Look(int look) {
  if (look == 0) return {Hex(0xE8BE84), Hex(0xC58E52), Hex(0x1D4E9E), Hex(0xF29A2E), 11};
  return {Hex(0xB9783F), Hex(0x7E4A22), Hex(0xA8242C), Hex(0xF2D04A), 23};
}

// Fills the whole canvas, so it has to run before anything else is drawn on it. The planks run
// along y, from the baseline towards halfway; each pixel works out its plank and board and takes
// its colour from hashes of those, so the same seed always gives the same floor.
void PaintParquet(ArtCanvas& c, const CourtLook& look) {
  constexpr int PLANK = 8;  // pixels across one plank
  c.Paint(0, 0, c.width(), c.height(), [&](int x, int y) {
    int plank = x / PLANK;
    // Staggered plank ends: each column has its own phase and board length.
    float len = 90.0f + 60.0f * ArtHash01(plank, 1, look.seed);
    // The phase is a fraction of this plank's own board length, so the first board starts partway
    // through. With a length of 120 and a hash of 0.25 the phase is 30, and the first joint falls
    // at y = 90.
    float phase = len * ArtHash01(plank, 2, look.seed);
    float along = static_cast<float>(y) + phase;
    int board = static_cast<int>(along / len);
    float inBoard = along - static_cast<float>(board) * len;
    float tone = ArtHash01(plank, board, look.seed + 5);
    // The noise moves about 26 times slower along the plank (0.035) than across it (0.9), which
    // stretches it into long streaks. Using along instead of y shifts the streaks with the plank's
    // phase.
    float grain = ValueNoise(static_cast<float>(x) * 0.9f, along * 0.035f, look.seed + 9);
    float fine = ArtHash01(x, y, look.seed + 13);
    Rgba wood = MixRgba(look.woodLight, look.woodDark, 0.15f + 0.45f * tone + 0.3f * grain);
    wood = Shade(wood, 0.97f + 0.06f * fine);
    bool seamX = x % PLANK == 0;
    bool seamY = inBoard < 1.0f;
    // One test for both kinds of seam, so a pixel where a plank edge meets a board end is darkened
    // once, not twice.
    if (seamX || seamY) wood = Shade(wood, 0.78f);
    return wood;
  });
}

}  // namespace

// Works in pixels with y growing from behind the baseline towards halfway, so arc angles from 0 to
// PI bulge towards halfway. The order is the layering: wood, translucent paint, white lines, then
// the logo and the names.
std::shared_ptr<Texture> PaintCourtFloor(int lookIndex) {
  constexpr int SIZE = 512;
  const CourtLook look = Look(lookIndex);
  // 512 / 16 = 32 pixels per metre. That puts the rim at (256, 82.4), the baseline at y = 32, the
  // halfway line at y = 480 and the sidelines at x = 16 and 496.
  const float m = SIZE / COURT_FLOOR_SIZE;  // pixels per metre
  ArtCanvas c(SIZE, SIZE);
  PaintParquet(c, look);

  const float cx = COURT_FLOOR_RIM_U * SIZE;
  const float rimY = COURT_FLOOR_RIM_V * SIZE;
  const float baseY = COURT_FLOOR_BASELINE_V * SIZE;
  const float halfY = COURT_FLOOR_HALFWAY_V * SIZE;
  const float left = cx - 7.5f * m, right = cx + 7.5f * m;
  const float line = 2.6f;
  const Rgba white{1, 1, 1, 0.95f};
  Rgba paint = look.paint;
  paint.a = 0.88f;

  // Out of bounds and the key are painted; inside the arc a light stain.
  c.FillRect(0, 0, SIZE, baseY, paint);
  // The side strips start at the baseline, where the strip above ends. The paint is translucent,
  // so overlapping strips would show darker corners.
  c.FillRect(0, baseY, left, SIZE, paint);
  c.FillRect(right, baseY, SIZE, SIZE, paint);
  c.FillRect(cx - 2.45f * m, baseY, cx + 2.45f * m, baseY + 5.8f * m, paint);
  Rgba stain = look.paint;
  stain.a = 0.10f;
  const float r3 = 6.75f * m;
  const float straightX = 6.6f * m;
  // The function returns a signed distance, negative inside. Level with the rim and beyond, the
  // edge is the 6.75 m circle; nearer the baseline it is the two straight sides 6.6 m from the
  // centre. Taking the max with baseY - py cuts the shape off at the baseline.
  c.FillSdf(cx - r3, baseY, cx + r3, rimY + r3, stain, [&](float px, float py) {
    float inArc = ArtLength(px - cx, py - rimY) - r3;
    if (py < rimY) inArc = std::abs(px - cx) - straightX;
    return std::max(inArc, baseY - py);
  });

  // Boundary and halfway lines.
  c.Line(left, baseY, right, baseY, line, white);
  // The sidelines run 4 pixels past the picture, so that their ends fall outside it and the lines
  // reach the edge at full width.
  c.Line(left, baseY, left, SIZE + 4, line, white);
  c.Line(right, baseY, right, SIZE + 4, line, white);
  c.Line(left, halfY, right, halfY, line, white);
  // The key and the free-throw circle (solid towards halfway, dashed inside).
  const float keyL = cx - 2.45f * m, keyR = cx + 2.45f * m, ftY = baseY + 5.8f * m;
  c.Line(keyL, baseY, keyL, ftY, line, white);
  c.Line(keyR, baseY, keyR, ftY, line, white);
  c.Line(keyL, ftY, keyR, ftY, line, white);
  c.Arc(cx, ftY, 1.8f * m, 0, PI, line, white);
  // Six slots of 30 degrees, each with a 15 degree dash in its middle: the first runs from 187.5
  // to 202.5 degrees, the last ends at 352.5. Angles above PI lie on the baseline side of the
  // free-throw line.
  for (int i = 0; i < 6; ++i) {
    float a0 = PI + PI * (static_cast<float>(i) + 0.25f) / 6.0f;
    c.Arc(cx, ftY, 1.8f * m, a0, a0 + PI * 0.5f / 6.0f, line, white);
  }
  // Lane marks along the key.
  for (float d : {1.75f, 2.6f, 3.45f, 4.3f}) {
    // Distances are metres from the baseline, so 1.75 gives y = 32 + 56 = 88. The marks stick out
    // 0.3 m from the key's sides, away from the lane.
    float y = baseY + d * m;
    c.Line(keyL - 0.3f * m, y, keyL, y, line, white);
    c.Line(keyR, y, keyR + 0.3f * m, y, line, white);
  }
  // The three-point line: straight parts from the baseline, then the arc.
  const float meetY = rimY + std::sqrt(r3 * r3 - straightX * straightX);
  // meetY is where the circle is exactly 6.6 m off centre: sqrt(6.75² - 6.6²) is about 1.42 m
  // beyond the rim, or y of about 127.7. The straight parts have to stop there to join the arc
  // without a step.
  c.Line(cx - straightX, baseY, cx - straightX, meetY, line, white);
  c.Line(cx + straightX, baseY, cx + straightX, meetY, line, white);
  // The angle of that same meeting point seen from the rim, about 12 degrees, so the arc spans
  // about 12 to 168 degrees. Deriving it from meetY keeps the join closed if the radius or the
  // side distance changes.
  float edge = std::atan2(meetY - rimY, straightX);
  c.Arc(cx, rimY, r3, edge, PI - edge, line, white);
  // No-charge semicircle under the rim.
  c.Arc(cx, rimY, 1.25f * m, 0, PI, line, white);
  // The centre circle's half and the court logo.
  const float logoR = 1.8f * m;
  // Centred on y = 480 with a radius of 57.6, the circle runs off the picture's end at 512. It
  // comes after the halfway line, so its paint lies over the line.
  c.FillCircle(cx, halfY, logoR, paint);
  c.StrokeCircle(cx, halfY, logoR, line, white);
  c.StrokeCircle(cx, halfY, logoR * 0.55f, 3.0f, look.accent);
  TextStyle logo{.scale = 3.0f,
                 .top = look.accent,
                 .bottom = Shade(look.accent, 0.8f),
                 .outline = 1.5f,
                 .outlineColor = Hex(0xFFFFFF)};
  PixelFont::DrawCentred(c, "SWISH", cx, halfY - logoR * 0.35f, logo);
  // Painted names on the baseline border.
  TextStyle border{.scale = 3.2f, .top = white, .bottom = white};
  PixelFont::DrawCentred(c, "SWISH", cx - 4.6f * m, baseY * 0.5f, border);
  PixelFont::DrawCentred(c, "SWISH", cx + 4.6f * m, baseY * 0.5f, border);
  return c.ToTexture(std::string(lookIndex == 0 ? COURT_FLOOR_A : COURT_FLOOR_B), false);
}

// Stacks three bands that must match the HOOP_ constants the meshes use: board in rows 0 to 160,
// rim metal 176 to 208, support metal 224 to 256. Each spills 8 rows or more into the gaps, and a
// later band overwrites the earlier one's spill, so the painting order matters.
std::shared_ptr<Texture> PaintCourtHoop(int look) {
  constexpr int W = 256, H = 256;
  ArtCanvas c(W, H);
  const float boardH = HOOP_BOARD_V1 * H;
  const Rgba border = look == 0 ? Hex(0xD3242B) : Hex(0x1B2A4A);
  const Rgba target = look == 0 ? Hex(0xD3242B) : Hex(0xF07A1A);
  // Glass: white with a cool tint and a diagonal sheen.
  c.Paint(0, 0, W, static_cast<int>(boardH) + 16, [&](int x, int y) {
    // A diagonal streak, strongest where x - y = 60 and gone 40 pixels to either side; at x - y =
    // 80 it is at half strength.
    float sheen = std::max(0.0f, 1.0f - std::abs(static_cast<float>(x - y) - 60.0f) / 40.0f);
    Rgba g = MixRgba(Hex(0xFFFFFF), Hex(0xE3ECF4), static_cast<float>(y) / boardH);
    return MixRgba(g, Hex(0xFFFFFF), sheen * 0.6f);
  });
  c.StrokeRoundRect(5, 5, W - 5, boardH - 5, 6, 9, border);
  const float tw = 84, th = 64, tBottom = boardH - 22;
  c.StrokeRoundRect(W * 0.5f - tw * 0.5f, tBottom - th, W * 0.5f + tw * 0.5f, tBottom, 1, 7,
                    target);
  TextStyle brand{.scale = 1.6f, .top = border, .bottom = border};
  PixelFont::DrawCentred(c, "SWISH", W * 0.5f, 22, brand);
  // Rim metal band, with the gap rows around it filled so filtering never
  // picks up the board.
  const float rim0 = HOOP_RIM_V0 * H, rim1 = HOOP_RIM_V1 * H;
  const Rgba orange = look == 0 ? Hex(0xF26B1D) : Hex(0xE8501A);
  // Flat orange over rows 168 to 216, which covers the glass painted down to row 176. The shaded
  // metal then replaces rows 176 to 208, leaving 8 plain rows on each side.
  c.FillRect(0, boardH + 8, W, HOOP_POLE_V0 * H - 8, orange);
  // The callback gets canvas coordinates, not ones relative to the box, hence the subtraction of
  // rim0. The highlight peaks at t = 0.35, near row 187, with a band factor of 1.2, and falls to
  // about 0.75 at the lower edge.
  c.Paint(0, static_cast<int>(rim0), W, static_cast<int>(rim1), [&](int x, int y) {
    float t = (static_cast<float>(y) - rim0) / (rim1 - rim0);
    float band = 0.75f + 0.45f * std::exp(-std::pow((t - 0.35f) * 5.0f, 2.0f));
    return Shade(orange, band * (0.96f + 0.08f * ArtHash01(x, y, 3)));
  });
  // Support metal: painted steel with a padded stripe.
  const float pole0 = HOOP_POLE_V0 * H;
  const Rgba steel = look == 0 ? Hex(0x4C5560) : Hex(0x2B3F6B);
  // Starts 8 rows above the band. There t is negative and clamps to 0, so those rows get the same
  // base brightness as the band's first row; the sine is brightest halfway down, at row 240.
  c.Paint(0, static_cast<int>(pole0) - 8, W, H, [&](int x, int y) {
    float t = (static_cast<float>(y) - pole0) / (H - pole0);
    return Shade(
        steel, 0.85f + 0.3f * std::sin(std::clamp(t, 0.f, 1.f) * PI) + 0.05f * ArtHash01(x, y, 4));
  });
  return c.ToTexture(std::string(look == 0 ? COURT_HOOP_A : COURT_HOOP_B), false);
}

namespace {

// One advert: bg0 and bg1 are the top and bottom of the background gradient, and ink colours both
// the text and, at a quarter opacity, the motif's light shapes. A motif outside 0 to 2 is drawn as
// the coin.
struct Board {
  const char* text = "";
  Rgba bg0, bg1, ink, outline;
  int motif = 0;  // 0 ball, 1 bubbles, 2 stripes, 3 coin
};

// Paints one strip of 64 rows from y0, in layers: gradient, motif, text, edge lines. The fixed
// height has to stay equal to the canvas height divided by ADS_BOARD_COUNT.
void PaintBoard(ArtCanvas& c, float y0, const Board& b, uint32_t seed) {
  const float w = static_cast<float>(c.width()), h = 64;
  c.VerticalGradient(0, y0, w, y0 + h, b.bg0, b.bg1);
  Rgba light = b.ink;
  light.a = 0.25f;
  switch (b.motif) {
    case 0:
      // The top of a large circle centred below the strip. It peaks about 13 rows down and its
      // ends reach just past the lower edge, where the next board's gradient covers them, because
      // boards are painted from top to bottom.
      c.Arc(w * 0.5f, y0 + h * 2.2f, h * 2.0f, PI * 1.2f, PI * 1.8f, 6, light);
      c.FillCircle(44, y0 + h * 0.5f, 22, Hex(0xF07A1A));
      c.StrokeCircle(44, y0 + h * 0.5f, 22, 2, Hex(0x1A1A1A));
      c.Line(22, y0 + h * 0.5f, 66, y0 + h * 0.5f, 2, Hex(0x1A1A1A));
      c.Line(44, y0 + h * 0.5f - 22, 44, y0 + h * 0.5f + 22, 2, Hex(0x1A1A1A));
      break;
    case 1:
      for (int i = 0; i < 26; ++i) {
        float bx = ArtHash01(i, 1, seed) * w, by = y0 + 6 + ArtHash01(i, 2, seed) * (h - 12);
        c.StrokeCircle(bx, by, 2 + 5 * ArtHash01(i, 3, seed), 1.5f, light);
      }
      break;
    case 2:
      // Each stripe on the left is mirrored about the centre by using w - x, so the two groups
      // lean towards each other from below.
      for (int i = 0; i < 6; ++i) {
        float x = 20.0f + static_cast<float>(i) * 14.0f;
        c.Line(x, y0 + h - 8, x + 26, y0 + 8, 6, light);
        c.Line(w - x, y0 + h - 8, w - x - 26, y0 + 8, 6, light);
      }
      break;
    default:
      c.FillCircle(44, y0 + h * 0.5f, 20, Hex(0xF2C94C));
      c.StrokeCircle(44, y0 + h * 0.5f, 15, 2, Hex(0xB8871B));
      c.FillCircle(w - 44, y0 + h * 0.5f, 20, Hex(0xF2C94C));
      c.StrokeCircle(w - 44, y0 + h * 0.5f, 15, 2, Hex(0xB8871B));
      break;
  }
  TextStyle style{.scale = 6,
                  .top = b.ink,
                  .bottom = Shade(b.ink, 0.85f),
                  .outline = 2.5f,
                  .outlineColor = b.outline,
                  .shadow = 2,
                  .slant = 0.18f};
  // Centred 16 pixels right of the middle to clear the icon on the left: with w = 512 the width
  // limit is 372, so the text area starts at x = 86, while the ball ends at 66.
  PixelFont::DrawFitted(c, b.text, w * 0.5f + 16, y0 + h * 0.5f, w - 140, style);
  c.FillRect(0, y0, w, y0 + 2, Shade(b.bg0, 1.3f));
  c.FillRect(0, y0 + h - 2, w, y0 + h, Shade(b.bg1, 0.6f));
}

}  // namespace

std::shared_ptr<Texture> PaintCourtAds(int look) {
  ArtCanvas c(512, 256);
  // The order is the boards' order from top to bottom. Both tables need ADS_BOARD_COUNT entries,
  // since the loop below indexes them through a plain pointer that carries no length.
  const Board lookA[] = {
      {"SWISH", Hex(0x14244A), Hex(0x0A1430), Hex(0xF7931E), Hex(0xFFFFFF), 0},
      {"HOOPZ COLA", Hex(0xD62229), Hex(0x8E1016), Hex(0xFFFFFF), Hex(0x5A0A0E), 1},
      {"JUMP SHOES", Hex(0x1B1B1B), Hex(0x050505), Hex(0xB6F23A), Hex(0x2E4A05), 2},
      {"NET+ BANK", Hex(0x0F8C7A), Hex(0x06574B), Hex(0xFFFFFF), Hex(0x03332B), 3},
  };
  const Board lookB[] = {
      {"SLAM TV", Hex(0x5B1E8C), Hex(0x2E0C4A), Hex(0xFFD23F), Hex(0x1A0630), 2},
      {"FIZZ UP", Hex(0x2A9DF4), Hex(0x135E9C), Hex(0xFFFFFF), Hex(0x0B355A), 1},
      {"SWISH", Hex(0xF7931E), Hex(0xC0620A), Hex(0xFFFFFF), Hex(0x5A2A00), 0},
      {"RIMSHOT", Hex(0x222831), Hex(0x101318), Hex(0xFF4D4D), Hex(0xFFFFFF), 3},
  };
  const Board* boards = look == 0 ? lookA : lookB;
  // The seeds are 0 to 3 for look 0 and 7 to 10 for look 1, so the bubble boards of the two looks
  // get different patterns.
  for (int i = 0; i < ADS_BOARD_COUNT; ++i)
    PaintBoard(c, static_cast<float>(i) * 64.0f, boards[i], static_cast<uint32_t>(i + look * 7));
  return c.ToTexture(std::string(look == 0 ? COURT_ADS_A : COURT_ADS_B), false);
}

std::shared_ptr<Texture> PaintRim() {
  ArtCanvas c(64, 64);
  // Dividing by 63 makes the last row exactly t = 1. The highlight peaks near row 22 and fades
  // more fully towards the bottom than towards the top.
  c.Paint(0, 0, 64, 64, [](int x, int y) {
    float t = static_cast<float>(y) / 63.0f;
    float band = 0.7f + 0.5f * std::exp(-std::pow((t - 0.35f) * 4.0f, 2.0f));
    float grain = ValueNoise(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.5f, 8);
    return Shade(Hex(0xF26B1D), band * (0.95f + 0.1f * grain));
  });
  return c.ToTexture(std::string(RIM), true);
}

std::shared_ptr<Texture> PaintNet() {
  ArtCanvas c(64, 64);
  // Two diagonal cords crossing, knotted at the crossings; tiles seamlessly.
  Rgba cord{0.97f, 0.97f, 0.97f, 1};
  // k = 0 draws the tile's own two diagonals. The neighbours' cords, for k = -1 and 1, end at this
  // tile's corners and fill in the part of their width that reaches inside.
  for (int k = -1; k <= 1; ++k) {
    float o = static_cast<float>(k) * 64.0f;
    c.Line(o, 0, o + 64, 64, 3.2f, cord);
    c.Line(o + 64, 0, o, 64, 3.2f, cord);
  }
  // Of the nine grid points only those with an even sum of steps are crossings: the four corners
  // and the centre. Each corner knot shows a quarter here, and repeated tiles complete it.
  for (float x : {0.f, 32.f, 64.f})
    for (float y : {0.f, 32.f, 64.f})
      if ((static_cast<int>(x + y) / 32) % 2 == 0) c.FillCircle(x, y, 3.0f, cord);
  return c.ToTexture(std::string(NET), true);
}

// Every choice about a spectator is a hash of seat and row with its own salt, 41 to 46, so the
// picture is the same on each run and changing one trait leaves the others alone.
std::shared_ptr<Texture> PaintCrowd() {
  constexpr int W = 512, H = 256, ROWS = 6;
  ArtCanvas c(W, H);
  c.VerticalGradient(0, 0, W, H, Hex(0x10131C), Hex(0x2A2F3D));
  const Rgba shirts[] = {Hex(0xE53935), Hex(0x1E88E5), Hex(0xFDD835), Hex(0xFFFFFF),
                         Hex(0x43A047), Hex(0xFB8C00), Hex(0x8E24AA), Hex(0x263238)};
  const Rgba skins[] = {Hex(0xF1C27D), Hex(0xE0AC69), Hex(0xC68642), Hex(0x8D5524), Hex(0xFFDBAC)};
  for (int row = 0; row < ROWS; ++row) {
    float rowTop = static_cast<float>(row) * (H / static_cast<float>(ROWS));
    float rowH = H / static_cast<float>(ROWS);
    // Runs from 0.55 in the top row to 1 in the bottom row, and also sets the size, from 0.91 to
    // 1, so the far rows look both darker and smaller.
    float depth = 0.55f + 0.45f * static_cast<float>(row) / (ROWS - 1);  // back rows darker
    float size = 0.8f + 0.2f * depth;
    // Seat back rail of the tier.
    c.FillRect(0, rowTop + rowH - 9, W, rowTop + rowH - 2, Shade(Hex(0x3B4252), depth));
    constexpr int SEATS = 28;
    const float pitch = static_cast<float>(W) / SEATS;
    for (int s = 0; s < SEATS; ++s) {
      if (ArtHash01(s, row, 41) < 0.08f) continue;  // an empty seat
      float x = (static_cast<float>(s) + 0.5f) * pitch + (ArtHash01(s, row, 42) - 0.5f) * 6;
      float base = rowTop + rowH - 6;
      // The divisors 8 and 5 are the lengths of shirts and skins; adding or removing a colour
      // means changing them too.
      Rgba shirt = Shade(shirts[ArtHash(s, row, 43) % 8], depth);
      Rgba skin = Shade(skins[ArtHash(s, row, 44) % 5], depth);
      float bw = 7 * size, bh = 16 * size, hr = 4.6f * size;
      float lift = ArtHash01(s, row, 45) * 3;
      bool cheering = ArtHash01(s, row, 46) < 0.3f;
      // Draws each person also one picture width to the left and right, so that whoever is cut by
      // one side edge continues at the other. The 20 pixel margin is wider than the reach of a
      // raised arm, about 12 pixels, so no visible part is skipped.
      for (float wrap : {-static_cast<float>(W), 0.0f, static_cast<float>(W)}) {
        float px = x + wrap;
        if (px < -20 || px > W + 20) continue;
        if (cheering) {
          c.Line(px - bw + 1, base - bh + 4 - lift, px - bw - 4, base - bh - 10 - lift, 2.6f, skin);
          c.Line(px + bw - 1, base - bh + 4 - lift, px + bw + 4, base - bh - 10 - lift, 2.6f, skin);
        }
        // The lift raises the shoulders and head but not the base, so people differ in height yet
        // stay seated. Body and head come after the arms and cover their inner ends.
        c.FillRoundRect(px - bw, base - bh - lift, px + bw, base, 4, shirt);
        c.FillCircle(px, base - bh - hr + 1 - lift, hr, skin);
      }
    }
  }
  return c.ToTexture(std::string(CROWD), true);
}

std::shared_ptr<Texture> PaintArenaWall() {
  constexpr int S = 256;
  ArtCanvas c(S, S);
  c.Paint(0, 0, S, S, [](int x, int y) {
    float t = static_cast<float>(y) / S;
    Rgba base = MixRgba(Hex(0x0C1426), Hex(0x24324F), t);
    // A dark seam two pixels wide every 64 pixels. 256 is a multiple of 64, so the panels stay
    // even when the wall repeats, and the lamps at x = 32, 96, 160 and 224 hang mid-panel.
    float panel = (x % 64 < 2) ? 0.8f : 1.0f;
    float grain = ValueNoise(static_cast<float>(x) * 0.1f, static_cast<float>(y) * 0.1f, 17);
    return Shade(base, panel * (0.96f + 0.06f * grain));
  });
  // Hall lights along the top, soft glows that tile across.
  for (int i = 0; i < 4; ++i) {
    float lx = 32.0f + 64.0f * static_cast<float>(i);
    // The glow fades to nothing 40 pixels from the lamp, which is why the box is 40 wide on each
    // side; rows down to 90 are more than enough, since it ends at row 68.
    c.Paint(static_cast<int>(lx) - 40, 0, static_cast<int>(lx) + 40, 90, [&](int x, int y) {
      float d = ArtLength(static_cast<float>(x) - lx, static_cast<float>(y) - 28.0f);
      return Rgba{1, 0.95f, 0.8f, std::clamp(1.0f - d / 40.0f, 0.f, 1.f) * 0.55f};
    });
    c.FillCircle(lx, 28, 6, Hex(0xFFF8E1));
  }
  // A stripe in the team colour.
  c.FillRect(0, 170, S, 178, Hex(0xF07A1A));
  c.FillRect(0, 180, S, 183, Hex(0xFFFFFF, 0.6f));
  return c.ToTexture(std::string(ARENA_WALL), true);
}

std::shared_ptr<Texture> PaintSky() {
  constexpr int S = 256;
  ArtCanvas c(S, S);
  c.Paint(0, 0, S, S, [](int x, int y) {
    float t = static_cast<float>(y) / S;
    Rgba sky = MixRgba(Hex(0x2F7BD6), Hex(0xBFE3FF), t);
    // Clouds tile horizontally: the noise wraps every 8 cells.
    float fx = static_cast<float>(x) / S * 8.0f, fy = static_cast<float>(y) / S * 6.0f;
    // Mixes the noise at u with the noise 8 cells to its left, weighted by u / 8. At u = 0 the
    // result is the noise at 0, and at u = 8 it is the noise at 0 again, so the two ends agree.
    auto wrapNoise = [](float u, float v, uint32_t seed) {
      float a = ValueNoise(u, v, seed), b = ValueNoise(u - 8.0f, v, seed);
      float w = u / 8.0f;
      return a * (1 - w) + b * w;
    };
    float n = 0.6f * wrapNoise(fx, fy, 5) + 0.4f * wrapNoise(fx * 2, fy * 2, 6) * 0.5f;
    // Noise below 0.42 leaves clear sky, and the cover then rises threefold: n = 0.6 gives 0.54 at
    // the top. The last factor thins the clouds to about 0.4 of that towards the bottom.
    float cloud = std::clamp((n - 0.42f) * 3.0f, 0.0f, 1.0f) * (1.0f - t * 0.6f);
    return MixRgba(sky, Hex(0xFFFFFF), cloud * 0.85f);
  });
  return c.ToTexture(std::string(SKY), true);
}

}  // namespace swish::art
