// The contest HUD on the real court: the corner buttons change sides for a
// left-handed player (and nothing else does), the screen-space clock shows
// the court clock's count, and the shot clocks turn to the station.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/Widget.h"
#include "game/contest/FaceStation.h"
#include "game/core/PlayerPrefs.h"
#include "scenes/court/CourtFixture.h"

namespace swish::testing {
namespace {

class CourtHudTest : public CourtFixture {
 protected:
  void TearDown() override {
    PlayerPrefs::ResetStatics();
    CourtFixture::TearDown();
  }
  // The centre of the object's widget in screen pixels.
  Vector2 Centre(const char* name) {
    const Widget* w = scene().Find(name)->GetComponent<Widget>();
    const auto c = WidgetCorners(*w);
    return CanvasToScreen((c[0] + c[2]) * 0.5f, engine().platform().screenWidth(),
                          engine().platform().screenHeight());
  }
};

TEST_F(CourtHudTest, LeftHandedPlayersGetTheCornerButtonsOnTheLeft) {
  engine().platform().SetScreenSize(540, 1170);
  engine().Frame(kFrame);
  const Vector2 pause = Centre("Pause"), name = Centre("NamePanel");
  const Vector3 camera = scene().Find("Main Camera")->transform().position();
  EXPECT_GT(pause.x, 270);

  PlayerPrefs::Current().leftHanded = true;
  engine().Frame(kFrame);
  const Vector2 mirrored = Centre("Pause");
  EXPECT_NEAR(mirrored.x, 540 - pause.x, 0.01f);
  EXPECT_NEAR(mirrored.y, pause.y, 0.01f);
  // Only the corner buttons: the other HUD pictures and the court stay.
  EXPECT_EQ(Centre("NamePanel"), name);
  EXPECT_EQ(scene().Find("Main Camera")->transform().position(), camera);

  PlayerPrefs::Current().leftHanded = false;
  engine().Frame(kFrame);
  EXPECT_NEAR(Centre("Pause").x, pause.x, 0.01f);
}

TEST_F(CourtHudTest, TheHudClockShowsTheCourtClock) {
  for (int i = 0; i < 90; ++i) engine().Frame(kFrame);
  const auto& court = scene().Find("TimeFrontCount")->GetComponent<TextMesh>()->text;
  const auto& hud = scene().Find("TimeCount")->GetComponent<Label>()->text;
  EXPECT_EQ(hud, court);
  EXPECT_NE(hud, "60") << "the clock runs";
}

TEST_F(CourtHudTest, TheShotClocksTurnToTheStationBeingShot) {
  for (int station : {1, 3, 4, 5}) {
    Data::Current.viewIndex = station;
    engine().Frame(kFrame);
    const Params& p = Config::paramList[static_cast<size_t>(station - 1)];
    for (const char* clock : {"TimeFrontTextFace", "TimeLeftTextFace", "TimeRightTextFace"}) {
      const Transform& t = scene().Find(clock)->transform();
      const Vector3 face = t.rotation() * Vector3(0, 0, -1);
      Vector3 toCamera = Vector3(p.cameraPositionX, 0, p.cameraPositionZ) -
                         Vector3(t.position().x, 0, t.position().z);
      toCamera = glm::normalize(toCamera);
      EXPECT_GT(glm::dot(face, toCamera), 0.999f) << clock << " at station " << station;
    }
  }
}

}  // namespace
}  // namespace swish::testing
