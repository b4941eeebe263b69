/*
 * Paints the chart button in code and hands it out as a texture with one sprite covering it. The
 * painting is done on the first request and kept for the life of the process, and each request
 * gets its own copy. An engine reaches PaintStatsArt through RegisterStatsArt, which passes it on
 * as a callback.
 */
#include "scenes/home/StatsArt.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "assets/art/ArtCanvas.h"
#include "assets/art/ArtPieces.h"
#include "engine/Engine.h"

namespace swish {

namespace {

constexpr int SIZE = 110;

std::shared_ptr<Texture> PaintRoundButton() {
  ArtCanvas c(SIZE, SIZE);
  const float cx = SIZE * 0.5f, cy = SIZE * 0.5f;
  c.FillCircle(cx, cy + 3, 52, Hex(0x000000, 0.35f));
  // The distance is negative within 50 of the centre, so the disc runs from 5 to 105; the gradient
  // reaches its end colour at 100 and holds it.
  c.FillSdfShaded(
      0, 0, SIZE, SIZE, [&](float px, float py) { return ArtLength(px - cx, py - cy) - 50; },
      [&](float, float py) {
        return MixRgba(Hex(0x26C6DA), Hex(0x00838F), std::clamp(py / 100, 0.f, 1.f));
      });
  c.StrokeCircle(cx, cy, 47, 3, Hex(0xFFFFFF, 0.7f));
  // The white disc with three bars and a rising line over them.
  c.FillCircle(cx, cy + 2, 36, Hex(0x000000, 0.25f));
  c.FillCircle(cx, cy, 36, Hex(0xFFFFFF));
  // Y grows downward here: with cy at 55 the base is 75 and the tops are 57, 47 and 37, giving
  // bars 18, 28 and 38 high.
  const float base = cy + 20;
  const struct {
    float x, top;
    uint32_t colour;
  } bars[] = {
      {cx - 20, cy + 2, 0xFFB300}, {cx - 4, cy - 8, 0x1E88E5}, {cx + 12, cy - 18, 0xE53935}};
  for (const auto& b : bars) c.FillRoundRect(b.x - 6, b.top, b.x + 6, base, 2, Hex(b.colour));
  c.Line(cx - 26, cy - 4, cx - 8, cy - 16, 3, Hex(0x1B2A4A));
  c.Line(cx - 8, cy - 16, cx + 4, cy - 10, 3, Hex(0x1B2A4A));
  c.Line(cx + 4, cy - 10, cx + 24, cy - 26, 3, Hex(0x1B2A4A));
  c.Line(cx - 26, base + 1, cx + 26, base + 1, 2.5f, Hex(0x1B2A4A));
  return c.ToTexture(std::string(statsart::STATS_ATLAS_TEXTURE), false);
}

}  // namespace

void PaintStatsArt(GeneratedArt& out) {
  static const std::shared_ptr<Texture> painted = PaintRoundButton();
  out.textures.push_back(std::make_shared<Texture>(*painted));
  out.sprites.push_back({std::string(statsart::STATS_ATLAS),
                         std::string(statsart::ROUND_STATS),
                         {std::string(statsart::STATS_ATLAS_TEXTURE), 0, 0, SIZE, SIZE}});
}

void RegisterStatsArt(Engine& engine) {
  RegisterPaintedArt(engine.textures(), statsart::STATS_ATLAS_TEXTURE, PaintStatsArt);
}

}  // namespace swish
