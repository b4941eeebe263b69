// The renderer against a small scene whose picture is known: a lit box, a
// single-sided textured quad (top half green, bottom half blue), a label in
// English and one in Chinese, and a sprite button.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/RenderFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"

namespace swish::test {
namespace {

// A 4 × 4 texture with rows 0 and 1 green and rows 2 and 3 blue. Row 0 is the top, the opposite of
// Picture, whose rows start at the bottom.
std::shared_ptr<Texture> SolidHalves(std::string name, uint8_t topG, uint8_t bottomB) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = 4;
  t->height = 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      bool top = y < 2;
      t->rgba.insert(t->rgba.end(), {0, static_cast<uint8_t>(top ? topG : 0),
                                     static_cast<uint8_t>(top ? 0 : bottomB), 255});
    }
  t->repeat = false;
  return t;
}

// An atlas whose right half is orange: the button's sprite.
void RegisterAtlas(Engine& engine) {
  auto t = std::make_shared<Texture>();
  t->name = "ui_atlas";
  t->width = 16;
  t->height = 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      t->rgba.insert(t->rgba.end(), x >= 8 ? std::initializer_list<uint8_t>{255, 128, 0, 255}
                                           : std::initializer_list<uint8_t>{0, 0, 0, 0});
  t->repeat = false;
  engine.textures().Register(t);
  // The rect starts at x = 8 and is 8 × 8, exactly the orange half. A slip to the left would bring
  // in transparent pixels and leave the button partly unpainted.
  engine.textures().RegisterSprite("UI", "btn_orange", {"ui_atlas", 8, 0, 8, 8});
}

struct Receiver : ClickReceiver {
  std::vector<std::string> clicks;
  void UIActive(GameObject& button) override { clicks.push_back(button.name()); }
};

// GoogleTest builds a new fixture for each test, so a changed label, alpha or switched-off button
// in one test does not reach the next.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.textures().Register(SolidHalves("halves", 255, 255));
    RegisterAtlas(engine);
    engine.scenes().Register("Fixture", [this](Scene& s) { Build(s); });
    engine.LoadSceneNow("Fixture");
    engine.Frame(1 / 60.f);
  }

  void Build(Scene& s) {
    GameObject& cam = s.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -5});
    Camera& c = cam.AddComponent<Camera>();
    c.backgroundColor = {0.1f, 0.1f, 0.3f, 1};
    camera = &c;

    GameObject& sun = s.CreateObject("Sun");
    sun.transform().SetRotation(Euler(0, 0, 0));  // shining along +Z, onto the faces we see
    sun.AddComponent<Light>().ambient = {0.2f, 0.2f, 0.2f, 1};

    GameObject& box = s.CreateObject("Box");
    box.transform().SetPosition({0, 1.2f, 0});
    auto& br = box.AddComponent<MeshRenderer>();
    br.mesh = Mesh::Box({1, 1, 1});
    br.material = Material::Make("red", {0.9f, 0.1f, 0.1f, 1});
    // With no highlight, the front face's brightness comes from the light's diffuse and ambient
    // parts alone.
    br.material->specular = 0;

    GameObject& quad = s.CreateObject("Quad");
    quad.transform().SetPosition({0, -1.2f, 0});
    auto& qr = quad.AddComponent<MeshRenderer>();
    qr.mesh = Mesh::Quad(1.5f, 1.5f);
    qr.material = Material::Make("halves", {1, 1, 1, 1}, "halves");
    qr.material->shading = Material::Shading::Unlit;

    GameObject& root = s.CreateObject("UI Root");
    root.AddComponent<UIRoot>();
    GameObject& hello = s.CreateObject("Hello", &root);
    hello.transform().SetLocalPosition({0, 610, 0});
    auto& hl = hello.AddComponent<Label>();
    hl.text = "Hello";
    hl.fontSize = 60;
    hl.width = 400;
    hl.height = 100;
    GameObject& cn = s.CreateObject("Chinese", &root);
    cn.transform().SetLocalPosition({0, 500, 0});
    auto& cl = cn.AddComponent<Label>();
    cl.text = "你好世界";
    cl.fontSize = 60;
    cl.color = {1, 1, 0, 1};
    cl.width = 400;
    cl.height = 100;

    GameObject& btn = s.CreateObject("PlayBtn", &root);
    btn.transform().SetLocalPosition({0, -520, 0});
    auto& sp = btn.AddComponent<Sprite>();
    sp.atlas = "UI";
    sp.spriteName = "btn_orange";
    sp.width = 300;
    sp.height = 120;
    btn.AddComponent<Button>().receiver = &receiver;
  }

  // Maps canvas units, with their origin at the centre of the screen, to pixels of the 480 × 800
  // window counted from the bottom left. Both axes use the height's scale, so shapes keep their
  // proportions. At 88 px for 150 units, the button's y of -520 lands about 305 px below the
  // centre, near y = 95.
  Vector2 CanvasToScreen(Vector2 c) const {
    return {240 + c.x * 800 / CANVAS_HEIGHT, 400 + c.y * 800 / CANVAS_HEIGHT};
  }

  Engine engine;
  // Owned by the scene. Build sets it, so it is valid only while that scene stays loaded.
  Camera* camera = nullptr;
  // The button keeps this object's address, and the click test reads the names collected here.
  Receiver receiver;
};

bool Reddish(Rgb c) {
  return c.r > 120 && c.g < 60 && c.b < 60;
}
bool White(Rgb c) {
  return c.r > 200 && c.g > 200 && c.b > 200;
}
bool Yellow(Rgb c) {
  // Blue separates this from White: yellow needs it below 80, white above 200, so no pixel counts
  // as both.
  return c.r > 200 && c.g > 200 && c.b < 80;
}
bool Orange(Rgb c) {
  // Centred on the sprite's 255, 128, 0, with room for small rounding differences but not for
  // blending: at half alpha the red falls far below 230.
  return c.r > 230 && c.g > 100 && c.g < 160 && c.b < 30;
}

TEST_F(RendererTest, DrawsTheSceneWhereTheCameraSeesIt) {
  RenderProbe probe(engine);
  Picture p = probe.Draw();
  // CanvasToScreen and the fixed pixel positions in these tests hold for this size only, so
  // another size stops the test here.
  ASSERT_EQ(p.width, 480);
  ASSERT_EQ(p.height, 800);
  EXPECT_GT(p.DistinctColours(), 20) << "the frame is nearly blank";

  // Background in the corner.
  Rgb bg = p.At(5, 5);
  // The background's blue is 0.3, and 0.3 × 255 = 76.5.
  EXPECT_NEAR(bg.b, 77, 3);

  // The box's lit front face: red, brighter than ambient alone.
  Vector3 boxAt = camera->WorldToScreenPoint({0, 1.2f, 0});
  Rgb box = p.At(Vector2(boxAt));
  EXPECT_TRUE(Reddish(box)) << box.r << "," << box.g << "," << box.b;
  // The bar is 60 % of the material's own red, 0.9 × 255 × 0.6 ≈ 138, well above the 0.2 set as
  // ambient, so the sun has to reach the face.
  EXPECT_GT(box.r, 0.9 * 255 * 0.6);

  // The quad is single-sided and faces the camera, so it is only there if
  // the winding and culling agree; its texture's top rows are at the top.
  Vector3 top = camera->WorldToScreenPoint({0, -1.2f + 0.4f, 0});
  // The quad is 1.5 high, so each half is 0.75 and its middle lies 0.375 from the centre. Sampling
  // at 0.4 keeps both points well away from the seam and the outer edges.
  Vector3 bottom = camera->WorldToScreenPoint({0, -1.2f - 0.4f, 0});
  Rgb t = p.At(Vector2(top)), b = p.At(Vector2(bottom));
  EXPECT_GT(t.g, 200) << "top half should be green";
  EXPECT_LT(t.b, 40);
  EXPECT_GT(b.b, 200) << "bottom half should be blue";
  EXPECT_LT(b.g, 40);
}

TEST_F(RendererTest, DrawsLabelsAndSpritesOfTheWidgetLayerInTheirRects) {
  RenderProbe probe(engine);
  Picture p = probe.Draw();
  // "Hello": white ink inside its rect, none just outside it.
  Vector2 h = CanvasToScreen({0, 610});
  // The rect of 400 × 100 units is about 235 × 59 px. The box takes its full width but only 44 px
  // of its height, so the ink must sit near the middle line.
  int hx0 = static_cast<int>(h.x - 120), hx1 = static_cast<int>(h.x + 120);
  int hy0 = static_cast<int>(h.y - 22), hy1 = static_cast<int>(h.y + 22);
  EXPECT_GT(p.Count(hx0, hy0, hx1, hy1, White), 100);
  EXPECT_EQ(p.Count(0, hy1 + 2, 480, 800, White), 0);
  // This strip reaches into the top of the Chinese label's rect. That label's ink is yellow, with
  // too little blue to pass White, so it does not upset the count.
  EXPECT_EQ(p.Count(0, hy0 - 30, 480, hy0 - 2, White), 0);

  // The Chinese label has yellow ink in its rect.
  Vector2 c = CanvasToScreen({0, 500});
  EXPECT_GT(p.Count(static_cast<int>(c.x - 120), static_cast<int>(c.y - 22),
                    static_cast<int>(c.x + 120), static_cast<int>(c.y + 22), Yellow),
            150);

  // The button's sprite fills its rect (300 × 120 canvas units) in orange.
  Vector2 btn = CanvasToScreen({0, -520});
  EXPECT_TRUE(Orange(p.At(btn)));
  // The button's half size is about 88 × 35 px, so 80 across and 30 up is just inside the corner,
  // and 100 across in the next check is outside.
  EXPECT_TRUE(Orange(p.At(btn + Vector2(80, 30))));
  EXPECT_FALSE(Orange(p.At(btn + Vector2(100, 0))));  // 150 canvas units is 88 px
}

// One probe draws all four frames, and the stats cover the last frame only. The counts therefore
// run 2 for both labels, 0 for an unchanged scene, 0 for a new colour and 1 for the one label
// whose text changed.
TEST_F(RendererTest, LabelTextIsRasterisedOnlyWhenItChanges) {
  RenderProbe probe(engine);
  probe.Draw();
  EXPECT_EQ(probe.renderer().lastFrameStats().labelRenders, 2);
  probe.Draw();
  EXPECT_EQ(probe.renderer().lastFrameStats().labelRenders, 0);
  Label* hello = engine.activeScene()->Find("Hello")->GetComponent<Label>();
  hello->color = {1, 0, 0, 1};  // a tint, not new text
  probe.Draw();
  EXPECT_EQ(probe.renderer().lastFrameStats().labelRenders, 0);
  hello->SetText("Bye");
  probe.Draw();
  EXPECT_EQ(probe.renderer().lastFrameStats().labelRenders, 1);
}

TEST_F(RendererTest, AlphaMultipliesDownAndHiddenWidgetsAreNotDrawn) {
  RenderProbe probe(engine);
  GameObject* btn = engine.activeScene()->Find("PlayBtn");
  Vector2 at = CanvasToScreen({0, -520});
  btn->GetComponent<Sprite>()->alpha = 0.5f;
  Picture half = probe.Draw();
  Rgb c = half.At(at);
  // Half of 255 is about 128 and half of 0.1 × 255 is about 13, so the red should be near 141.
  EXPECT_NEAR(c.r, 128 + 13, 6);  // half orange over half the background's red (0.1)
  btn->SetActive(false);
  Picture none = probe.Draw();
  EXPECT_FALSE(Orange(none.At(at)));
  // The bare background's red is 0.1 × 255 ≈ 26, while the half-transparent button gave about 141.
  // A value under 40 means nothing of the button is left.
  EXPECT_LT(none.At(at).r, 40);
}

TEST_F(RendererTest, PressAndReleaseOnAButtonClickItOnce) {
  Scene& s = *engine.activeScene();
  // The fixture's scene has no UIInput, so this test adds the object that turns queued presses and
  // releases into clicks.
  s.CreateObject("UIInput").AddComponent<UIInput>();
  // The canvas centre, at pixel (240, 400), lies far above the button, which spans roughly y = 60
  // to 130.
  Vector2 on = CanvasToScreen({0, -520}), off = CanvasToScreen({0, 0});
  struct Case {
    Vector2 press, release;
    size_t clicks;
  };
  for (const Case& k : {Case{on, on, 1}, Case{on, off, 0}, Case{off, on, 0}}) {
    receiver.clicks.clear();
    engine.input().QueuePress(k.press);
    // A frame runs between press and release, so the two arrive in separate updates. A click needs
    // both of them on the button: sliding off it or onto it counts for nothing.
    engine.Frame(1 / 60.f);
    engine.input().QueueRelease(k.release);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(receiver.clicks.size(), k.clicks);
  }
  // A switched-off button takes no click.
  s.Find("PlayBtn")->GetComponent<Button>()->isEnabled = false;
  receiver.clicks.clear();
  engine.input().QueuePress(on);
  engine.Frame(1 / 60.f);
  engine.input().QueueRelease(on);
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(receiver.clicks.empty());
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheFrame) {
  RenderProbe probe(engine);
  probe.Draw();
  std::string file = ::testing::TempDir() + "/swish-render-test.png";
  std::string error;
  ASSERT_TRUE(probe.renderer().SaveScreenshot(file, error)) << error;
  FILE* f = std::fopen(file.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char head[8] = {};
  EXPECT_EQ(std::fread(head, 1, 8, f), 8u);
  std::fclose(f);
  // A PNG signature begins with a non-letter byte, so the letters start at index 1.
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  // The size guards against a file that holds a valid header and little else.
  EXPECT_GT(std::filesystem::file_size(file), 2000u);
  // A folder that does not exist must be reported through the return value.
  EXPECT_FALSE(probe.renderer().SaveScreenshot("/nonexistent-dir/x.png", error));
}

TEST(SdlTextTest, TheCjkFontDrawsChineseGlyphsNotBoxes) {
  Log log;
  SdlText text(log);
  ASSERT_TRUE(text.available()) << "no CJK font through fontconfig";
  TextImage a, b;
  ASSERT_TRUE(text.Rasterize("你", 48, a));
  ASSERT_TRUE(text.Rasterize("好", 48, b));
  // A missing glyph draws the same box for every character.
  EXPECT_NE(a.rgba, b.rgba);
  int ink = 0;
  // Starts at byte 3 and steps by 4, so it reads alpha only. Each comparison adds 0 or 1, which
  // makes the sum a count of pixels that are more than half opaque.
  for (size_t i = 3; i < a.rgba.size(); i += 4) ink += a.rgba[i] > 128;
  EXPECT_GT(ink, 100);
}

}  // namespace
}  // namespace swish::test
