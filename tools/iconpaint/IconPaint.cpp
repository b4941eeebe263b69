// Build step: paints the game's icon at each size asked for and writes it,
// with its scalable SVG, as a freedesktop icon theme tree:
// OUT/hicolor/NxN/apps/NAME.png and OUT/hicolor/scalable/apps/NAME.svg.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/art/AppIcon.h"

// stb's code is not written for -Wextra.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

// The icon's detail (seams a few units wide) blurs away below this.
constexpr int MIN_SIZE = 16;
constexpr int MAX_SIZE = 1024;

// Returns false in every case, so that a caller can report and fail in one expression, as
// MakeFolder does.
bool Fail(const char* program, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", program, what.c_str());
  return false;
}

// Makes missing parents as well, and a folder that already exists is no error. The error_code form
// reports a failure instead of throwing.
bool MakeFolder(const char* program, const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return !ec || Fail(program, "cannot make " + folder.string() + ": " + ec.message());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER ICON_NAME SIZE...\n", argv[0]);
    return 2;
  }
  const fs::path theme = fs::path(argv[1]) / "hicolor";
  const std::string name = argv[2];
  // Each size is checked and painted in turn, so icons made before a bad size stay on disk when
  // the run stops.
  for (int i = 3; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    // end stands at the first character strtol did not take, so "48px" is refused. An empty
    // argument reads as 0 and fails the lower bound, and the upper bound keeps the cast to int
    // below within range.
    if (*end != '\0' || size < MIN_SIZE || size > MAX_SIZE) {
      std::fprintf(stderr, "%s: a size is %d to %d pixels, not '%s'\n", argv[0], MIN_SIZE, MAX_SIZE,
                   argv[i]);
      return 2;
    }
    const std::string dimension = std::to_string(size) + "x" + std::to_string(size);
    const fs::path folder = theme / dimension / "apps";
    if (!MakeFolder(argv[0], folder)) return 1;
    const auto icon = swish::art::PaintAppIcon(static_cast<int>(size));
    const fs::path file = folder / (name + ".png");
    // The last argument is the length of a row in bytes, four to a pixel: 192 for a 48-pixel icon.
    if (!stbi_write_png(file.c_str(), icon->width, icon->height, 4, icon->rgba.data(),
                        icon->width * 4)) {
      Fail(argv[0], "cannot write " + file.string());
      return 1;
    }
  }
  const fs::path scalable = theme / "scalable" / "apps";
  if (!MakeFolder(argv[0], scalable)) return 1;
  const fs::path svg = scalable / (name + ".svg");
  std::ofstream out(svg, std::ios::binary | std::ios::trunc);
  out << swish::art::AppIconSvg();
  // Flushed before the test, because a write error may show only once the buffered bytes go out. A
  // failed open is caught here too, since the stream stays in its failed state.
  if (!out.flush()) {
    Fail(argv[0], "cannot write " + svg.string());
    return 1;
  }
  // Reached only when every size was written, so argc - 3 is the number painted.
  std::printf("painted %d icon sizes and %s\n", argc - 3, svg.c_str());
  return 0;
}
