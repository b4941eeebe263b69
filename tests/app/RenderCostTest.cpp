// What the renderer saves on large screens and behind covered pixels: the
// render scale it picks, the fragments it shades (counted by the renderer), and
// that the widget layer stays at the screen's own resolution.
#include <gtest/gtest.h>

#include "app/RenderFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "game/core/PlayerPrefs.h"

namespace swish::test {
namespace {

TEST(RenderScale, ChosenFromTheScreenSizeUnlessTheSettingSaysOtherwise) {
  struct Case {
    int w, h;
    float setting, scale;  // scale < 0: the largest within the pixel budget
  };
  for (const Case& k :
       {Case{480, 800, 0, 1}, Case{1080, 1080, 0, 1}, Case{1080, 2340, 0, -1},
        Case{2340, 1080, 0, -1}, Case{1440, 3200, 0, -1}, Case{1080, 2340, 0.8f, 0.8f},
        Case{1080, 2340, 1, 1}, Case{480, 800, 0.5f, 0.5f},
        Case{480, 800, 0.05f, GlRenderer::MIN_RENDER_SCALE}, Case{480, 800, 3, 1}}) {
    const float s = GlRenderer::RenderScaleFor(k.w, k.h, k.setting);
    if (k.scale > 0) {
      EXPECT_FLOAT_EQ(s, k.scale) << k.w << "x" << k.h << " setting " << k.setting;
    } else {
      const double drawn = k.w * s * k.h * s;
      EXPECT_LE(drawn, GlRenderer::MAX_SCENE_PIXELS * 1.0001) << k.w << "x" << k.h;
      EXPECT_GT(drawn, GlRenderer::MAX_SCENE_PIXELS * 0.99) << k.w << "x" << k.h;
    }
  }
}

// Two screen-filling walls, the far one made first; a label on top.
class RenderCostTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::ResetStatics(); }
  void TearDown() override { PlayerPrefs::ResetStatics(); }

  void Load(Material::Blend nearBlend, float nearAlpha, bool coveringSprite) {
    engine.scenes().Register("Walls", [=, this](Scene& s) {
      GameObject& cam = s.CreateObject("Main Camera");
      cam.transform().SetPosition({0, 0, -5});
      cam.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
      for (float z : {4.0f, 0.0f}) {
        GameObject& wall = s.CreateObject("Wall");
        wall.transform().SetPosition({0, 0, z});
        auto& r = wall.AddComponent<MeshRenderer>();
        r.mesh = Mesh::Quad(40, 40);
        const bool near = z == 0;
        r.material = Material::Make(
            "wall", {near ? 1.0f : 0.0f, near ? 0.0f : 1.0f, 0, near ? nearAlpha : 1.0f});
        r.material->shading = Material::Shading::Unlit;
        if (near) r.material->blend = nearBlend;
      }
      GameObject& root = s.CreateObject("UI Root");
      root.AddComponent<UIRoot>();
      GameObject& label = s.CreateObject("Hello", &root);
      label.transform().SetLocalPosition({0, 500, 0});
      auto& l = label.AddComponent<Label>();
      l.text = "Hello";
      l.fontSize = 60;
      l.width = 400;
      l.height = 100;
      if (coveringSprite) {
        GameObject& cover = s.CreateObject("Cover", &root);
        auto& sp = cover.AddComponent<Sprite>();
        sp.width = 3000;
        sp.height = 3000;
        sp.color = {0, 0, 1, 1};
        sp.depth = -1;  // under the label
      }
    });
    engine.LoadSceneNow("Walls");
    engine.Frame(1 / 60.f);
  }

  Engine engine;
};

TEST_F(RenderCostTest, OpaquePixelsHideWhatIsBehindThemFromTheShader) {
  struct Case {
    const char* what;
    Material::Blend blend;
    float alpha;
    bool cover;
    double walls;  // fragments per pixel the walls and cover shade
    int cameras;
  };
  for (const Case& k : {
           Case{"opaque near wall drawn first", Material::Blend::Opaque, 1, false, 1, 1},
           Case{"see-through in name only draws as opaque", Material::Blend::Transparent, 1, false,
                1, 1},
           Case{"a see-through wall shows the far one", Material::Blend::Transparent, 0.5f, false,
                2, 1},
           Case{"a screen-filling sprite hides the 3D view", Material::Blend::Transparent, 0.5f,
                true, 1, 0},
       }) {
    Load(k.blend, k.alpha, k.cover);
    RenderProbe probe(engine);
    probe.Draw();
    EXPECT_EQ(probe.renderer().lastFrameStats().cameras, k.cameras) << k.what;
    const double overdraw = probe.renderer().MeasureOverdraw(*engine.activeScene());
    // The label adds a little on top of the walls.
    EXPECT_GT(overdraw, k.walls) << k.what;
    EXPECT_LT(overdraw, k.walls + 0.05) << k.what;
  }
}

TEST_F(RenderCostTest, ARenderScaleShrinksTheSceneButNotTheWidgets) {
  Load(Material::Blend::Opaque, 1, false);
  RenderProbe probe(engine);
  const Picture full = probe.Draw();
  EXPECT_EQ(probe.renderer().lastFrameStats().renderScale, 1);
  PlayerPrefs::Current().renderScale = 0.5f;
  const Picture half = probe.Draw();
  EXPECT_EQ(probe.renderer().lastFrameStats().renderScale, 0.5f);
  ASSERT_EQ(half.width, full.width);
  // The near wall still fills the screen, red.
  EXPECT_GT(half.At(20, 20).r, 240);
  EXPECT_EQ(half.At(20, 20).g, 0);
  // The label's pixels are the same ones, at full resolution.
  const int top = full.height * 3 / 4, bottom = full.height;
  auto white = [](Rgb c) { return c.g > 200 && c.b > 200; };
  const int drawn = full.Count(0, top, full.width, bottom, white);
  ASSERT_GT(drawn, 200) << "the label is missing";
  EXPECT_EQ(half.Count(0, top, half.width, bottom, white), drawn);
  int same = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < full.width; ++x)
      if (white(full.At(x, y)) && white(half.At(x, y))) ++same;
  EXPECT_EQ(same, drawn);
  // The count: a quarter of the screen's pixels for the walls, the copy up, the label.
  const double overdraw = probe.renderer().MeasureOverdraw(*engine.activeScene());
  EXPECT_GT(overdraw, 1.25);
  EXPECT_LT(overdraw, 1.3);
}

}  // namespace
}  // namespace swish::test
