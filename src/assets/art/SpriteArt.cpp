// The sprite atlases of the widget layer: streak digits, praise pictures,
// banners, buttons, rows, icons, and the home page's logo and background.
#include <numbers>

#include "assets/art/ArtCanvas.h"
#include "assets/art/ArtNames.h"
#include "assets/art/ArtPieces.h"
#include "assets/art/PixelFont.h"

namespace swish::art {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int PAD = 2;  // transparent pixels between sprites against filtering bleed

// A sprite's rectangle in atlas pixels. Painters draw straight at these coordinates, and x1 and y1
// are the edges just past the last pixel.
struct Box {
  float x0, y0, x1, y1;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  float cx() const { return (x0 + x1) * 0.5f; }
  float cy() const { return (y0 + y1) * 0.5f; }
};

// Places sprites left to right in rows on one atlas texture.
class AtlasPacker {
 public:
  // The names are kept as views and the output as a reference, so all three must outlive the
  // packer.
  AtlasPacker(GeneratedArt& out, std::string_view atlas, std::string_view texture, int w, int h)
      : out_(out), atlas_(atlas), texture_(texture), canvas(w, h) {}

  // Reserves the next free rectangle and records its sprite at once, before anything is painted
  // there. Positions depend on the order of calls. The height is not checked, so the rows must add
  // up to no more than the canvas height.
  Box Place(std::string_view sprite, int w, int h) {
    // Wraps when the sprite itself would cross the right edge; padding after the last sprite in a
    // row need not fit. Two 254-wide banners end at 510 and share a row of 512.
    if (x_ + w > canvas.width()) {
      x_ = 0;
      y_ += rowH_ + PAD;
      rowH_ = 0;
    }
    SpriteFrame f{std::string(texture_), x_, y_, w, h};
    out_.sprites.push_back({std::string(atlas_), std::string(sprite), f});
    Box b{static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(x_ + w),
          static_cast<float>(y_ + h)};
    x_ += w + PAD;
    rowH_ = std::max(rowH_, h);
    return b;
  }

  // Call this last, after the painting: it adds the texture that the recorded sprites refer to by
  // name.
  void Finish() { out_.textures.push_back(canvas.ToTexture(std::string(texture_), false)); }

 private:
  GeneratedArt& out_;
  std::string_view atlas_, texture_;
  // The next free corner and the tallest sprite in the current row, which decides how far the next
  // row moves down.
  int x_ = 0, y_ = 0, rowH_ = 0;

 public:
  ArtCanvas canvas;
};

// A glossy rounded button face: gradient body, darker lip, light top sheen.
void GlossyButton(ArtCanvas& c, Box b, Rgba colour, float radius) {
  // The dark shape reaches the bottom of the box while the body stops 5 pixels short, which leaves
  // the lip visible. It must be drawn before the body.
  c.FillRoundRect(b.x0, b.y0 + 4, b.x1, b.y1, radius, Shade(colour, 0.55f));
  c.RoundRectGradient(b.x0, b.y0, b.x1, b.y1 - 5, radius, Shade(colour, 1.25f), colour);
  // The line lies 1.5 pixels inside the body, and its radius is reduced by the same amount to keep
  // the corners parallel.
  c.StrokeRoundRect(b.x0 + 1.5f, b.y0 + 1.5f, b.x1 - 1.5f, b.y1 - 6.5f, radius - 1.5f, 2.5f,
                    Hex(0xFFFFFF, 0.55f));
  // The sheen ends at 45% of the face height: on a 70-pixel button the face is 65 high, so it
  // stops about 29 pixels down.
  c.FillRoundRect(b.x0 + 8, b.y0 + 5, b.x1 - 8, b.y0 + (b.h() - 5) * 0.45f, radius * 0.6f,
                  Hex(0xFFFFFF, 0.22f));
}

void RoundButton(ArtCanvas& c, Box b, Rgba colour) {
  float r = std::min(b.w(), b.h()) * 0.5f - 1;
  c.FillCircle(b.cx(), b.cy() + 2, r, Shade(colour, 0.55f));
  // The face is one pixel smaller and one pixel higher than the box centre, so the dark disc
  // behind it shows as a lip at the bottom. Symbols on these buttons look centred when raised by
  // that pixel.
  c.FillSdfShaded(
      b.x0, b.y0, b.x1, b.y1,
      [&](float px, float py) { return ArtLength(px - b.cx(), py - b.cy() + 1) - (r - 1); },
      [&](float, float py) {
        return MixRgba(Shade(colour, 1.3f), colour, std::clamp((py - b.y0) / b.h(), 0.f, 1.f));
      });
  c.StrokeCircle(b.cx(), b.cy() - 1, r - 2.5f, 2.5f, Hex(0xFFFFFF, 0.6f));
}

// Outline and shadow grow with the letters but have a floor. Scale 7 gives 3.15 and 2.45, while
// scale 4 would give 1.8 and 1.4 and is lifted to 2 and 1.5.
TextStyle Bold(float scale, Rgba top, Rgba bottom, Rgba outline) {
  return TextStyle{.scale = scale,
                   .top = top,
                   .bottom = bottom,
                   .outline = std::max(2.0f, scale * 0.45f),
                   .outlineColor = outline,
                   .shadow = std::max(1.5f, scale * 0.35f)};
}

// Walks round the centre in half steps, alternating between tips at r1 and notches at r0, so r1 is
// the outer radius. Five points make ten corners 36 degrees apart. `turn` is the direction of the
// first tip; as y grows downwards, -PI / 2 points it up.
void Star(ArtCanvas& c, float cx, float cy, float r0, float r1, int points, float turn, Rgba col) {
  std::vector<float> xy;
  for (int i = 0; i < points * 2; ++i) {
    float a = turn + PI * static_cast<float>(i) / static_cast<float>(points);
    float r = (i % 2 == 0) ? r1 : r0;
    xy.push_back(cx + r * std::cos(a));
    xy.push_back(cy + r * std::sin(a));
  }
  c.FillPolygon(xy, col);
}

// The shape lies entirely left of cx, which leaves the right side free for sound waves or a cross.
void Speaker(ArtCanvas& c, float cx, float cy, float s, Rgba col) {
  c.FillPolygon({cx - s * 0.55f, cy - s * 0.18f, cx - s * 0.3f, cy - s * 0.18f, cx, cy - s * 0.45f,
                 cx, cy + s * 0.45f, cx - s * 0.3f, cy + s * 0.18f, cx - s * 0.55f, cy + s * 0.18f},
                col);
}

}  // namespace

void PaintHudAtlas(GeneratedArt& out) {
  AtlasPacker p(out, ATLAS_HUD, ATLAS_HUD_TEXTURE, 512, 512);
  ArtCanvas& c = p.canvas;
  const TextStyle digit = Bold(7, Hex(0xFFF59D), Hex(0xFF8F00), Hex(0x4E2600));
  // Ten digits with their padding take 460 pixels, so the 200-wide plate that follows starts a new
  // row at y = 64.
  for (int d = 0; d < 10; ++d) {
    Box b = p.Place(COMBO_DIGITS[static_cast<size_t>(d)], 44, 62);
    char text[2] = {static_cast<char>('0' + d), 0};
    // Moved up and left by a pixel to offset the shadow, which falls to the lower right.
    PixelFont::DrawCentred(c, text, b.cx() - 1, b.cy() - 1, digit);
  }
  // The streak word's plate: the word itself is a label in the player's
  // language.
  Box combo = p.Place(COMBO_WORD, 200, 62);
  c.RoundRectGradient(combo.x0 + 4, combo.y0 + 8, combo.x1 - 4, combo.y1 - 8, 20, Hex(0xFFB300),
                      Hex(0xE65100));
  c.StrokeRoundRect(combo.x0 + 5, combo.y0 + 9, combo.x1 - 5, combo.y1 - 9, 19, 3, Hex(0x4E2600));
  Box panel = p.Place(HUD_PANEL, 200, 64);
  c.FillRoundRect(panel.x0 + 1, panel.y0 + 1, panel.x1 - 1, panel.y1 - 1, 18, Hex(0x0B1630, 0.62f));
  c.StrokeRoundRect(panel.x0 + 2, panel.y0 + 2, panel.x1 - 2, panel.y1 - 2, 16, 2,
                    Hex(0xFFFFFF, 0.45f));
  Box clock = p.Place(HUD_CLOCK, 64, 64);
  c.FillCircle(clock.cx(), clock.cy(), 28, Hex(0x263238));
  c.FillCircle(clock.cx(), clock.cy(), 23, Hex(0xFFFFFF));
  c.StrokeCircle(clock.cx(), clock.cy(), 26, 4, Hex(0xFFB300));
  // Twelve marks 30 degrees apart, between radius 18 and 21, which keeps them on the white face of
  // radius 23.
  for (int i = 0; i < 12; ++i) {
    float a = PI * 2 * static_cast<float>(i) / 12;
    c.Line(clock.cx() + 18 * std::cos(a), clock.cy() + 18 * std::sin(a),
           clock.cx() + 21 * std::cos(a), clock.cy() + 21 * std::sin(a), 2, Hex(0x37474F));
  }
  c.Line(clock.cx(), clock.cy(), clock.cx(), clock.cy() - 15, 3.5f, Hex(0x263238));
  c.Line(clock.cx(), clock.cy(), clock.cx() + 11, clock.cy() + 4, 3.5f, Hex(0xE53935));
  // The hub comes after both hands to cover the point where they meet.
  c.FillCircle(clock.cx(), clock.cy(), 3, Hex(0x263238));

  struct Praise {
    std::string_view name;
    Rgba top, bottom, outline, burst;
  };
  const Praise praises[] = {
      {PRAISE_COOL, Hex(0xE0F7FA), Hex(0x26C6DA), Hex(0x004D5A), Hex(0x80DEEA, 0.5f)},
      {PRAISE_GOOD, Hex(0xF1F8E9), Hex(0x7CB342), Hex(0x1B3A05), Hex(0xC5E1A5, 0.5f)},
      {PRAISE_GREAT, Hex(0xFFF8E1), Hex(0xFF9800), Hex(0x4A2300), Hex(0xFFCC80, 0.55f)},
      {PRAISE_PERFECT, Hex(0xFFF59D), Hex(0xFF4081), Hex(0x4A0026), Hex(0xFFD54F, 0.6f)},
  };
  for (const Praise& pr : praises) {
    Box b = p.Place(pr.name, 252, 100);
    // The tips reach 48 pixels from the centre, just inside half the sprite's height of 50.
    Star(c, b.cx(), b.cy(), 30, 48, 12, 0.1f, pr.burst);
    c.FillSdf(b.x0, b.y0, b.x1, b.y1, pr.burst, [&](float px, float py) {
      float nx = (px - b.cx()) / (b.w() * 0.46f), ny = (py - b.cy()) / (b.h() * 0.36f);
      // The scaled radius is turned back into pixels with the vertical half-axis. That is exact
      // straight up and down but too small sideways, so the left and right ends of the ellipse get
      // a softer edge.
      return (std::sqrt(nx * nx + ny * ny) - 1.0f) * b.h() * 0.36f;
    });
    // A bright band for the praise word, which the scene draws as a label.
    c.FillSdf(b.x0, b.y0, b.x1, b.y1, MixRgba(pr.bottom, pr.outline, 0.35f),
              [&](float px, float py) {
                return SdfRoundRect(px, py, b.x0 + 22, b.cy() - 24, b.x1 - 22, b.cy() + 24, 22);
              });
    // The second band is smaller than the first by 5 pixels at the top and sides and 7 at the
    // bottom, so the darker one remains as a rim that is heavier below.
    c.FillSdf(b.x0, b.y0, b.x1, b.y1, MixRgba(pr.top, pr.bottom, 0.5f), [&](float px, float py) {
      return SdfRoundRect(px, py, b.x0 + 27, b.cy() - 19, b.x1 - 27, b.cy() + 17, 18);
    });
  }

  Box pause = p.Place(BTN_PAUSE, 72, 72);
  RoundButton(c, pause, Hex(0x1E88E5));
  // The bars run from 15 above to 13 below the centre, so their middle matches the raised face.
  c.FillRoundRect(pause.cx() - 12, pause.cy() - 15, pause.cx() - 4, pause.cy() + 13, 2,
                  Hex(0xFFFFFF));
  c.FillRoundRect(pause.cx() + 4, pause.cy() - 15, pause.cx() + 12, pause.cy() + 13, 2,
                  Hex(0xFFFFFF));
  Box skip = p.Place(BTN_SKIP, 150, 62);
  GlossyButton(c, skip, Hex(0x8E24AA), 22);
  c.FillPolygon(
      {skip.x1 - 36, skip.cy() - 13, skip.x1 - 20, skip.cy() - 3, skip.x1 - 36, skip.cy() + 7},
      Hex(0xFFFFFF));
  Box ball = p.Place(HUD_BALL, 48, 48);
  c.FillCircle(ball.cx(), ball.cy(), 21, Hex(0xE0621C));
  c.StrokeCircle(ball.cx(), ball.cy(), 21, 2.5f, Hex(0x141414));
  c.Line(ball.x0 + 3, ball.cy(), ball.x1 - 3, ball.cy(), 2.5f, Hex(0x141414));
  c.Line(ball.cx(), ball.y0 + 3, ball.cx(), ball.y1 - 3, 2.5f, Hex(0x141414));
  // The side seams are parts of circles as large as the ball, centred 28 pixels to either side, so
  // they come within 7 pixels of the middle.
  c.Arc(ball.cx() - 28, ball.cy(), 21, -PI / 3.2f, PI / 3.2f, 2.5f, Hex(0x141414));
  c.Arc(ball.cx() + 28, ball.cy(), 21, PI - PI / 3.2f, PI + PI / 3.2f, 2.5f, Hex(0x141414));
  c.FillCircle(ball.cx() - 7, ball.cy() - 8, 5, Hex(0xFFFFFF, 0.25f));
  const std::string_view plus[] = {SCORE_PLUS_1, SCORE_PLUS_2, SCORE_PLUS_3};
  // The loop index picks both the sprite name and the digit, so the names must stay in the order
  // 1, 2, 3.
  for (int i = 0; i < 3; ++i) {
    Box b = p.Place(plus[i], 96, 62);
    char text[3] = {'+', static_cast<char>('1' + i), 0};
    PixelFont::DrawCentred(c, text, b.cx(), b.cy(),
                           Bold(6.5f, Hex(0xFFFFFF), Hex(0xFFEB3B), Hex(0x8A1C00)));
  }
  // The colour ball's panels: red, white and blue.
  const Rgba red = Hex(0xD7262E), white = Hex(0xF4F4F2), blue = Hex(0x1F4FB4);
  Box colorPlus = p.Place(SCORE_PLUS_2_COLOR, 96, 62);
  // A navy rim round the white one, so the sign reads on the white board as
  // well as on the dark stands.
  TextStyle rim = Bold(6.5f, red, blue, Hex(0x0B1630));
  // The first pass widens the outline from about 2.9 to 6.4 pixels. The second covers the inner
  // part with white, which leaves roughly 3.5 pixels of navy outside.
  rim.outline *= 2.2f;
  PixelFont::DrawCentred(c, "+2", colorPlus.cx(), colorPlus.cy(), rim);
  PixelFont::DrawCentred(c, "+2", colorPlus.cx(), colorPlus.cy(), Bold(6.5f, red, blue, white));
  Box colorBall = p.Place(HUD_BALL_COLOR, 48, 48);
  {
    // Three bands across the ball, then the plain icon's seams over them.
    const float cx = colorBall.cx(), cy = colorBall.cy(), r = 21;
    c.Paint(static_cast<int>(colorBall.x0), static_cast<int>(colorBall.y0),
            static_cast<int>(colorBall.x1), static_cast<int>(colorBall.y1), [&](int x, int y) {
              const float dx = static_cast<float>(x) + 0.5f - cx;
              const float dy = static_cast<float>(y) + 0.5f - cy;
              // Measured from pixel centres, so the edge fades over one pixel around the radius.
              // The bands meet 7 pixels above and below the centre, making three strips of 14.
              const float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
              Rgba band = dy < -r / 3 ? red : dy < r / 3 ? white : blue;
              band.a *= cover;
              return band;
            });
    c.StrokeCircle(cx, cy, r, 2.5f, Hex(0x141414));
    c.Line(colorBall.x0 + 3, cy, colorBall.x1 - 3, cy, 2.5f, Hex(0x141414));
    c.Line(cx, colorBall.y0 + 3, cx, colorBall.y1 - 3, 2.5f, Hex(0x141414));
    c.FillCircle(cx - 7, cy - 8, 5, Hex(0xFFFFFF, 0.25f));
  }
  p.Finish();
}

void PaintBannerAtlas(GeneratedArt& out) {
  AtlasPacker p(out, ATLAS_BANNERS, ATLAS_BANNERS_TEXTURE, 512, 512);
  ArtCanvas& c = p.canvas;
  struct Banner {
    std::string_view name;
    Rgba colour;
  };
  // Plates only: the banners' words are labels in the player's language.
  const Banner banners[] = {
      {BANNER_READY, Hex(0x1E88E5)},    {BANNER_GO, Hex(0x43A047)},
      {BANNER_TIME_UP, Hex(0xE53935)},  {BANNER_FINISH, Hex(0xFFA000)},
      {BANNER_LEVEL_UP, Hex(0x8E24AA)}, {BANNER_NEXT_ONE, Hex(0x00897B)},
      {BANNER_RIBBON, Hex(0xF4511E)},   {BANNER_CONTINUE, Hex(0x3949AB)},
  };
  for (const Banner& bn : banners) {
    // Two banners per row and four rows of 126 plus padding end at 510, so the 512-pixel atlas has
    // no room for another row.
    Box b = p.Place(bn.name, 254, 126);
    // Ribbon: notched tails behind a rounded plate.
    float midY = b.cy() + 6, tailH = 34;
    Rgba tail = Shade(bn.colour, 0.6f);
    // The point at x0 + 16 cuts the notch. The inner end runs to x0 + 44, under the plate that
    // starts at x0 + 24, so the tails must be painted before the plate.
    c.FillPolygon({b.x0 + 2, midY - tailH * 0.5f, b.x0 + 44, midY - tailH * 0.5f, b.x0 + 44,
                   midY + tailH * 0.5f, b.x0 + 2, midY + tailH * 0.5f, b.x0 + 16, midY},
                  tail);
    c.FillPolygon({b.x1 - 2, midY - tailH * 0.5f, b.x1 - 44, midY - tailH * 0.5f, b.x1 - 44,
                   midY + tailH * 0.5f, b.x1 - 2, midY + tailH * 0.5f, b.x1 - 16, midY},
                  tail);
    // The space above the plate is taken by the small stars, whose tips rise 14 pixels over its
    // edge; the space below takes the shadow.
    Box plate{b.x0 + 24, b.y0 + 24, b.x1 - 24, b.y1 - 20};
    c.FillRoundRect(plate.x0, plate.y0 + 5, plate.x1, plate.y1 + 5, 14, Hex(0x000000, 0.3f));
    c.RoundRectGradient(plate.x0, plate.y0, plate.x1, plate.y1, 14, Shade(bn.colour, 1.35f),
                        Shade(bn.colour, 0.85f));
    c.StrokeRoundRect(plate.x0 + 3, plate.y0 + 3, plate.x1 - 3, plate.y1 - 3, 11, 3,
                      Hex(0xFFFFFF, 0.85f));
    c.FillRoundRect(plate.x0 + 8, plate.y0 + 6, plate.x1 - 8, plate.cy() - 4, 8,
                    Hex(0xFFFFFF, 0.18f));
    // Three stars in a zigzag, 6, 1 and 6 pixels above the plate's edge, mirrored at the
    // right-hand corner.
    for (int s = 0; s < 3; ++s) {
      float sx = plate.x0 + 14 + static_cast<float>(s) * 9,
            sy = plate.y0 - 6 + static_cast<float>(s % 2) * 5;
      Star(c, sx, sy, 3, 8, 5, -PI / 2, Hex(0xFFF176));
      Star(c, plate.x1 - 14 - static_cast<float>(s) * 9, sy, 3, 8, 5, -PI / 2, Hex(0xFFF176));
    }
  }
  p.Finish();
}

void PaintUiAtlas(GeneratedArt& out) {
  AtlasPacker p(out, ATLAS_UI, ATLAS_UI_TEXTURE, 512, 512);
  ArtCanvas& c = p.canvas;
  Box on = p.Place(SOUND_ON, 88, 88);
  RoundButton(c, on, Hex(0xFB8C00));
  // The speaker is shifted left to balance the two waves on its right, which are quarter circles
  // facing right.
  Speaker(c, on.cx() - 4, on.cy(), 40, Hex(0xFFFFFF));
  c.Arc(on.cx() + 2, on.cy(), 12, -PI / 4, PI / 4, 3.5f, Hex(0xFFFFFF));
  c.Arc(on.cx() + 2, on.cy(), 21, -PI / 4, PI / 4, 3.5f, Hex(0xFFFFFF));
  Box off = p.Place(SOUND_OFF, 88, 88);
  RoundButton(c, off, Hex(0x78909C));
  Speaker(c, off.cx() - 6, off.cy(), 40, Hex(0xECEFF1));
  c.Line(off.cx() + 6, off.cy() - 10, off.cx() + 22, off.cy() + 10, 4, Hex(0xE53935));
  c.Line(off.cx() + 22, off.cy() - 10, off.cx() + 6, off.cy() + 10, 4, Hex(0xE53935));
  Box close = p.Place(BTN_CLOSE, 64, 64);
  RoundButton(c, close, Hex(0xE53935));
  c.Line(close.cx() - 11, close.cy() - 11, close.cx() + 11, close.cy() + 11, 5, Hex(0xFFFFFF));
  c.Line(close.cx() + 11, close.cy() - 11, close.cx() - 11, close.cy() + 11, 5, Hex(0xFFFFFF));
  Box back = p.Place(BTN_BACK, 64, 64);
  RoundButton(c, back, Hex(0x1E88E5));
  c.FillPolygon({back.cx() - 15, back.cy(), back.cx() + 2, back.cy() - 14, back.cx() + 2,
                 back.cy() - 6, back.cx() + 14, back.cy() - 6, back.cx() + 14, back.cy() + 6,
                 back.cx() + 2, back.cy() + 6, back.cx() + 2, back.cy() + 14},
                Hex(0xFFFFFF));
  Box trophy = p.Place(ICON_TROPHY, 64, 64);
  const Rgba gold = Hex(0xFFC107), goldDark = Hex(0xB27A00);
  // The handles are half circles opening towards the cup. They are drawn first so that the cup
  // hides their inner ends.
  c.Arc(trophy.cx() - 17, trophy.y0 + 20, 9, PI * 0.5f, PI * 1.5f, 4, goldDark);
  c.Arc(trophy.cx() + 17, trophy.y0 + 20, 9, -PI * 0.5f, PI * 0.5f, 4, goldDark);
  c.FillSdfShaded(
      trophy.x0, trophy.y0, trophy.x1, trophy.y1,
      [&](float px, float py) {
        float cup =
            std::max(ArtLength(px - trophy.cx(), py - (trophy.y0 + 10)) - 20, trophy.y0 + 8 - py);
        return cup;
      },
      [&](float px, float) {
        return MixRgba(Hex(0xFFF59D), gold, std::clamp((px - trophy.x0 - 16) / 30, 0.f, 1.f));
      });
  c.FillRect(trophy.cx() - 4, trophy.y0 + 30, trophy.cx() + 4, trophy.y0 + 46, goldDark);
  c.FillRoundRect(trophy.cx() - 16, trophy.y0 + 46, trophy.cx() + 16, trophy.y0 + 58, 3, gold);
  Star(c, trophy.cx(), trophy.y0 + 17, 3.5f, 8, 5, -PI / 2, Hex(0xFFFFFF));
  Box star = p.Place(ICON_STAR, 64, 64);
  // Three stars on top of each other: a larger dark one set 2 pixels lower as an edge, the gold
  // body, and a small highlight towards the upper left.
  Star(c, star.cx(), star.cy() + 2, 13, 30, 5, -PI / 2, Hex(0xB27A00));
  Star(c, star.cx(), star.cy(), 12, 27, 5, -PI / 2, Hex(0xFFD54F));
  Star(c, star.cx() - 3, star.cy() - 3, 5, 10, 5, -PI / 2, Hex(0xFFF9C4));

  // At 480 pixels, each row sprite fills an atlas row of its own; the plain one is placed first.
  for (bool player : {false, true}) {
    Box row = p.Place(player ? RANK_ROW_PLAYER : RANK_ROW, 480, 52);
    Rgba top = player ? Hex(0xFFB74D) : Hex(0x2B3C66, 0.9f);
    Rgba bottom = player ? Hex(0xF57C00) : Hex(0x1A2647, 0.9f);
    c.RoundRectGradient(row.x0 + 1, row.y0 + 1, row.x1 - 1, row.y1 - 1, 14, top, bottom);
    c.StrokeRoundRect(row.x0 + 2, row.y0 + 2, row.x1 - 2, row.y1 - 2, 12, 2,
                      player ? Hex(0xFFF3E0) : Hex(0x8FA8E0, 0.7f));
  }
  const std::pair<std::string_view, Rgba> buttons[] = {
      {BTN_ORANGE, Hex(0xFB8C00)}, {BTN_BLUE, Hex(0x1E88E5)}, {BTN_GREEN, Hex(0x43A047)},
      {BTN_RED, Hex(0xE53935)},    {BTN_GREY, Hex(0x78909C)},
  };
  for (int i = 0; i < 5; ++i) {
    Box b = p.Place(buttons[i].first, 200, 70);
    GlossyButton(c, b, buttons[i].second, 24);
    // After two buttons a row has 108 pixels left, too few for a third. The 96-wide icon uses that
    // space here, and the white square does so after the fourth button. Placing them elsewhere
    // would shift the sprites that follow.
    if (i == 1) {
      Box draw = p.Place(ICON_DRAW, 96, 48);
      c.StrokeRoundRect(draw.x0 + 4, draw.y0 + 4, draw.x1 - 4, draw.y1 - 4, 6, 4, Hex(0xE53935));
      c.StrokeRoundRect(draw.x0 + 9, draw.y0 + 9, draw.x1 - 9, draw.y1 - 9, 4, 1.5f,
                        Hex(0xE53935, 0.6f));
    }
    if (i == 3) {
      Box white = p.Place(WHITE, 8, 8);
      c.FillRect(white.x0, white.y0, white.x1, white.y1, Hex(0xFFFFFF));
    }
  }
  // This lands beside the fifth button and ends at y = 492, so little height remains in the atlas.
  Box panel = p.Place(PANEL, 160, 150);
  c.FillRoundRect(panel.x0, panel.y0 + 4, panel.x1, panel.y1, 22, Hex(0x000000, 0.35f));
  c.RoundRectGradient(panel.x0 + 1, panel.y0 + 1, panel.x1 - 1, panel.y1 - 4, 22, Hex(0x34508F),
                      Hex(0x16244A));
  c.StrokeRoundRect(panel.x0 + 4, panel.y0 + 4, panel.x1 - 4, panel.y1 - 7, 18, 3, Hex(0xFFC107));
  p.Finish();
}

namespace {

// The kind is the button's index in PaintHomeAtlas, so the cases here and the list there must keep
// the same order. Index 5 takes the default branch.
void ModeIcon(ArtCanvas& c, float cx, float cy, int kind) {
  c.FillCircle(cx, cy, 26, Hex(0xFFFFFF, 0.95f));
  const Rgba ink = Hex(0x263238);
  switch (kind) {
    case 0:  // arcade: the machine's hoop and board
      c.StrokeRoundRect(cx - 15, cy - 17, cx + 15, cy + 3, 3, 3, ink);
      c.Line(cx - 9, cy + 3, cx + 9, cy + 3, 4, Hex(0xF26B1D));
      c.Line(cx - 8, cy + 5, cx - 4, cy + 16, 2, ink);
      c.Line(cx + 8, cy + 5, cx + 4, cy + 16, 2, ink);
      c.Line(cx, cy + 5, cx, cy + 16, 2, ink);
      break;
    case 1:  // three points: a big 3
      PixelFont::DrawCentred(c, "3", cx, cy,
                             TextStyle{.scale = 5, .top = Hex(0xF26B1D), .bottom = Hex(0xC43E00)});
      break;
    case 2:  // ranking: podium
      c.FillRect(cx - 18, cy, cx - 6, cy + 14, Hex(0x90A4AE));
      c.FillRect(cx - 6, cy - 10, cx + 6, cy + 14, Hex(0xFFC107));
      c.FillRect(cx + 6, cy + 4, cx + 18, cy + 14, Hex(0xBF8A5A));
      Star(c, cx, cy - 17, 2.5f, 6, 5, -PI / 2, Hex(0xFFC107));
      break;
    case 3:  // two players
    case 4:  // against the computer
      c.FillCircle(cx - 9, cy - 6, 6, ink);
      c.FillRoundRect(cx - 18, cy + 2, cx, cy + 16, 6, ink);
      // Both kinds share the left-hand figure; the right-hand one is a second person for 3 and a
      // square head with two eyes for 4.
      if (kind == 3) {
        c.FillCircle(cx + 9, cy - 6, 6, Hex(0x1E88E5));
        c.FillRoundRect(cx, cy + 2, cx + 18, cy + 16, 6, Hex(0x1E88E5));
      } else {
        c.FillRoundRect(cx + 2, cy - 13, cx + 18, cy - 1, 3, Hex(0x1E88E5));
        c.FillCircle(cx + 7, cy - 7, 2, Hex(0xFFFFFF));
        c.FillCircle(cx + 13, cy - 7, 2, Hex(0xFFFFFF));
        c.FillRoundRect(cx + 4, cy + 2, cx + 16, cy + 16, 3, Hex(0x1E88E5));
      }
      break;
    default:  // titles: a medal
      c.Line(cx - 7, cy - 20, cx, cy - 4, 5, Hex(0xE53935));
      c.Line(cx + 7, cy - 20, cx, cy - 4, 5, Hex(0x1E88E5));
      c.FillCircle(cx, cy + 6, 12, Hex(0xFFC107));
      Star(c, cx, cy + 6, 3, 7, 5, -PI / 2, Hex(0xFFF8E1));
      break;
  }
}

}  // namespace

void PaintHomeAtlas(GeneratedArt& out) {
  AtlasPacker p(out, ATLAS_HOME, ATLAS_HOME_TEXTURE, 512, 512);
  ArtCanvas& c = p.canvas;
  Box logo = p.Place(TITLE_LOGO, 500, 200);
  // A ball on a swoosh arc behind the name.
  c.Arc(logo.cx() - 20, logo.y1 + 60, 230, PI * 1.12f, PI * 1.78f, 9, Hex(0xFFFFFF, 0.9f));
  // Both arcs share a centre 60 pixels below the logo, and the angles between PI and 2 PI select
  // the part above it. Their ends stay inside the sprite, clear of the buttons packed underneath.
  c.Arc(logo.cx() - 20, logo.y1 + 60, 214, PI * 1.15f, PI * 1.72f, 5, Hex(0xFFB74D, 0.9f));
  float bx = logo.x1 - 58, by = logo.y0 + 46;
  c.FillCircle(bx + 3, by + 4, 36, Hex(0x000000, 0.3f));
  c.FillCircle(bx, by, 36, Hex(0xE0621C));
  c.FillCircle(bx - 10, by - 12, 14, Hex(0xFFFFFF, 0.18f));
  c.StrokeCircle(bx, by, 36, 3, Hex(0x141414));
  c.Line(bx - 36, by, bx + 36, by, 3, Hex(0x141414));
  c.Line(bx, by - 36, bx, by + 36, 3, Hex(0x141414));
  c.Arc(bx - 48, by, 36, -PI / 3.3f, PI / 3.3f, 3, Hex(0x141414));
  c.Arc(bx + 48, by, 36, PI - PI / 3.3f, PI + PI / 3.3f, 3, Hex(0x141414));
  // The name is drawn twice. This dark pass carries the wide outline and the shadow; the bright
  // pass covers all but the outer 6 pixels of that outline. Scale, slant and centre must be equal
  // in both, or the layers drift apart.
  TextStyle outer{.scale = 15,
                  .top = Hex(0x0D1B3E),
                  .bottom = Hex(0x0D1B3E),
                  .outline = 11,
                  .outlineColor = Hex(0x0D1B3E),
                  .shadow = 7,
                  .slant = 0.2f};
  TextStyle inner{.scale = 15,
                  .top = Hex(0xFFF176),
                  .bottom = Hex(0xFF6D00),
                  .outline = 5,
                  .outlineColor = Hex(0xFFFFFF),
                  .slant = 0.2f};
  PixelFont::DrawCentred(c, "SWISH", logo.cx() - 30, logo.cy() - 2, outer);
  PixelFont::DrawCentred(c, "SWISH", logo.cx() - 30, logo.cy() - 2, inner);

  struct Mode {
    std::string_view name;
    Rgba colour;
  };
  const Mode modes[] = {
      {BTN_ARCADE, Hex(0xFB8C00)},           {BTN_THREE_POINT, Hex(0x1E88E5)},
      {BTN_HIGH_SCORE, Hex(0x8E24AA)},       {BTN_PLAY_TO_PLAY, Hex(0x43A047)},
      {BTN_PLAY_TO_COMPUTER, Hex(0xE53935)}, {BTN_TITLES, Hex(0x00897B)},
  };
  for (int i = 0; i < 6; ++i) {
    Box b = p.Place(modes[i].name, 250, 88);
    GlossyButton(c, b, modes[i].colour, 30);
    // The badge is raised 3 pixels because the button's face ends above its lip, so the middle of
    // the face is higher than the middle of the box.
    ModeIcon(c, b.x0 + 42, b.cy() - 3, i);
  }
  p.Finish();
}

void PaintHomeBackground(GeneratedArt& out) {
  // A dark arena with spotlights over a court in perspective and a hoop's
  // silhouette.
  constexpr int W = 256, H = 512;
  // The background has its own canvas and texture instead of a place in the packed atlas, so its
  // sprite entry is written by hand at the end.
  ArtCanvas bg(W, H);
  bg.VerticalGradient(0, 0, W, H, Hex(0x0B1538), Hex(0x3A1C5C));
  for (int i = 0; i < 3; ++i) {
    float sx = 40.0f + 88.0f * static_cast<float>(i);
    // Each beam widens from 12 pixels at the top to 40 at y = 380, and the outer two lean inwards:
    // the first goes from around x = 40 to 70..110, the last from around 216 to 166..206. The
    // floor is painted later and covers their lower ends.
    bg.FillPolygon({sx - 6, 0, sx + 6, 0, sx + 70 - 40 * static_cast<float>(i), 380,
                    sx - 50 - 40 * static_cast<float>(i) + 80, 380},
                   Hex(0xFFF8E1, 0.07f));
  }
  for (int i = 0; i < 70; ++i)
    bg.FillCircle(ArtHash01(i, 1, 91) * W, ArtHash01(i, 2, 91) * 260,
                  0.5f + 1.2f * ArtHash01(i, 3, 91),
                  Hex(0xFFFFFF, 0.5f + 0.5f * ArtHash01(i, 4, 91)));
  // Court floor: a trapezoid of parquet fading into the dark.
  bg.FillSdfShaded(
      0, 360, W, H,
      [&](float px, float py) {
        float t = (py - 360) / (H - 360);
        // The half width grows from 90 at the far edge to 240 at the bottom. That is more than
        // half the picture, so the floor runs off both sides from about y = 398 down.
        float half = 90 + t * 150;
        return std::max(std::abs(px - W * 0.5f) - half, 360 - py);
      },
      [&](float px, float py) {
        float t = (py - 360) / (H - 360);
        // Dividing by the floor's half width at this height makes the planks converge with
        // distance. There are ten on either side of the middle.
        float u = (px - W * 0.5f) / (90 + t * 150);
        // Rounding down rather than towards zero keeps planks -1 and 0 apart; otherwise the middle
        // plank would be twice as wide.
        int plank = static_cast<int>(std::floor(u * 10));
        Rgba wood = Shade(Hex(0xD9A066), 0.85f + 0.2f * ArtHash01(plank, 0, 92));
        // Brightness rises from 35% at the far edge to full at the bottom.
        return Shade(wood, 0.35f + 0.65f * t);
      });
  bg.Line(W * 0.5f - 90, 360, W * 0.5f + 90, 360, 2, Hex(0xFFFFFF, 0.6f));
  // These angles select the lower half of the circle, so the line curves from the far edge towards
  // the viewer.
  bg.Arc(W * 0.5f, 360, 70, 0.15f, PI - 0.15f, 2.5f, Hex(0xFFFFFF, 0.5f));
  // Hoop silhouette.
  bg.FillRect(W * 0.5f - 4, 250, W * 0.5f + 4, 362, Hex(0x141B2E));
  // Painted after the post, so the board hides the post's upper end.
  bg.FillRoundRect(W * 0.5f - 46, 200, W * 0.5f + 46, 256, 4, Hex(0xF4F6F8, 0.92f));
  bg.StrokeRoundRect(W * 0.5f - 44, 202, W * 0.5f + 44, 254, 3, 3, Hex(0xD3242B));
  bg.StrokeRoundRect(W * 0.5f - 14, 226, W * 0.5f + 14, 248, 1, 2.5f, Hex(0xD3242B));
  bg.Line(W * 0.5f - 18, 256, W * 0.5f + 18, 256, 4, Hex(0xF26B1D));
  for (int k = 0; k < 5; ++k) {
    float x = W * 0.5f - 16 + 8.0f * static_cast<float>(k);
    // The lower end of each string moves a fifth of the way towards the middle, so x = 112 ends at
    // 115.2 and the net narrows.
    bg.Line(x, 258, x * 0.8f + W * 0.5f * 0.2f, 284, 1.5f, Hex(0xFFFFFF, 0.8f));
  }
  auto bgTexture = bg.ToTexture(std::string(HOME_BACKGROUND), false);
  // The sprite is listed under the home atlas although it lies on its own texture, and its frame
  // covers the whole picture.
  out.sprites.push_back({std::string(ATLAS_HOME),
                         std::string(HOME_BACKGROUND_SPRITE),
                         {std::string(HOME_BACKGROUND), 0, 0, W, H}});
  out.textures.push_back(std::move(bgTexture));
}

}  // namespace swish::art
