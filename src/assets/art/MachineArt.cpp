// The arcade machine's skins: one texture each, side panels on the left half,
// the machine's backboard top right, the ramp bottom right.
#include <numbers>

#include "assets/art/ArtCanvas.h"
#include "assets/art/ArtNames.h"
#include "assets/art/ArtPieces.h"
#include "assets/art/PixelFont.h"

namespace swish::art {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The layout is built from these two, but many positions are plain pixel numbers, so changing SIZE
// alone would shift the parts against each other.
constexpr int SIZE = 512, HALF = 256;

// ThemeOf fills this by position, so the order of the ten colours matters: two swapped fields
// still compile and just paint wrongly.
struct Theme {
  Rgba panelTop, panelBottom, trim, text, textOutline, boardBorder, boardBg, boardInk, ramp,
      rampMark;
  const char* slogan = "";
};

// Numbers other than 0 and 1 get the default colours, matching the final else branch in
// PaintSidePanel.
Theme ThemeOf(int theme) {
  switch (theme) {
    case 0:
      return {Hex(0x3A0508), Hex(0x8C1A0C), Hex(0xF2C14E), Hex(0xFFE066),
              Hex(0x5A0A00), Hex(0xF7931E), Hex(0x141414), Hex(0xFFFFFF),
              Hex(0x2A2A2A), Hex(0xFFC400), "HOT SHOT"};
    case 1:
      return {Hex(0x03234A), Hex(0x0A6FB5), Hex(0xBFEFFF), Hex(0xFFFFFF),
              Hex(0x023A6B), Hex(0x1E88E5), Hex(0xFFFFFF), Hex(0x0D47A1),
              Hex(0x123A5C), Hex(0x4DD0E1), "SPLASH"};
    default:
      return {Hex(0x07021A), Hex(0x3B0D6B), Hex(0xFF5CC8), Hex(0xFFFFFF),
              Hex(0x7A1FA2), Hex(0xFF4FD8), Hex(0x0A0620), Hex(0x7CF7FF),
              Hex(0x1C1233), Hex(0xB388FF), "STAR DUNK"};
  }
}

// Three linear blends over thirds of the heat range. Heat 0.5 lands in the middle one at (0.5 -
// 0.33) / 0.33, about halfway from red to orange. The caller passes 0 to 1 and replaces the alpha.
Rgba FireRamp(float heat) {
  if (heat < 0.33f) return MixRgba(Rgba{0.5f, 0.0f, 0.0f, 0}, Hex(0xC4180C), heat / 0.33f);
  if (heat < 0.66f) return MixRgba(Hex(0xC4180C), Hex(0xFF8A00), (heat - 0.33f) / 0.33f);
  return MixRgba(Hex(0xFF8A00), Hex(0xFFE680), std::min((heat - 0.66f) / 0.34f, 1.0f));
}

void PaintSidePanel(ArtCanvas& c, int theme, const Theme& t) {
  c.VerticalGradient(0, 0, HALF, SIZE, t.panelTop, t.panelBottom);
  if (theme == 0) {
    c.Paint(0, 0, HALF, SIZE, [](int x, int y) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      float up = 1.0f - fy / SIZE;
      // The noise runs about three times faster across x than along y, which stretches the blobs
      // into upright tongues.
      float n = 0.6f * ValueNoise(fx * 0.035f, fy * 0.012f, 31) +
                0.4f * ValueNoise(fx * 0.09f, fy * 0.03f, 32);
      // With neutral noise of 0.5 the bottom edge gives 1.25, clamped to 1, mid-height gives 0.4,
      // and the top gives -0.45, clamped to 0. Noise then moves the flame edge up or down.
      float heat = std::clamp(1.25f - up * 1.7f + (n - 0.5f) * 1.3f, 0.f, 1.f);
      Rgba f = FireRamp(heat);
      f.a = std::clamp(heat * 2.5f, 0.f, 1.f);
      return f;
    });
  } else if (theme == 1) {
    // Painted from back to front: the base line sinks from 250 to 475 while the colour gets darker
    // and more opaque, so later waves overlap earlier ones.
    for (int k = 0; k < 6; ++k) {
      float base = 250.0f + 45.0f * static_cast<float>(k);
      Rgba wave = MixRgba(Hex(0x4FC3F7, 0.35f), Hex(0x01579B, 0.9f), static_cast<float>(k) / 5);
      // The area starts 14 pixels above the base because crests rise 10 and the soft edge needs
      // room. The distance is negative below the water line, which fills everything under it.
      c.FillSdf(0, base - 14, HALF, SIZE, wave, [&](float px, float py) {
        return base + 10 * std::sin(px * 0.045f + static_cast<float>(k) * 1.7f) - py;
      });
    }
    for (int i = 0; i < 30; ++i) {
      float bx = ArtHash01(i, 1, 51) * HALF, by = 180 + ArtHash01(i, 2, 51) * 320;
      c.StrokeCircle(bx, by, 2 + 6 * ArtHash01(i, 3, 51), 1.5f, Hex(0xE1F5FE, 0.6f));
    }
  } else {
    c.Paint(0, 0, HALF, SIZE, [](int x, int y) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      float n = ValueNoise(fx * 0.02f, fy * 0.02f, 61) * 0.7f +
                ValueNoise(fx * 0.06f, fy * 0.06f, 62) * 0.3f;
      Rgba neb = MixRgba(Hex(0xFF4FD8), Hex(0x40C4FF), ValueNoise(fx * 0.01f, fy * 0.01f, 63));
      // Haze begins at n = 0.45 and reaches its 0.6 cap at n = 0.825.
      neb.a = std::clamp((n - 0.45f) * 1.6f, 0.f, 0.6f);
      return neb;
    });
    for (int i = 0; i < 140; ++i) {
      float sx = ArtHash01(i, 1, 71) * HALF, sy = ArtHash01(i, 2, 71) * SIZE;
      // Multiplying two hashes favours small values, so large stars stay rare.
      float r = 0.6f + 1.6f * ArtHash01(i, 3, 71) * ArtHash01(i, 4, 71);
      c.FillCircle(sx, sy, r, Hex(0xFFFFFF, 0.9f));
    }
    c.FillCircle(190, 400, 34, Hex(0xFF8A65));
    c.Arc(190, 400, 52, PI * 0.9f, PI * 2.1f, 5, Hex(0xFFE0B2, 0.8f));
  }
  // Chrome trim and the cabinet's name.
  c.FillRect(0, 0, 10, SIZE, t.trim);
  c.FillRect(HALF - 10, 0, HALF, SIZE, t.trim);
  c.FillRect(3, 0, 5, SIZE, Hex(0xFFFFFF, 0.6f));
  TextStyle title{.scale = 8,
                  .top = t.text,
                  .bottom = Shade(t.text, 0.75f),
                  .outline = 4,
                  .outlineColor = t.textOutline,
                  .shadow = 4,
                  .slant = 0.15f};
  // "SWISH" is 29 cells, 232 pixels at scale 8, so it shrinks to the 216 allowed. "STAR DUNK"
  // below needs 212 at scale 4 and keeps its size.
  PixelFont::DrawFitted(c, "SWISH", HALF * 0.5f, 70, HALF - 40, title);
  TextStyle sub = title;
  sub.scale = 4;
  sub.outline = 2.5f;
  sub.shadow = 2;
  PixelFont::DrawFitted(c, t.slogan, HALF * 0.5f, 130, HALF - 40, sub);
  // A ball badge below the name.
  c.FillCircle(HALF * 0.5f, 200, 30, Hex(0xE0621C));
  c.StrokeCircle(HALF * 0.5f, 200, 30, 3, Hex(0x141414));
  c.Line(HALF * 0.5f - 30, 200, HALF * 0.5f + 30, 200, 3, Hex(0x141414));
  c.Line(HALF * 0.5f, 170, HALF * 0.5f, 230, 3, Hex(0x141414));
  c.Arc(HALF * 0.5f - 40, 200, 30, -PI / 3, PI / 3, 3, Hex(0x141414));
  c.Arc(HALF * 0.5f + 40, 200, 30, PI * 2 / 3, PI * 4 / 3, 3, Hex(0x141414));
}

void PaintBoard(ArtCanvas& c, const Theme& t) {
  const float x0 = HALF, y0 = 0, x1 = SIZE, y1 = HALF;
  c.FillRect(x0, y0, x1, y1, t.boardBg);
  c.StrokeRoundRect(x0 + 10, y0 + 10, x1 - 10, y1 - 10, 10, 12, t.boardBorder);
  c.StrokeRoundRect(x0 + 10, y0 + 10, x1 - 10, y1 - 10, 10, 2, Hex(0xFFFFFF, 0.7f));
  const float cx = (x0 + x1) * 0.5f;
  c.StrokeRoundRect(cx - 52, y1 - 120, cx + 52, y1 - 40, 2, 8, t.boardInk);
  TextStyle s{.scale = 4, .top = t.boardInk, .bottom = t.boardInk};
  PixelFont::DrawFitted(c, "2", cx, 50, 200, s);
}

void PaintRamp(ArtCanvas& c, const Theme& t) {
  const int x0 = HALF, y0 = HALF;
  // Diamond-plate rubber.
  c.Paint(x0, y0, SIZE, SIZE, [&](int x, int y) {
    int lx = (x - x0) % 24, ly = (y - y0) % 24;
    // Adding the two axis distances from the tile centre gives diamond contours: raised and bright
    // within 6, a dark rim up to 8, plain rubber beyond.
    float d = std::abs(static_cast<float>(lx) - 12) + std::abs(static_cast<float>(ly) - 12);
    float bump = d < 6 ? 1.25f : (d < 8 ? 0.8f : 1.0f);
    return Shade(t.ramp, bump * (0.95f + 0.1f * ArtHash01(x, y, 81)));
  });
  // Lane guides and arrows pointing up the ramp, towards the player.
  for (int lane = 0; lane < 3; ++lane) {
    // Lane centres fall 48, 128 and 208 pixels into the ramp, leaving equal margins at both sides.
    float cx = static_cast<float>(x0) + 48.0f + 80.0f * static_cast<float>(lane);
    for (int a = 0; a < 3; ++a) {
      float ay = static_cast<float>(y0) + 60.0f + 70.0f * static_cast<float>(a);
      c.FillPolygon({cx, ay - 20, cx + 22, ay + 6, cx + 10, ay + 6, cx + 10, ay + 24, cx - 10,
                     ay + 24, cx - 10, ay + 6, cx - 22, ay + 6},
                    t.rampMark);
    }
  }
  c.FillRect(x0, y0, SIZE, y0 + 8, t.trim);
  c.FillRect(x0, SIZE - 8, SIZE, SIZE, t.trim);
}

}  // namespace

std::shared_ptr<Texture> PaintMachineSkin(int theme) {
  ArtCanvas c(SIZE, SIZE);
  const Theme t = ThemeOf(theme);
  // The side panel goes first because bubbles and stars near its right edge can spill past HALF;
  // the board and ramp then paint over the spill.
  PaintSidePanel(c, theme, t);
  PaintBoard(c, t);
  PaintRamp(c, t);
  // The theme also indexes the skin names, so it must be a valid index there even though ThemeOf
  // accepts any number.
  return c.ToTexture(std::string(MACHINE_SKINS[static_cast<size_t>(theme)]), false);
}

}  // namespace swish::art
