/*
 * Loads small scenes of cameras into a real engine and checks how SecurityCamera names them, picks
 * the active one and switches between them. Load builds each scene from a list of specs and runs
 * one frame, after which the tests compare object names, active flags and logged warnings. The
 * registered cameras, the current camera and the conflict count are static and carry over from one
 * scene to the next. Some tests rely on that by loading twice, and TearDown resets it so that no
 * test sees another's names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "game/dressing/SecurityCamera.h"

namespace swish::testing {
namespace {

struct CameraSpec {
  std::string name;
  // The default lets a spec such as {"Cam"} stand for an ordinary camera.
  std::string tag = "Untagged";
};

class SecurityCameraTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_.log().SetEchoToStderr(false); }
  void TearDown() override { SecurityCamera::ResetStatics(); }

  // Registers a scene of the given cameras and loads it, starting them.
  void Load(const std::string& scene, std::vector<CameraSpec> cameras) {
    // The builder stays registered after Load returns, so it holds its own copy of the specs.
    engine_.scenes().Register(scene, [cameras](Scene& s) {
      for (const CameraSpec& c : cameras) {
        GameObject& o = s.CreateObject(c.name);
        o.SetTag(c.tag);
        o.AddComponent<Camera>();
        o.AddComponent<SecurityCamera>();
      }
    });
    engine_.LoadSceneNow(scene);
    engine_.Frame(1 / 60.f);
  }
  // Lists inactive objects too, in the scene's own order, which the tests compare exactly.
  std::vector<std::string> ObjectNames() const {
    std::vector<std::string> names;
    for (const auto& o : engine_.activeScene()->objects()) names.push_back(o->name());
    return names;
  }
  std::vector<std::string> ActiveNames() const {
    std::vector<std::string> names;
    for (const auto& o : engine_.activeScene()->objects())
      if (o->activeSelf()) names.push_back(o->name());
    return names;
  }

  Engine engine_;
};

using Names = std::vector<std::string>;

TEST_F(SecurityCameraTest, DuplicateNamesAreNumberedAndOnlyTheMainCameraStaysActive) {
  LogCapture log(engine_.log());
  Load("Court", {{"Main Camera", "MainCamera"}, {"Cam"}, {"Cam"}, {"Cam"}});
  // The first "Cam" keeps its name. The second and third take the conflict count as suffix, 1 and
  // then 2, with one warning each.
  EXPECT_EQ(ObjectNames(), (Names{"Main Camera", "Cam", "Cam_1", "Cam_2"}));
  EXPECT_EQ(ActiveNames(), Names{"Main Camera"});
  EXPECT_EQ(SecurityCamera::conflictCount, 2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "unique names"), 2);
  // ASSERT ends the test here on null, before the next line dereferences it.
  ASSERT_NE(SecurityCamera::CurrentCamera.get(), nullptr);
  EXPECT_EQ(SecurityCamera::CurrentCamera->name(), "Main Camera");
}

TEST_F(SecurityCameraTest, RenamingSkipsNamesAlreadyTaken) {
  Load("Court", {{"Cam"}, {"Cam_1"}, {"Cam"}});
  // The first conflict would give "Cam_1", which the scene's second camera already holds, so the
  // number moves on to 2.
  EXPECT_EQ(ObjectNames(), (Names{"Cam", "Cam_1", "Cam_2"}));
  EXPECT_EQ(SecurityCamera::Cameras.size(), 3u);
}

TEST_F(SecurityCameraTest, ASceneLoadedAgainKeepsItsMainCameraAndCountsOn) {
  Load("Court", {{"Main Camera", "MainCamera"}, {"Cam"}});
  Load("Court", {{"Main Camera", "MainCamera"}, {"Cam"}});
  // The names from the first load are still registered, so both cameras of the second load
  // conflict. The suffix is one count shared by all names: the main camera takes 1 and "Cam" takes
  // 2.
  EXPECT_EQ(ObjectNames(), (Names{"Main Camera_1", "Cam_2"}));
  // The new name ends in "_1", yet the object must keep its tag and remain the main camera.
  EXPECT_EQ(engine_.activeScene()->objects()[0]->tag(), "MainCamera");
  EXPECT_EQ(ActiveNames(), Names{"Main Camera_1"});
  EXPECT_EQ(SecurityCamera::CurrentCamera->name(), "Main Camera_1");
  EXPECT_EQ(SecurityCamera::conflictCount, 2);
}

TEST_F(SecurityCameraTest, AnotherCameraTaggedMainIsUntaggedAndDeactivated) {
  LogCapture log(engine_.log());
  // Both carry the main tag, and "Overview" is created first. The one named "Main Camera" still
  // wins, so creation order does not decide.
  Load("Court", {{"Overview", "MainCamera"}, {"Main Camera", "MainCamera"}});
  EXPECT_EQ(engine_.activeScene()->Find("Main Camera")->tag(), "MainCamera");
  GameObject* overview = engine_.activeScene()->FindIncludingInactive("Overview");
  EXPECT_EQ(overview->tag(), "Untagged");
  EXPECT_FALSE(overview->activeSelf());
  EXPECT_EQ(log.Count(LogLevel::Warning, "tag is reset"), 1);
}

TEST_F(SecurityCameraTest, ChangeCameraSwitchesToARegisteredCameraOnTop) {
  Load("Court", {{"Main Camera", "MainCamera"}, {"Cam"}});
  ASSERT_TRUE(SecurityCamera::ChangeCamera("Cam", engine_.log()));
  EXPECT_EQ(ActiveNames(), Names{"Cam"});
  EXPECT_EQ(SecurityCamera::CurrentCamera->name(), "Cam");
  // Being active is not enough: the chosen camera is also raised to the top depth.
  EXPECT_FLOAT_EQ(engine_.activeScene()->Find("Cam")->GetComponent<Camera>()->depth,
                  SecurityCamera::TOP_DEPTH);
}

TEST_F(SecurityCameraTest, UnknownOrVanishedCamerasAreRefusedAndChangeNothing) {
  Load("Court", {{"Main Camera", "MainCamera"}, {"Cam"}});
  Load("Arcade", {{"Main Camera", "MainCamera"}, {"Side"}});
  // Capturing starts after both loads, so their renaming warnings stay out of the count of three
  // below.
  LogCapture log(engine_.log());
  // "Cam" is still a registered name, but its object went with the old scene.
  for (const char* name : {"Cam", "Nowhere", ""}) {
    EXPECT_FALSE(SecurityCamera::ChangeCamera(name, engine_.log())) << name;
    EXPECT_EQ(ActiveNames(), Names{"Main Camera_1"}) << name;
    EXPECT_EQ(SecurityCamera::CurrentCamera->name(), "Main Camera_1") << name;
  }
  EXPECT_EQ(log.Count(LogLevel::Warning, "SecurityCamera"), 3);
}

}  // namespace
}  // namespace swish::testing
