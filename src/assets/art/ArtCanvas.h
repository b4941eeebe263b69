// A small RGBA drawing surface for the generated art: shapes are drawn from
// signed distance functions with one pixel of anti-aliasing, so rounded
// buttons, rings and seams come out smooth at any size.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace swish {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

inline Rgba MixRgba(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}
inline Rgba Shade(Rgba c, float k) {
  return {std::clamp(c.r * k, 0.f, 1.f), std::clamp(c.g * k, 0.f, 1.f),
          std::clamp(c.b * k, 0.f, 1.f), c.a};
}
// 0xRRGGBB.
inline Rgba Hex(uint32_t rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 255) / 255.f,
          static_cast<float>((rgb >> 8) & 255) / 255.f, static_cast<float>(rgb & 255) / 255.f, a};
}

// std::hypot is careful about overflow and slow; the art's numbers are small.
inline float ArtLength(float dx, float dy) {
  return std::sqrt(dx * dx + dy * dy);
}

// Deterministic noise so that every start draws the same pictures.
inline uint32_t ArtHash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               seed * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}
inline float ArtHash01(int32_t x, int32_t y, uint32_t seed) {
  return static_cast<float>(ArtHash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}
// Smooth value noise in [0, 1], one lattice cell per unit.
inline float ValueNoise(float x, float y, uint32_t seed) {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float a = ArtHash01(ix, iy, seed), b = ArtHash01(ix + 1, iy, seed);
  float c = ArtHash01(ix, iy + 1, seed), d = ArtHash01(ix + 1, iy + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}
inline float ValueNoise1(float x, uint32_t seed) {
  float fx = std::floor(x);
  int ix = static_cast<int>(fx);
  float t = x - fx;
  t = t * t * (3 - 2 * t);
  float a = ArtHash01(ix, 0, seed), b = ArtHash01(ix + 1, 0, seed);
  return a + (b - a) * t;
}

class ArtCanvas {
 public:
  ArtCanvas(int width, int height, Rgba fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }

  Rgba Get(int x, int y) const;
  void Set(int x, int y, Rgba c);
  // Source-over blend of c with coverage cover (0..1).
  void Blend(int x, int y, Rgba c, float cover) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = std::clamp(c.a * cover, 0.0f, 1.0f);
    if (sa <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    float da = p[3];
    if (da >= 1.0f) {  // the common case: painting over an opaque picture
      float k = 1 - sa;
      p[0] = c.r * sa + p[0] * k;
      p[1] = c.g * sa + p[1] * k;
      p[2] = c.b * sa + p[2] * k;
      return;
    }
    float oa = sa + da * (1 - sa);
    float k = da * (1 - sa);
    p[0] = (c.r * sa + p[0] * k) / oa;
    p[1] = (c.g * sa + p[1] * k) / oa;
    p[2] = (c.b * sa + p[2] * k) / oa;
    p[3] = oa;
  }

  void Fill(Rgba c);
  void FillRect(float x0, float y0, float x1, float y1, Rgba c);
  void VerticalGradient(float x0, float y0, float x1, float y1, Rgba top, Rgba bottom);
  void FillRoundRect(float x0, float y0, float x1, float y1, float radius, Rgba c);
  void RoundRectGradient(float x0, float y0, float x1, float y1, float radius, Rgba top,
                         Rgba bottom);
  void StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float width, Rgba c);
  void FillCircle(float cx, float cy, float r, Rgba c);
  void StrokeCircle(float cx, float cy, float r, float width, Rgba c);
  void Line(float x0, float y0, float x1, float y1, float width, Rgba c);
  // Arc of a circle between two angles (radians, 0 along +x, clockwise on screen
  // since y grows downwards).
  void Arc(float cx, float cy, float r, float a0, float a1, float width, Rgba c);
  void FillPolygon(const std::vector<float>& xy, Rgba c);

  // Calls shade(x, y) -> Rgba for every pixel of the box and blends the result
  // by its own alpha.
  template <class F>
  void Paint(int x0, int y0, int x1, int y1, F&& shade) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Blend(x, y, shade(x, y), 1.0f);
  }

  // Blends c over every pixel of the box by the coverage of the signed
  // distance sdf(px, py) (negative inside), sampled at pixel centres.
  template <class F>
  void FillSdf(float bx0, float by0, float bx1, float by1, Rgba c, F&& sdf) {
    int x0 = std::max(static_cast<int>(std::floor(bx0)) - 1, 0);
    int y0 = std::max(static_cast<int>(std::floor(by0)) - 1, 0);
    int x1 = std::min(static_cast<int>(std::ceil(bx1)) + 1, width_);
    int y1 = std::min(static_cast<int>(std::ceil(by1)) + 1, height_);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float d = sdf(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (cover > 0) Blend(x, y, c, cover);
      }
  }

  // As FillSdf, with a colour that depends on the pixel.
  template <class F, class S>
  void FillSdfShaded(float bx0, float by0, float bx1, float by1, F&& sdf, S&& shade) {
    int x0 = std::max(static_cast<int>(std::floor(bx0)) - 1, 0);
    int y0 = std::max(static_cast<int>(std::floor(by0)) - 1, 0);
    int x1 = std::min(static_cast<int>(std::ceil(bx1)) + 1, width_);
    int y1 = std::min(static_cast<int>(std::ceil(by1)) + 1, height_);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
        float cover = std::clamp(0.5f - sdf(fx, fy), 0.0f, 1.0f);
        if (cover > 0) Blend(x, y, shade(fx, fy), cover);
      }
  }

  // Copies another canvas in at (x, y), blending by its alpha.
  void Draw(const ArtCanvas& src, int x, int y);

  // Notes a text lettered into the picture; ToTexture hands the notes on.
  void NoteLettering(std::string_view text) { lettering_.emplace_back(text); }
  const std::vector<std::string>& lettering() const { return lettering_; }

  std::shared_ptr<Texture> ToTexture(std::string name, bool repeat) const;

 private:
  int width_;
  int height_;
  std::vector<float> px_;  // r, g, b, a per pixel, straight alpha
  std::vector<std::string> lettering_;
};

float SdfRoundRect(float px, float py, float x0, float y0, float x1, float y1, float r);
float SdfSegment(float px, float py, float x0, float y0, float x1, float y1);

}  // namespace swish
