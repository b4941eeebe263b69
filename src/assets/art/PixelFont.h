// The game's own 5 × 7 block-letter font for the painted texts of the art
// (boards, banners, digits). Upper-case letters, digits and a few signs;
// lower case draws as upper case and unknown characters as a space.
#pragma once

#include <string_view>

#include "assets/art/ArtCanvas.h"

namespace swish {

struct TextStyle {
  float scale = 4;  // pixels per font cell
  Rgba top{1, 1, 1, 1};
  Rgba bottom{1, 1, 1, 1};  // vertical gradient over the letter height
  float outline = 0;        // outline width in pixels, 0 for none
  Rgba outlineColor{0, 0, 0, 1};
  float shadow = 0;  // drop-shadow offset in pixels, 0 for none
  Rgba shadowColor{0, 0, 0, 0.45f};
  int spacing = 1;        // cells between letters
  float rounding = 0.3f;  // corner radius of each cell, in cells
  float slant = 0;        // italic shear: x offset per pixel of height
};

class PixelFont {
 public:
  static constexpr int GLYPH_WIDTH = 5;
  static constexpr int GLYPH_HEIGHT = 7;

  // Whether cell (col, row) of the glyph is inked.
  static bool Ink(char c, int col, int row);
  static float TextWidth(std::string_view text, const TextStyle& style);
  static float TextHeight(const TextStyle& style) { return GLYPH_HEIGHT * style.scale; }

  // Draws text with its top-left corner at (x, y).
  static void Draw(ArtCanvas& canvas, std::string_view text, float x, float y,
                   const TextStyle& style);
  // Draws text centred on (cx, cy).
  static void DrawCentred(ArtCanvas& canvas, std::string_view text, float cx, float cy,
                          const TextStyle& style);
  // Scales the text down so that it fits maxWidth, then centres it.
  static void DrawFitted(ArtCanvas& canvas, std::string_view text, float cx, float cy,
                         float maxWidth, TextStyle style);
};

}  // namespace swish
