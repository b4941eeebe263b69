// The balls: pebbled leather with black seams on an equirectangular map
// (u around the ball, v from the top pole down), and the blob shadow.
#include <numbers>

#include "assets/art/ArtCanvas.h"
#include "assets/art/ArtNames.h"
#include "assets/art/ArtPieces.h"

namespace swish::art {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The two curved seams are circles this far (radians) from the ball's z axis,
// the normal of the meridian seam's plane, so each crosses only the equator.
constexpr float CURVE_ANGLE = 0.95f;
constexpr float SEAM_HALF_WIDTH = 0.035f;

}  // namespace

std::shared_ptr<Texture> PaintBall(bool colourBall) {
  constexpr int W = 256, H = 128;
  ArtCanvas c(W, H);
  const float pixelAngle = PI / H;
  const Rgba orange = Hex(0xE0621C);
  const Rgba red = Hex(0xD7262E), white = Hex(0xF4F4F2), blue = Hex(0x1F4FB4);
  c.Paint(0, 0, W, H, [&](int x, int y) {
    float lon = (static_cast<float>(x) + 0.5f) / W * 2 * PI;
    float lat = (static_cast<float>(y) + 0.5f) / H * PI;
    float py = std::cos(lat), pz = std::sin(lat) * std::sin(lon);
    // Angular distance to each seam: the equator, one meridian circle and the
    // two curves around ±z.
    float dEquator = std::abs(std::asin(std::clamp(py, -1.f, 1.f)));
    float dMeridian = std::abs(std::asin(std::clamp(pz, -1.f, 1.f)));
    float dCurve = std::abs(std::acos(std::clamp(std::abs(pz), 0.f, 1.f)) - CURVE_ANGLE);
    float d = std::min({dEquator, dMeridian, dCurve});

    Rgba leather = orange;
    if (colourBall) {
      if (std::abs(pz) > std::cos(CURVE_ANGLE))
        leather = blue;
      else
        leather = (py > 0) == (pz > 0) ? red : white;
    }
    // Pebbles: a fine grid of bumps, each lit slightly differently.
    int gx = x / 2, gy = y / 2;
    float pebble = ArtHash01(gx, gy, colourBall ? 7u : 3u);
    leather = Shade(leather, 0.9f + 0.14f * pebble);
    // The leather dips into a groove on both sides of a seam.
    float groove = std::clamp((d - SEAM_HALF_WIDTH) / (SEAM_HALF_WIDTH * 2.0f), 0.f, 1.f);
    leather = Shade(leather, 0.72f + 0.28f * groove);
    float seam = std::clamp((SEAM_HALF_WIDTH - d) / pixelAngle + 0.5f, 0.f, 1.f);
    return MixRgba(leather, Hex(0x141414), seam);
  });
  return c.ToTexture(std::string(colourBall ? COLOR_BALL : BALL), true);
}

std::shared_ptr<Texture> PaintBallShadow() {
  constexpr int S = 64;
  ArtCanvas c(S, S);
  c.Paint(0, 0, S, S, [](int x, int y) {
    float d = ArtLength(static_cast<float>(x) + 0.5f - S * 0.5f,
                        static_cast<float>(y) + 0.5f - S * 0.5f) /
              (S * 0.5f);
    float a = std::clamp(1.0f - d, 0.f, 1.f);
    return Rgba{0, 0, 0, a * a * (3 - 2 * a) * 0.75f};
  });
  return c.ToTexture(std::string(BALL_SHADOW), false);
}

}  // namespace swish::art
