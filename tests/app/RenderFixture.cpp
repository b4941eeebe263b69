/*
 * Opens one window for the test process, renders a scene through it and copies the frame into a
 * Picture that tests query by pixel. The window must exist before a renderer is initialised, so
 * each probe asks for it first. Failures to open, initialise or read back are recorded as test
 * failures, and the calls still return.
 */
#include "app/RenderFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/Scene.h"

namespace swish::test {

Rgb Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  // Four bytes a pixel: in a picture 480 wide, (1, 2) starts at byte (2 × 480 + 1) × 4 = 3844.
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

int Picture::Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (test(At(x, y))) ++n;
  return n;
}

int Picture::DistinctColours() const {
  std::set<uint32_t> seen;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    seen.insert(static_cast<uint32_t>(rgba[i]) << 16 | static_cast<uint32_t>(rgba[i + 1]) << 8 |
                rgba[i + 2]);
  return static_cast<int>(seen.size());
}

SdlWindow& OffscreenWindow() {
  static SdlWindow* window = [] {
    // Set before Open, where SDL chooses its video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto* w = new SdlWindow();
    std::string error;
    if (!w->Open({"test", 480, 800, false, false}, error)) ADD_FAILURE() << error;
    return w;
  }();
  return *window;
}

RenderProbe::RenderProbe(Engine& engine) : engine_(engine) {
  OffscreenWindow();
  text_ = std::make_unique<SdlText>(engine.log());
  renderer_ = std::make_unique<GlRenderer>(engine, text_.get());
  std::string error;
  EXPECT_TRUE(renderer_->Init(error)) << error;
}

Picture RenderProbe::Draw() {
  Picture p;
  if (Scene* scene = engine_.activeScene()) renderer_->Render(*scene);
  EXPECT_TRUE(renderer_->ReadPixels(p.width, p.height, p.rgba));
  return p;
}

}  // namespace swish::test
