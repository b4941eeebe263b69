// The game's own scenes drawn offscreen. A key object is where it belongs when
// hiding it changes the picture around the point where the camera projects it
// (3D) or inside its widget rectangle (widgets), and nowhere far from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/RenderFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"
#include "scenes/Scenes.h"

namespace swish::test {
namespace {

struct SceneCase {
  const char* scene;
  std::vector<const char*> worldObjects;  // seen by the main camera
  std::vector<const char*> widgets;       // labels and buttons of the widget layer
};

// GoogleTest finds this by its name and argument type, and prints the case readably in failures
// instead of as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
  *os << c.scene << ":";
  for (const char* name : c.worldObjects) *os << ' ' << name;
  for (const char* name : c.widgets) *os << ' ' << name;
}

// Counts pixels in a half-open box, clipped to the picture, whose three channel differences add up
// to more than 30. A shift of 10 in each channel makes exactly 30 and is ignored, so faint shading
// noise does not count. Both pictures must have the same size.
int Changed(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) {
      Rgb p = a.At(x, y), q = b.At(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ++n;
    }
  return n;
}

class SceneRenderTest : public ::testing::TestWithParam<SceneCase> {
 protected:
  void SetUp() override {
    EngineSettings settings;
    settings.platform.dataFolder = ::testing::TempDir() + "/swish-scene-render";
    settings.platform.deviceId = "render-test";
    engine = std::make_unique<Engine>(settings);
    RegisterScenes(*engine);
    engine->LoadSceneNow(GetParam().scene);
    // Sixty frames make one second of game time. The test runs no further frames, so all its
    // pictures show the same moment and differ only by the object that was hidden.
    for (int i = 0; i < 60; ++i) engine->Frame(1 / 60.f);
  }

  // Holds for the 480 × 800 window: the canvas centre goes to (240, 400), and both axes scale by
  // the height.
  Vector2 ToScreen(Vector2 canvas) const {
    return {240 + canvas.x * 800 / CANVAS_HEIGHT, 400 + canvas.y * 800 / CANVAS_HEIGHT};
  }

  std::unique_ptr<Engine> engine;
};

TEST_P(SceneRenderTest, KeyObjectsAreDrawnWhereTheyBelong) {
  Scene& scene = *engine->activeScene();
  // A scene with fewer than five objects is reported as skipped, not as failed.
  if (scene.ObjectCount() < 5) GTEST_SKIP() << GetParam().scene << " is not built yet";
  RenderProbe probe(*engine);
  const Picture full = probe.Draw();
  EXPECT_GT(full.DistinctColours(), 200) << "the frame is nearly blank";

  Camera* camera = Camera::main(scene);
  ASSERT_NE(camera, nullptr);
  for (const char* name : GetParam().worldObjects) {
    GameObject* o = scene.Find(name);
    ASSERT_NE(o, nullptr) << name;
    Vector3 at = camera->WorldToScreenPoint(o->transform().position());
    // A point behind the camera can still project to plausible x and y values, so depth is checked
    // before they are used.
    ASSERT_GT(at.z, 0) << name << " is behind the camera";
    o->SetActive(false);
    const Picture without = probe.Draw();
    // Switched back on before anything is checked, because `full` is the reference for every later
    // name and must still match the scene.
    o->SetActive(true);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // The box is 120 × 120 px around the object's position, not its outline, so 40 changed pixels
    // out of 14400 are enough even for small objects.
    EXPECT_GT(Changed(full, without, x - 60, y - 60, x + 60, y + 60), 40)
        << name << " is not drawn around (" << x << ", " << y << ")";
  }

  for (const char* name : GetParam().widgets) {
    GameObject* o = scene.Find(name);
    ASSERT_NE(o, nullptr) << name;
    const Widget* w = o->GetComponent<Widget>();
    ASSERT_NE(w, nullptr) << name;
    std::array<Vector2, 4> c = WidgetCorners(*w);
    // Corners 0 and 2 are opposite each other and serve as the low and high ends of the rect.
    Vector2 lo = ToScreen(c[0]), hi = ToScreen(c[2]);
    o->SetActive(false);
    const Picture without = probe.Draw();
    o->SetActive(true);
    // Two pixels of margin on each side allow for the casts to int, which drop fractions.
    const int x0 = static_cast<int>(lo.x) - 2, y0 = static_cast<int>(lo.y) - 2;
    const int x1 = static_cast<int>(hi.x) + 2, y1 = static_cast<int>(hi.y) + 2;
    const int inside = Changed(full, without, x0, y0, x1, y1);
    const int all = Changed(full, without, 0, 0, full.width, full.height);
    EXPECT_GT(inside, 20) << name << " is not drawn in its rect";
    // At least nine tenths of the change must lie in the rect: if hiding the widget changes 200
    // pixels, 180 of them have to be inside.
    EXPECT_GE(inside, all * 9 / 10) << name << " is drawn outside its rect";
  }
}

// The lambda names each test after its scene, so scene names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneRenderTest,
    ::testing::Values(SceneCase{"Scene1", {"lanhuan", "lanwang"}, {"TimeCount", "ToulanjiPause"}},
                      SceneCase{"Scene2",
                                {"lanhuan", "qiuchang", "TimeFrontCount", "spare1"},
                                {"nameValue", "scoreValue", "Pause"}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace swish::test
