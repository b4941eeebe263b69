// swish_contactsheet OUT.png|OUT.jpg COLUMNS HEIGHT IN.png...
// Scales every picture to HEIGHT pixels (keeping its shape) and lays them out
// left to right, COLUMNS to a row, on a dark sheet.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// stb is not written for -Wextra.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

constexpr int GAP = 8;
constexpr unsigned char BACKDROP = 24;
// Sheets for the repository: small, and screenshots survive it well.
constexpr int JPEG_QUALITY = 82;

// Rows are packed from the top with three bytes a pixel and no padding, so pixel (x, y) starts at
// rgb[(y * width + x) * 3].
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

bool Load(const char* path, int height, Picture& out) {
  int w = 0, h = 0, n = 0;
  // The final 3 asks stb for RGB whatever the file holds; n receives the file's own channel count,
  // which must not be used as the layout of data.
  unsigned char* data = stbi_load(path, &w, &h, &n, 3);
  if (!data) return false;
  out.height = height;
  // The division rounds down: 1920 x 1080 at height 200 becomes 355 wide. A very narrow picture
  // would come out as 0, so the width is kept at 1 or more.
  out.width = std::max(1, w * height / h);
  out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
  const int ok = stbir_resize_uint8(data, w, h, 0, out.rgb.data(), out.width, out.height, 0, 3);
  stbi_image_free(data);
  return ok != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: swish_contactsheet OUT.png COLUMNS HEIGHT IN.png...\n");
    return 2;
  }
  // atoi gives 0 for text that is not a number; the lower bound of 1 keeps the divisions by
  // columns below valid.
  const int columns = std::max(1, std::atoi(argv[2]));
  const int height = std::clamp(std::atoi(argv[3]), 16, 4096);
  std::vector<Picture> pictures;
  for (int i = 4; i < argc; ++i) {
    Picture p;
    // One unreadable picture ends the run before the sheet is written.
    if (!Load(argv[i], height, p)) {
      std::fprintf(stderr, "swish_contactsheet: cannot read %s\n", argv[i]);
      return 1;
    }
    pictures.push_back(std::move(p));
  }
  // Every cell takes the width of the widest picture, so the columns line up.
  int cell = 0;
  for (const Picture& p : pictures) cell = std::max(cell, p.width);
  const int count = static_cast<int>(pictures.size());
  // Rounded up: 7 pictures in 3 columns need 3 rows. With fewer pictures than columns, cols trims
  // the sheet to the cells in use.
  const int rows = (count + columns - 1) / columns;
  const int cols = std::min(columns, count);
  // One gap leads and one follows each cell: 3 cells of 100 make 8 + 3 * 108 = 332 pixels.
  const int width = GAP + cols * (cell + GAP), sheetHeight = GAP + rows * (height + GAP);
  std::vector<unsigned char> sheet(
      static_cast<size_t>(width) * static_cast<size_t>(sheetHeight) * 3, BACKDROP);
  for (int i = 0; i < count; ++i) {
    const Picture& p = pictures[static_cast<size_t>(i)];
    // A narrower picture is centred in its cell: 60 wide in a cell of 100, second column, starts
    // at 8 + 108 + 20 = 136.
    const int x0 = GAP + (i % columns) * (cell + GAP) + (cell - p.width) / 2;
    const int y0 = GAP + (i / columns) * (height + GAP);
    // Copied row by row, because a row of the sheet is longer than a row of the picture.
    for (int y = 0; y < p.height; ++y)
      std::copy_n(&p.rgb[static_cast<size_t>(y) * static_cast<size_t>(p.width) * 3],
                  static_cast<size_t>(p.width) * 3,
                  &sheet[(static_cast<size_t>(y0 + y) * static_cast<size_t>(width) +
                          static_cast<size_t>(x0)) *
                         3]);
  }
  const std::string out = argv[1];
  // The length is checked first so that the subtraction cannot wrap round. Any ending but ".jpg"
  // gives a PNG.
  const bool jpeg = out.size() > 4 && out.compare(out.size() - 4, 4, ".jpg") == 0;
  const int written =
      jpeg ? stbi_write_jpg(argv[1], width, sheetHeight, 3, sheet.data(), JPEG_QUALITY)
           : stbi_write_png(argv[1], width, sheetHeight, 3, sheet.data(), width * 3);
  if (!written) {
    std::fprintf(stderr, "swish_contactsheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
