/*
 * Paints the gear button and the pointing hand side by side on one canvas and hands them out as a
 * texture with two named frames. The helpers paint back to front, so the order of their calls
 * decides what covers what. PaintedOnce keeps the finished picture for the life of the process,
 * and PaintSettingsArt copies from it for the baker and for engines alike.
 */
#include "scenes/common/SettingsArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "assets/art/ArtCanvas.h"
#include "assets/art/ArtPieces.h"
#include "engine/Engine.h"

namespace swish {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// A round button face like the home page's: a shaded disc with a white rim.
void RoundFace(ArtCanvas& c, float cx, float cy, Rgba top, Rgba bottom) {
  // The shadow goes first, 3 lower and 2 wider than the disc, so a dark edge shows beneath it.
  // Centred at 55, it reaches down to 55 + 3 + 52 = 110, the full height of the gear's frame.
  c.FillCircle(cx, cy + 3, 52, Hex(0x000000, 0.35f));
  c.FillSdfShaded(
      cx - 55, cy - 55, cx + 55, cy + 55,
      [&](float px, float py) { return ArtLength(px - cx, py - cy) - 50; },
      [&](float, float py) {
        // The blend runs from 0 at the disc's top edge, 50 above the centre, to 1 at its bottom
        // edge; the clamp holds it there in the margin outside the disc.
        return MixRgba(top, bottom, std::clamp((py - cy + 50) / 100, 0.f, 1.f));
      });
  c.StrokeCircle(cx, cy, 47, 3, Hex(0xFFFFFF, 0.7f));
}

void Gear(ArtCanvas& c, float cx, float cy, float outer, float inner, Rgba ink, Rgba hole) {
  constexpr int TEETH = 8;
  std::vector<float> xy;
  for (int i = 0; i < TEETH * 4; ++i) {
    // Each tooth: two points out, two in, so its flanks are straight.
    const float a = 2 * PI * static_cast<float>(i) / (TEETH * 4);
    // Of every four points the second and third lie on the outer radius. With 32 points in all,
    // each step is 11.25 degrees, which is also the width of a tooth's tip.
    const float r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
    xy.push_back(cx + r * std::cos(a));
    xy.push_back(cy + r * std::sin(a));
  }
  c.FillPolygon(xy, ink);
  // The hole is not cut out but painted over in the given colour, which should suit the face
  // behind it.
  c.FillCircle(cx, cy, inner * 0.45f, hole);
}

// A white-gloved hand pointing up, dark-outlined so it reads on any court.
void Hand(ArtCanvas& c, float x0, float y0) {
  const Rgba ink = Hex(0x1B2A4A);
  const Rgba glove = Hex(0xFFFFFF);
  // Draws the whole hand with every part widened by `grow` on all sides.
  auto shape = [&](float grow, Rgba colour) {
    c.FillRoundRect(x0 + 30 - grow, y0 + 4 - grow, x0 + 52 + grow, y0 + 80 + grow, 11 + grow,
                    colour);  // the index finger
    c.FillRoundRect(x0 + 20 - grow, y0 + 58 - grow, x0 + 90 + grow, y0 + 124 + grow, 20 + grow,
                    colour);  // the palm
    for (int f = 0; f < 3; ++f) {
      const float fx = x0 + 52 + 13.0f * static_cast<float>(f);
      c.FillRoundRect(fx - grow, y0 + 50 - grow, fx + 14 + grow, y0 + 84 + grow, 7 + grow, colour);
    }
    c.FillRoundRect(x0 + 4 - grow, y0 + 70 - grow, x0 + 34 + grow, y0 + 96 + grow, 12 + grow,
                    colour);  // the thumb
  };
  // The whole hand is laid down in ink, 4 larger, before any of it is painted white. Outlining
  // part by part would leave dark edges across the palm where the parts overlap.
  shape(4, ink);
  shape(0, glove);
  // Two creases at 65 and 78, where the three folded fingers, 14 wide and 13 apart, overlap by
  // one.
  for (int f = 0; f < 2; ++f) {
    const float fx = x0 + 65 + 13.0f * static_cast<float>(f);
    c.Line(fx, y0 + 54, fx, y0 + 80, 2, Hex(0x9FB0C8));
  }
  c.Line(x0 + 34, y0 + 82, x0 + 50, y0 + 88, 2, Hex(0x9FB0C8));
}

struct Painted {
  std::shared_ptr<Texture> texture;
  SpriteFrame gear, hand;
};

const Painted& PaintedOnce() {
  // A function's static is initialised once even when several threads arrive together, and the
  // later ones wait for it.
  static const Painted painted = [] {
    Painted p;
    ArtCanvas c(256, 128);
    RoundFace(c, 55, 55, Hex(0x7E57C2), Hex(0x4527A0));
    Gear(c, 55, 55, 34, 25, Hex(0xFFFFFF), Hex(0x5E35B1));
    p.gear = {std::string(settingsart::TEXTURE), 0, 0, 110, 110};
    Hand(c, 120, 0);
    // The frame must follow the drawing: with its outline the hand spans x 120 to 216 and y 0 to
    // 128, so the frame from 118 to 218 leaves 2 on either side and starts clear of the gear's,
    // which ends at 110.
    p.hand = {std::string(settingsart::TEXTURE), 118, 0, 100, 128};
    p.texture = c.ToTexture(std::string(settingsart::TEXTURE), false);
    return p;
  }();
  return painted;
}

}  // namespace

void PaintSettingsArt(GeneratedArt& out) {
  const Painted& painted = PaintedOnce();
  // Each caller gets a Texture object of its own, while the frames refer to the texture by name
  // and so fit any copy.
  out.textures.push_back(std::make_shared<Texture>(*painted.texture));
  out.sprites.push_back(
      {std::string(settingsart::ATLAS), std::string(settingsart::ROUND_SETTINGS), painted.gear});
  out.sprites.push_back(
      {std::string(settingsart::ATLAS), std::string(settingsart::HAND), painted.hand});
}

void RegisterSettingsArt(Engine& engine) {
  RegisterPaintedArt(engine.textures(), settingsart::TEXTURE, PaintSettingsArt);
}

}  // namespace swish
