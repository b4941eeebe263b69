/*
 * Draws anti-aliased shapes into a float RGBA buffer and turns it into 8-bit pixels at the end.
 * Most shapes hand FillSdf a box and a signed distance in pixels; it samples the distance at pixel
 * centres, and Blend mixes the colour in by coverage. Shapes paint over what is already there, so
 * the order of calls decides the picture, and the box has to enclose the whole shape or its edge
 * is cut off. ToTexture copies, so drawing can go on afterwards.
 */
#include "assets/art/ArtCanvas.h"

#include <cmath>
#include <numbers>

namespace swish {

// Measures to the box shrunk by r, then subtracts r to round it. For a box from 0 to 10 with r 2,
// the centre gives -3 - 2 = -5 and the point (10, 10) gives 2.83 - 2 = 0.83, outside. Keep r
// within half the shorter side, or hx or hy turns negative and the shape draws in from its sides.
float SdfRoundRect(float px, float py, float x0, float y0, float x1, float y1, float r) {
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
  float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SdfSegment(float px, float py, float x0, float y0, float x1, float y1) {
  float dx = x1 - x0, dy = y1 - y0;
  float len2 = dx * dx + dy * dy;
  // The clamp stops at the end points, which is what gives strokes their round ends. A segment of
  // zero length is treated as a point, avoiding a division by zero.
  float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  float ex = px - (x0 + dx * t), ey = py - (y0 + dy * t);
  return std::sqrt(ex * ex + ey * ey);
}

ArtCanvas::ArtCanvas(int width, int height, Rgba fill)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4) {
  Fill(fill);
}

// Reads off the canvas give the nearest border pixel, whereas Set ignores such positions. The
// canvas needs at least one pixel, as clamp requires bounds in order.
Rgba ArtCanvas::Get(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void ArtCanvas::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void ArtCanvas::Fill(Rgba c) {
  for (size_t i = 0; i < px_.size(); i += 4) {
    px_[i] = c.r;
    px_[i + 1] = c.g;
    px_[i + 2] = c.b;
    px_[i + 3] = c.a;
  }
}

void ArtCanvas::FillRect(float x0, float y0, float x1, float y1, Rgba c) {
  FillSdf(x0, y0, x1, y1, c, [&](float px, float py) {
    return std::max(std::max(x0 - px, px - x1), std::max(y0 - py, py - y1));
  });
}

void ArtCanvas::VerticalGradient(float x0, float y0, float x1, float y1, Rgba top, Rgba bottom) {
  // At least 1, so a flat box does not divide by zero. Rows are sampled at their centres: over a
  // height of 4 the first row is 0.125 of the way to bottom.
  float h = std::max(y1 - y0, 1.0f);
  Paint(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::ceil(x1)),
        static_cast<int>(std::ceil(y1)), [&](int, int y) {
          return MixRgba(top, bottom,
                         std::clamp((static_cast<float>(y) + 0.5f - y0) / h, 0.f, 1.f));
        });
}

void ArtCanvas::FillRoundRect(float x0, float y0, float x1, float y1, float radius, Rgba c) {
  FillSdf(x0, y0, x1, y1, c,
          [&](float px, float py) { return SdfRoundRect(px, py, x0, y0, x1, y1, radius); });
}

void ArtCanvas::RoundRectGradient(float x0, float y0, float x1, float y1, float radius, Rgba top,
                                  Rgba bottom) {
  int ix0 = std::max(static_cast<int>(x0) - 1, 0), iy0 = std::max(static_cast<int>(y0) - 1, 0);
  int ix1 = std::min(static_cast<int>(std::ceil(x1)) + 1, width_);
  int iy1 = std::min(static_cast<int>(std::ceil(y1)) + 1, height_);
  float h = std::max(y1 - y0, 1.0f);
  for (int y = iy0; y < iy1; ++y) {
    float fy = static_cast<float>(y) + 0.5f;
    Rgba c = MixRgba(top, bottom, std::clamp((fy - y0) / h, 0.f, 1.f));
    for (int x = ix0; x < ix1; ++x) {
      float d = SdfRoundRect(static_cast<float>(x) + 0.5f, fy, x0, y0, x1, y1, radius);
      // Half covered when the pixel centre is on the edge, fully covered from half a pixel inside,
      // and untouched from half a pixel outside.
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (cover > 0) Blend(x, y, c, cover);
    }
  }
}

void ArtCanvas::StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float width,
                                Rgba c) {
  float w = width * 0.5f;
  FillSdf(x0 - w, y0 - w, x1 + w, y1 + w, c, [&](float px, float py) {
    // abs folds the distance about the outline, so the stroke lies half inside it and half
    // outside.
    return std::abs(SdfRoundRect(px, py, x0, y0, x1, y1, radius)) - w;
  });
}

void ArtCanvas::FillCircle(float cx, float cy, float r, Rgba c) {
  FillSdf(cx - r, cy - r, cx + r, cy + r, c,
          [&](float px, float py) { return ArtLength(px - cx, py - cy) - r; });
}

void ArtCanvas::StrokeCircle(float cx, float cy, float r, float width, Rgba c) {
  float o = r + width;
  FillSdf(cx - o, cy - o, cx + o, cy + o, c, [&](float px, float py) {
    return std::abs(ArtLength(px - cx, py - cy) - r) - width * 0.5f;
  });
}

void ArtCanvas::Line(float x0, float y0, float x1, float y1, float width, Rgba c) {
  float w = width * 0.5f;
  FillSdf(std::min(x0, x1) - w, std::min(y0, y1) - w, std::max(x0, x1) + w, std::max(y0, y1) + w, c,
          [&](float px, float py) { return SdfSegment(px, py, x0, y0, x1, y1) - w; });
}

void ArtCanvas::Arc(float cx, float cy, float r, float a0, float a1, float width, Rgba c) {
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  float span = a1 - a0;
  float mid = a0 + span * 0.5f;
  float ex0 = cx + r * std::cos(a0), ey0 = cy + r * std::sin(a0);
  float ex1 = cx + r * std::cos(a1), ey1 = cy + r * std::sin(a1);
  float o = r + width;
  FillSdf(cx - o, cy - o, cx + o, cy + o, c, [&](float px, float py) {
    float radial = std::abs(ArtLength(px - cx, py - cy) - r) - width * 0.5f;
    if (radial > 1.0f) return radial;  // the ends lie on the circle too: no nearer
    float ang = std::atan2(py - cy, px - cx);
    // atan2 jumps at PI, so the angle is taken from the arc's middle and wrapped to between -PI
    // and PI. For an arc centred on PI, a pixel at -3.0 comes out as 0.14, not -6.14. With a1
    // below a0 the test that follows could not pass.
    float rel = std::remainder(ang - mid, kTwoPi);
    if (std::abs(rel) <= span * 0.5f)
      return std::abs(ArtLength(px - cx, py - cy) - r) - width * 0.5f;
    // Past the span the nearer end point decides, which makes the round caps.
    return std::min(ArtLength(px - ex0, py - ey0), ArtLength(px - ex1, py - ey1)) - width * 0.5f;
  });
}

void ArtCanvas::FillPolygon(const std::vector<float>& xy, Rgba c) {
  size_t n = xy.size() / 2;
  if (n < 3) return;
  float bx0 = xy[0], by0 = xy[1], bx1 = xy[0], by1 = xy[1];
  for (size_t i = 0; i < n; ++i) {
    bx0 = std::min(bx0, xy[2 * i]);
    bx1 = std::max(bx1, xy[2 * i]);
    by0 = std::min(by0, xy[2 * i + 1]);
    by1 = std::max(by1, xy[2 * i + 1]);
  }
  FillSdf(bx0, by0, bx1, by1, c, [&](float px, float py) {
    float d2 = 1e18f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
      float dx = xj - xi, dy = yj - yi;
      float len2 = dx * dx + dy * dy;
      float t = len2 > 0 ? std::clamp(((px - xi) * dx + (py - yi) * dy) / len2, 0.0f, 1.0f) : 0.0f;
      float ex = px - (xi + dx * t), ey = py - (yi + dy * t);
      d2 = std::min(d2, ex * ex + ey * ey);
      // Even-odd test: every edge crossed by a ray towards +x flips inside. An edge counts only
      // when its ends lie on different sides of py, so dy cannot be zero in the division and a
      // corner the ray passes through is not counted twice.
      if ((yi > py) != (yj > py) && px < dx * (py - yi) / dy + xi) inside = !inside;
    }
    float d = std::sqrt(d2);
    return inside ? -d : d;
  });
}

// Blend drops pixels off the canvas, so x and y may be negative. The lettering notes are taken
// over whole, even when part of src falls outside.
void ArtCanvas::Draw(const ArtCanvas& src, int x, int y) {
  lettering_.insert(lettering_.end(), src.lettering_.begin(), src.lettering_.end());
  for (int sy = 0; sy < src.height_; ++sy)
    for (int sx = 0; sx < src.width_; ++sx) {
      Rgba c = src.Get(sx, sy);
      if (c.a > 0) Blend(x + sx, y + sy, c, 1.0f);
    }
}

std::shared_ptr<Texture> ArtCanvas::ToTexture(std::string name, bool repeat) const {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = width_;
  t->height = height_;
  t->repeat = repeat;
  t->lettering = lettering_;
  t->rgba.resize(px_.size());
  const float* src = px_.data();
  uint8_t* dst = t->rgba.data();
  for (size_t i = 0, n = px_.size(); i < n; ++i) {
    long v = std::lround(src[i] * 255.0f);
    // Limited before narrowing, because Set stores values unchecked and 256 would wrap round to 0.
    dst[i] = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
  }
  return t;
}

}  // namespace swish
