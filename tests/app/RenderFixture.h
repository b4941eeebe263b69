// An offscreen GLES context shared by the render tests, and reading the
// pictures they draw.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GlRenderer.h"
#include "app/SdlText.h"
#include "app/SdlWindow.h"
#include "engine/Engine.h"
#include "engine/Math.h"

namespace swish::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows bottom first, like the game's screen pixels
  Rgb At(int x, int y) const;
  Rgb At(Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // Pixels of the box [x0, x1) × [y0, y1) that pass `test`.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;
  int DistinctColours() const;
};

// One hidden offscreen window for the whole test program.
SdlWindow& OffscreenWindow();

// Draws the engine's active scene once and reads it back.
class RenderProbe {
 public:
  explicit RenderProbe(Engine& engine);
  Picture Draw();
  GlRenderer& renderer() { return *renderer_; }
  SdlText& text() { return *text_; }

 private:
  Engine& engine_;
  std::unique_ptr<SdlText> text_;
  std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace swish::test
