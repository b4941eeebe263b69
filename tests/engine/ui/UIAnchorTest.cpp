// Where anchored widgets land on screens of every shape: the canvas keeps the
// short side's units, anchors keep their offsets from their screen point (or
// the safe area's), panels shrink to fit, backgrounds grow to cover, mirrors
// swap sides, and text never goes below the minimum size.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"

namespace swish::testing {
namespace {

class UIAnchorTest : public ::testing::Test {
 public:
  Engine engine;
  GameObject* root = nullptr;

  void SetUp() override {
    engine.scenes().Register("UI", [this](Scene& s) {
      root = &s.CreateObject("UI Root");
      root->AddComponent<UIRoot>();
    });
    engine.LoadSceneNow("UI");
  }
  GameObject& Add(std::string name, Vector3 at, float width, float height,
                  GameObject* parent = nullptr) {
    GameObject& o = engine.activeScene()->CreateObject(std::move(name), parent ? parent : root);
    o.transform().SetLocalPosition(at);
    auto& w = o.AddComponent<Sprite>();
    w.width = width;
    w.height = height;
    return o;
  }
  void Screen(int w, int h, SafeArea safe = {}) {
    engine.platform().SetScreenSize(w, h);
    engine.platform().SetSafeArea(safe);
  }
  Vector2 Centre(const GameObject& o) {
    const auto c = WidgetCorners(*o.GetComponent<Widget>());
    return (c[0] + c[2]) * 0.5f;
  }
  Vector2 Size(const GameObject& o) {
    const auto c = WidgetCorners(*o.GetComponent<Widget>());
    return c[2] - c[0];
  }
};

TEST_F(UIAnchorTest, TheShortSideKeepsItsUnits) {
  struct Case {
    int w, h;
    Vector2 canvas;
  };
  for (const Case& c : {Case{480, 800, {819.6f, 1366}}, Case{540, 1170, {819.6f, 1775.8f}},
                        Case{800, 480, {1366, 819.6f}}, Case{768, 1024, {819.6f, 1092.8f}}}) {
    const Vector2 size = CanvasSize(c.w, c.h);
    EXPECT_NEAR(size.x, c.canvas.x, 0.05f) << c.w << 'x' << c.h;
    EXPECT_NEAR(size.y, c.canvas.y, 0.05f) << c.w << 'x' << c.h;
    const Vector2 corner = ScreenToCanvas({0, 0}, c.w, c.h);
    EXPECT_NEAR(glm::length(CanvasToScreen(corner, c.w, c.h)), 0, 1e-3f);
  }
  // The reference screen keeps the exact numbers it always had.
  EXPECT_EQ(CanvasSize(480, 800), Vector2(CANVAS_HEIGHT * 480 / 800, CANVAS_HEIGHT));
  EXPECT_EQ(CanvasPixelsPerUnit(480, 800), 800 / CANVAS_HEIGHT);
}

TEST_F(UIAnchorTest, AnAnchorKeepsItsOffsetFromItsScreenPoint) {
  GameObject& corner = Add("Corner", {336, 580, 0}, 110, 110);
  AnchorTo(corner, anchors::TOP_RIGHT);
  GameObject& bottom = Add("Bottom", {0, -640, 0}, 300, 30);
  AnchorTo(bottom, anchors::BOTTOM);
  GameObject& plain = Add("Plain", {100, 50, 0}, 10, 10);
  AnchorTo(plain, anchors::CENTRE);

  Screen(480, 800);
  EXPECT_EQ(Centre(corner), Vector2(336, 580)) << "the reference screen moves nothing";
  Screen(540, 1170);
  const Vector2 half = CanvasSize(540, 1170) * 0.5f;
  EXPECT_NEAR(Centre(corner).x, half.x - (409.8f - 336), 0.01f);
  EXPECT_NEAR(Centre(corner).y, half.y - (683 - 580), 0.01f);
  EXPECT_NEAR(Centre(bottom).y, -half.y + 43, 0.01f);
  EXPECT_EQ(Centre(plain), Vector2(100, 50));
  EXPECT_EQ(Size(corner), Vector2(110, 110)) << "sized by the short side";

  // The safe area pushes edge anchors in, in pixels of this screen.
  Screen(540, 1170, {0, 60, 30, 40});
  const float k = CanvasPixelsPerUnit(540, 1170);
  EXPECT_NEAR(Centre(corner).x, half.x - 30 / k - 73.8f, 0.01f);
  EXPECT_NEAR(Centre(corner).y, half.y - 60 / k - 103, 0.01f);
  EXPECT_NEAR(Centre(bottom).y, -half.y + 40 / k + 43, 0.01f);
  // The centre is the safe area's centre.
  EXPECT_NEAR(Centre(plain).x, 100 - 15 / k, 0.01f);
  EXPECT_NEAR(Centre(plain).y, 50 - 10 / k, 0.01f);

  // Mirrored: the other corner, the same distance from its edges.
  corner.GetComponent<UIAnchor>()->mirrorX = true;
  EXPECT_NEAR(Centre(corner).x, -half.x + 73.8f, 0.01f);
}

TEST_F(UIAnchorTest, PanelsShrinkToFitAndBackgroundsGrowToCover) {
  GameObject& panel = Add("Panel", {0, -20, 0}, 700, 1120);
  FitPanel(panel, {700, 1200});
  GameObject& child = Add("Row", {0, 400, 0}, 600, 60, &panel);
  GameObject& back = Add("Back", {}, 819.6f, 1366);
  UIAnchor& cover = AnchorTo(back, anchors::CENTRE);
  cover.safeArea = false;
  cover.coverScreen = true;
  cover.fitSize = {819.6f, 1366};

  Screen(480, 800);
  EXPECT_EQ(Size(panel), Vector2(700, 1120));
  EXPECT_EQ(Size(back), Vector2(819.6f, 1366));
  Screen(800, 480);  // landscape: 1366 x 819.6
  const float fit = 819.6f / 1200;
  EXPECT_NEAR(Size(panel).y, 1120 * fit, 0.01f);
  EXPECT_NEAR(Centre(child).y, (-20 + 400) * fit, 0.01f) << "the panel's rows shrink with it";
  EXPECT_GE(Size(back).x, 1366 - 0.01f);
  EXPECT_GE(Size(back).y, 819.6f - 0.01f);
  EXPECT_NEAR(Size(back).x / Size(back).y, 819.6f / 1366, 1e-4f) << "keeps its shape";
}

TEST_F(UIAnchorTest, TextIsNeverDrawnBelowTheMinimum) {
  GameObject& o = engine.activeScene()->CreateObject("Label", root);
  auto& label = o.AddComponent<Label>();
  label.text = "Goal";
  struct Case {
    int w, h, fontSize;
    float scale;
    float drawn;
  };
  // 2.5 % of the short side, at least 12: 12 at 480, 27 at 1080.
  const Case cases[] = {
      {480, 800, 30, 1, 30 * 800 / 1366.0f},  // large enough as laid out
      {480, 800, 16, 1, 12},
      {1080, 2340, 16, 1, 27},
      {800, 480, 30, 0.6f, 12},                         // a fitted landscape panel
      {480, 800, 30, 0.3f, 30 * 0.3f * 800 / 1366.0f},  // mid-way through opening
  };
  for (const Case& c : cases) {
    Screen(c.w, c.h);
    label.fontSize = c.fontSize;
    o.transform().SetLocalScale(Vector3(c.scale));
    EXPECT_NEAR(LabelTextPixels(label, engine.platform()).drawn, c.drawn, 0.01f)
        << c.w << 'x' << c.h << " font " << c.fontSize << " scale " << c.scale;
  }
  EXPECT_EQ(MinTextPixels(480, 800), 12);
  EXPECT_EQ(MinTextPixels(1080, 2340), 27);
}

}  // namespace
}  // namespace swish::testing
