// The real home page drawn offscreen: the logo, a mode button and its caption
// where the widget layer puts them, and the Chinese captions drawn as Chinese.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GlRenderer.h"
#include "app/SdlText.h"
#include "app/SdlWindow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"
#include "game/core/Config.h"
#include "game/persistence/PersistenceBinding.h"
#include "game/screens/CoverUI.h"
#include "scenes/Scenes.h"

namespace swish::testing {
namespace {

// Pixels take four bytes each, row after row. At width 480, pixel (10, 2) starts at byte (2 * 480
// + 10) * 4 = 3880. With the bottom row first, y grows upwards as it does on the canvas.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows bottom first
  // Counts the differing pixels in a rectangle whose upper bounds are exclusive. The rectangle is
  // clipped to this picture only, and this picture's width indexes both buffers, so the two must
  // have the same size.
  int Diff(const Picture& o, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
        // The red, green and blue differences are summed and alpha is left out. A change of 10 in
        // each channel gives 30 and is still ignored; 31 counts.
        int d = 0;
        for (int k = 0; k < 3; ++k) d += std::abs(rgba[i + k] - o.rgba[i + k]);
        if (d > 30) ++n;
      }
    return n;
  }
};

// One window serves every test in the process and is deliberately kept until exit. A failed open
// is reported as a test failure, yet the window object is still returned.
SdlWindow& Window() {
  static SdlWindow* window = [] {
    // SDL picks its video driver when it starts, so the variable has to be set before the window
    // opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto* w = new SdlWindow();
    std::string error;
    if (!w->Open({"home-test", 480, 800, false, false}, error)) ADD_FAILURE() << error;
    return w;
  }();
  return *window;
}

// The home page in one language, drawn offscreen.
class HomePageDrawing : public ::testing::Test {
 protected:
  // Brings the page to rest and then attaches the renderer. The language, the settings and the
  // persistence binding are all in place before the scene loads, so its first frame already runs
  // with them.
  void Open(const char* language) {
    Config::ResetStatics();
    CoverUI::languageOverride = language;
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array and not a literal.
    char pattern[] = "/tmp/swish-home-render-XXXXXX";
    folder_ = mkdtemp(pattern);
    EngineSettings settings;
    settings.platform.dataFolder = folder_;
    settings.platform.deviceId = "home-render";
    settings.assetFolder = std::string(SWISH_SOURCE_DIR) + "/assets";
    engine_ = std::make_unique<Engine>(settings);
    engine_->log().SetEchoToStderr(false);
    PersistenceBinding::Bind(*engine_);
    RegisterScenes(*engine_);
    engine_->LoadSceneNow("HomePage");
    for (int i = 0; i < 120; ++i) engine_->Frame(1 / 60.f);  // the buttons have slid in
    Window();
    text_ = std::make_unique<SdlText>(engine_->log());
    renderer_ = std::make_unique<GlRenderer>(*engine_, text_.get());
    std::string error;
    // A fatal failure here leaves only this function, but since it runs within SetUp, GoogleTest
    // then skips the test body and still calls TearDown.
    ASSERT_TRUE(renderer_->Init(error)) << error;
  }
  // The renderer was given the engine and the text object, and the text object was given the
  // engine's log, so they are released in the reverse order of creation. The folder goes last,
  // after the engine that uses it.
  void TearDown() override {
    renderer_.reset();
    text_.reset();
    engine_.reset();
    PersistenceBinding::ResetStatics();
    Config::ResetStatics();
    CoverUI::languageOverride.clear();
    std::filesystem::remove_all(folder_);
  }

  // No engine frame runs here, so two successive pictures show the same moment and differ only by
  // what the test switched between them.
  Picture Draw() {
    Picture p;
    renderer_->Render(*engine_->activeScene());
    EXPECT_TRUE(renderer_->ReadPixels(p.width, p.height, p.rgba));
    return p;
  }

  // The widget's rectangle in pixels, a little grown: x0, y0, x1, y1.
  static std::array<int, 4> PixelRect(const Widget& w) {
    const auto c = WidgetCorners(w);
    // The canvas origin is the screen centre, and both axes scale by height. The numbers assume
    // the 480 × 800 window: canvas (0, CANVAS_HEIGHT / 2) maps to (240, 800), the middle of the
    // top edge.
    auto px = [](Vector2 v) {
      return Vector2(240 + v.x * 800 / CANVAS_HEIGHT, 400 + v.y * 800 / CANVAS_HEIGHT);
    };
    const Vector2 lo = px(c[0]), hi = px(c[2]);
    return {static_cast<int>(lo.x) - 2, static_cast<int>(lo.y) - 2, static_cast<int>(hi.x) + 2,
            static_cast<int>(hi.y) + 2};
  }

  // Hides the object and checks that the picture changes inside its widget's
  // rectangle and (almost) nowhere else; returns the changed pixels inside.
  int CheckDrawnInPlace(GameObject& o, const Picture& full) {
    const Widget* w = o.GetComponent<Widget>();
    EXPECT_NE(w, nullptr) << o.name();
    if (!w) return 0;
    const auto r = PixelRect(*w);
    o.SetActive(false);
    const Picture without = Draw();
    // Switched back on before anything is checked, so the caller can go on comparing other objects
    // with the same full picture.
    o.SetActive(true);
    const int inside = full.Diff(without, r[0], r[1], r[2], r[3]);
    const int all = full.Diff(without, 0, 0, full.width, full.height);
    EXPECT_GT(inside, 20) << o.name() << " is not drawn in its rectangle";
    // At least nine tenths of the change must fall inside, in whole numbers: with 105 changed
    // pixels, 945 / 10 gives a minimum of 94.
    EXPECT_GE(inside, all * 9 / 10) << o.name() << " is drawn outside its rectangle";
    return inside;
  }

  std::string folder_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SdlText> text_;
  std::unique_ptr<GlRenderer> renderer_;
};

class HomeRenderTest : public HomePageDrawing, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override { Open(GetParam()); }
};

class ChineseHomeRenderTest : public HomePageDrawing {
 protected:
  void SetUp() override { Open("cn"); }
};

TEST_P(HomeRenderTest, LogoButtonAndCaptionAreDrawnWhereTheyBelong) {
  Scene& scene = *engine_->activeScene();
  // This one picture is the reference for all the checks below, which works because each of them
  // restores the object it hides.
  const Picture full = Draw();
  ASSERT_EQ(full.width, 480);
  GameObject* button = scene.Find("ToulanjiBtn");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->GetComponent<Button>(), nullptr);
  GameObject& caption = button->transform().Find("Label")->gameObject();
  EXPECT_EQ(caption.GetComponent<Label>()->text,
            std::string(GetParam()) == "cn" ? "时间赛" : "Race");
  CheckDrawnInPlace(*button, full);
  const int ink = CheckDrawnInPlace(caption, full);
  EXPECT_GT(ink, 150) << "the caption has too little ink to be legible text";
  CheckDrawnInPlace(*scene.Find("Logo"), full);
  CheckDrawnInPlace(scene.Find("SoundBtn")->transform().GetChild(0)->gameObject(), full);
}

TEST_F(ChineseHomeRenderTest, CaptionsAreDrawnWithChineseGlyphs) {
  ASSERT_TRUE(text_->available()) << "no CJK font";
  // A character the font lacks draws as its "missing" box; the captions must
  // not look like a row of those.
  TextImage chinese, missing;
  // Both strings have five characters and are rasterized at the same size, so the comparison is
  // between the glyphs themselves.
  ASSERT_TRUE(text_->Rasterize("三分球大赛", 40, chinese));
  ASSERT_TRUE(text_->Rasterize("\xEE\x80\x80\xEE\x80\x81\xEE\x80\x82\xEE\x80\x83\xEE\x80\x84", 40,
                               missing));
  EXPECT_NE(chinese.rgba, missing.rgba);
  int inked = 0;
  // Starts at byte 3 and steps by 4 to read alpha alone, counting the pixels that are more than
  // half opaque.
  for (size_t i = 3; i < chinese.rgba.size(); i += 4) inked += chinese.rgba[i] > 128;
  EXPECT_GT(inked, 200);
  // Ties the check to the page: the button must carry the very string that was rasterized above.
  EXPECT_EQ(engine_->activeScene()
                ->Find("ThreePointBtn")
                ->transform()
                .Find("Label")
                ->gameObject()
                .GetComponent<Label>()
                ->text,
            "三分球大赛");
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeRenderTest, ::testing::Values("en", "cn"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace swish::testing
