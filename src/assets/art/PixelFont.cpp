/*
 * Turns text into antialiased lettering by treating glyph cells as boxes and measuring each
 * pixel's distance to them. Draw builds the cell grid, classifies the cells around it, stores one
 * distance field, and blends shadow, outline and fill from that field in this order. The centred
 * and fitted variants only work out position and size before handing over to Draw. No state is
 * kept between calls; the glyph table is constant, and the style's scale must be positive because
 * Draw divides by it.
 */
#include "assets/art/PixelFont.h"

#include <array>
#include <cctype>
#include <vector>

namespace swish {

namespace {

// Ink indexes a row by column without checking its length, so a new glyph needs seven rows of five
// characters.
struct Glyph {
  char c;
  std::array<const char*, 7> rows;
};

// '#' is ink. Rows top to bottom, five columns each.
constexpr Glyph GLYPHS[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "# # #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", "     ", "  #  "}},
    {',', {"     ", "     ", "     ", "     ", "     ", "  #  ", " #   "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {':', {"     ", "  #  ", "  #  ", "     ", "  #  ", "  #  ", "     "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'x', {"     ", "     ", "#   #", " # # ", "  #  ", " # # ", "#   #"}},
    {'#', {" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
};

// Returns null for characters without a glyph, the space included, and Ink turns that into blank
// cells. Because 'x' skips the upper-casing, "x" and "X" draw differently.
const Glyph* FindGlyph(char c) {
  // 'x' is kept as its own small multiplication sign.
  if (c != 'x') c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : GLYPHS)
    if (g.c == c) return &g;
  return nullptr;
}

}  // namespace

// Cells outside the glyph count as blank. Draw relies on this for the gap between letters: with
// spacing 1, column 5 of a six-column advance lands here and returns false.
bool PixelFont::Ink(char c, int col, int row) {
  if (col < 0 || row < 0 || col >= GLYPH_WIDTH || row >= GLYPH_HEIGHT) return false;
  const Glyph* g = FindGlyph(c);
  return g && g->rows[static_cast<size_t>(row)][col] == '#';
}

// Measures from the first letter's left edge to the last one's right edge, without the trailing
// gap: five letters at scale 4 give (5 * 6 - 1) * 4 = 116. Outline, shadow and slant are not
// included.
float PixelFont::TextWidth(std::string_view text, const TextStyle& style) {
  if (text.empty()) return 0;
  float cells = static_cast<float>(text.size() * (GLYPH_WIDTH + style.spacing) - style.spacing);
  return cells * style.scale;
}

void PixelFont::Draw(ArtCanvas& canvas, std::string_view text, float x, float y,
                     const TextStyle& style) {
  if (text.empty()) return;
  canvas.NoteLettering(text);
  const float s = style.scale;
  const float h = TextHeight(style);
  const float r = style.rounding * s;
  // The text as one grid of cells; each inked cell is a box that is inset by
  // the corner radius on the sides where it has no inked neighbour, so that
  // strokes join without seams and only outer corners round off.
  const int cols = static_cast<int>(text.size()) * (GLYPH_WIDTH + style.spacing);
  // The range check comes first so that neighbour lookups may step off the grid without a negative
  // remainder or a read past the text. With an advance of 6, column 13 is column 1 of the third
  // letter.
  auto inkAt = [&](int col, int row) {
    if (col < 0 || row < 0 || col >= cols || row >= GLYPH_HEIGHT) return false;
    int advance = GLYPH_WIDTH + style.spacing;
    return Ink(text[static_cast<size_t>(col / advance)], col % advance, row);
  };
  // Box corners are relative to the text's top-left corner and are filled in for inked cells only,
  // so readers must test ink first.
  struct Cell {
    bool ink;
    float x0, y0, x1, y1;
  };
  std::vector<Cell> cells(static_cast<size_t>(cols) * GLYPH_HEIGHT);
  for (int row = 0; row < GLYPH_HEIGHT; ++row)
    for (int col = 0; col < cols; ++col) {
      Cell& c = cells[static_cast<size_t>(row) * cols + col];
      c.ink = inkAt(col, row);
      if (!c.ink) continue;
      float cx0 = static_cast<float>(col) * s, cy0 = static_cast<float>(row) * s;
      // At scale 4 and rounding 0.3, r is 1.2 and a lone cell shrinks to 1.2..2.8. The distance
      // function takes r off again, which restores the full size with round corners.
      c.x0 = cx0 + (inkAt(col - 1, row) ? 0 : r);
      c.x1 = cx0 + s - (inkAt(col + 1, row) ? 0 : r);
      c.y0 = cy0 + (inkAt(col, row - 1) ? 0 : r);
      c.y1 = cy0 + s - (inkAt(col, row + 1) ? 0 : r);
    }
  const float grow = style.outline;
  // How many cells away ink can still touch a pixel: outline, corner radius and one pixel of soft
  // edge. Scale 15 with outline 11 gives 16.5 / 15, rounded up to 2. Too small a value would cut
  // off the outline.
  const int reach = static_cast<int>(std::ceil((grow + r + 1.0f) / s));
  // Most pixels are deep inside a stroke or far from every stroke; a map of
  // the cells (with a margin of `reach`) answers those without a search.
  enum : uint8_t { FAR, NEAR, SOLID };
  const int mapCols = cols + 2 * reach, mapRows = GLYPH_HEIGHT + 2 * reach;
  std::vector<uint8_t> kind(static_cast<size_t>(mapCols) * mapRows, FAR);
  for (int mr = 0; mr < mapRows; ++mr)
    for (int mc = 0; mc < mapCols; ++mc) {
      int col = mc - reach, row = mr - reach;
      bool near = false, solid = inkAt(col, row);
      for (int dr = -reach; dr <= reach && !near; ++dr)
        for (int dc = -reach; dc <= reach && !near; ++dc) near = inkAt(col + dc, row + dr);
      for (int dr = -1; dr <= 1 && solid; ++dr)
        for (int dc = -1; dc <= 1 && solid; ++dc) solid = inkAt(col + dc, row + dr);
      kind[static_cast<size_t>(mr) * mapCols + mc] = solid ? SOLID : (near ? NEAR : FAR);
    }
  // Signed distance to the text (negative inside, down to -r), in the text's
  // unsheared frame.
  auto sdf = [&](float px, float py) {
    // The shear is zero at the bottom of the letters and grows upwards. With height 56 and slant
    // 0.15, the top edge moves 8.4 pixels to the right.
    float sx = px - x + (py - y - h) * style.slant;
    float sy = py - y;
    int col = static_cast<int>(std::floor(sx / s)), row = static_cast<int>(std::floor(sy / s));
    int mc = col + reach, mr = row + reach;
    if (mc < 0 || mr < 0 || mc >= mapCols || mr >= mapRows) return 1e9f;
    uint8_t k = kind[static_cast<size_t>(mr) * mapCols + mc];
    if (k == FAR) return 1e9f;
    if (k == SOLID) return -r;
    // Squared distances are compared and the root is taken once at the end. A NEAR cell has ink
    // within the same reach, so the search finds at least one box.
    float best = 1e18f;
    for (int rr = std::max(row - reach, 0); rr <= std::min(row + reach, GLYPH_HEIGHT - 1); ++rr)
      for (int cc = std::max(col - reach, 0); cc <= std::min(col + reach, cols - 1); ++cc) {
        const Cell& c = cells[static_cast<size_t>(rr) * cols + cc];
        if (!c.ink) continue;
        float dx = std::max({c.x0 - sx, 0.0f, sx - c.x1});
        float dy = std::max({c.y0 - sy, 0.0f, sy - c.y1});
        best = std::min(best, dx * dx + dy * dy);
      }
    return std::sqrt(best) - r;
  };
  // One distance field serves the shadow, the outline and the fill.
  const float w = TextWidth(text, style);
  // The slant pushes the top sideways by up to this much. It is added at both ends, so either sign
  // of slant fits.
  const float lean = std::abs(style.slant) * h;
  const float pad = grow + std::abs(style.shadow) + 2;
  const int fx0 = static_cast<int>(std::floor(x - pad - lean)),
            fy0 = static_cast<int>(std::floor(y - pad));
  const int fw = static_cast<int>(std::ceil(w + 2 * (pad + lean))) + 2,
            fh = static_cast<int>(std::ceil(h + 2 * pad)) + 2;
  std::vector<float> field(static_cast<size_t>(fw) * fh);
  for (int j = 0; j < fh; ++j)
    for (int i = 0; i < fw; ++i)
      field[static_cast<size_t>(j) * fw + i] =
          sdf(static_cast<float>(fx0 + i) + 0.5f, static_cast<float>(fy0 + j) + 0.5f);
  // Bilinear lookup that allows fractional shadow offsets. It reads the next column and row too,
  // so positions on the last ones count as far away.
  auto sample = [&](float fx, float fy) {
    int i = static_cast<int>(std::floor(fx)), j = static_cast<int>(std::floor(fy));
    if (i < 0 || j < 0 || i >= fw - 1 || j >= fh - 1) return 1e9f;
    float tx = fx - static_cast<float>(i), ty = fy - static_cast<float>(j);
    const float* f = &field[static_cast<size_t>(j) * fw + i];
    float top = f[0] + (f[1] - f[0]) * tx, bottom = f[fw] + (f[fw + 1] - f[fw]) * tx;
    return top + (bottom - top) * ty;
  };
  // Sampling back by the offset moves the shape right and down, and subtracting `grown` pushes its
  // edge outwards. The loops run further by the rounded-up offset so the shadow is not cut.
  auto layer = [&](float offset, float grown, auto&& shade) {
    int o = static_cast<int>(std::ceil(offset));
    for (int j = 0; j < fh + o; ++j)
      for (int i = 0; i < fw + o; ++i) {
        float d = sample(static_cast<float>(i) - offset, static_cast<float>(j) - offset) - grown;
        // Coverage is one half on the edge and goes from full to none over one pixel.
        float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (cover > 0)
          canvas.Blend(fx0 + i, fy0 + j, shade(static_cast<float>(fy0 + j) + 0.5f), cover);
      }
  };
  // The shadow uses the outline's width, so it matches the outlined shape rather than the bare
  // letters.
  if (style.shadow != 0) layer(style.shadow, grow, [&](float) { return style.shadowColor; });
  if (grow > 0) layer(0, grow, [&](float) { return style.outlineColor; });
  layer(0, 0, [&](float py) {
    return MixRgba(style.top, style.bottom, std::clamp((py - y) / h, 0.f, 1.f));
  });
}

void PixelFont::DrawCentred(ArtCanvas& canvas, std::string_view text, float cx, float cy,
                            const TextStyle& style) {
  Draw(canvas, text, cx - TextWidth(text, style) * 0.5f, cy - TextHeight(style) * 0.5f, style);
}

// The style is a copy, so the caller's stays unchanged. Spacing and rounding count in cells and
// slant is a ratio, so they follow the scale by themselves. The limit applies to the letters; an
// outline or shadow may reach beyond it.
void PixelFont::DrawFitted(ArtCanvas& canvas, std::string_view text, float cx, float cy,
                           float maxWidth, TextStyle style) {
  float w = TextWidth(text, style);
  if (w > maxWidth && w > 0) {
    float k = maxWidth / w;
    style.scale *= k;
    style.outline *= k;
    style.shadow *= k;
  }
  DrawCentred(canvas, text, cx, cy, style);
}

}  // namespace swish
