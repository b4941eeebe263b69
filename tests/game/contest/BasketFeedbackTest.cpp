// The contest's basket feedback on the real court: where the points pop
// appears and how it moves (or only fades, with reduce motion), and the rack
// counter's icons ball by ball.
#include <string>

#include "engine/Tween.h"
#include "engine/render/Camera.h"
#include "game/contest/ContestFixture.h"
#include "game/contest/RackCounterUI.h"
#include "game/core/PlayerPrefs.h"

namespace swish::testing {
namespace {

class BasketFeedback : public ContestFixture {
 protected:
  void TearDown() override {
    PlayerPrefs::ResetStatics();
    ContestFixture::TearDown();
  }

  // The rim's centre as the contest camera shows it, in canvas units.
  Vector2 RimOnCanvas() {
    const Camera* camera = Camera::main(scene());
    const Vector3 s = camera->WorldToScreenPoint(Obj("lanhuan").transform().position());
    return ScreenToCanvas({s.x, s.y}, engine().platform().screenWidth(),
                          engine().platform().screenHeight());
  }
};

TEST_F(BasketFeedback, ThePointsPopRisesFromOverTheRimOrOnlyFadesWithReduceMotion) {
  for (bool reduceMotion : {false, true}) {
    SCOPED_TRACE(reduceMotion ? "reduce motion" : "full motion");
    Restart();
    PlayerPrefs::Current().reduceMotion = reduceMotion;
    EnterAndOpen(PlayMode::PlayerToComputer);
    GameObject& pop = Obj("BasketPop1");
    ASSERT_TRUE(StepUntil([this] { return BallWaiting(); }, 120));
    Swipe();
    ASSERT_TRUE(StepUntil([&] { return pop.activeSelf(); }, 120)) << "the straight swipe scores";
    const Vector3 start = pop.transform().localPosition();
    const Vector2 rim = RimOnCanvas();
    // Just over the rim, in line with it.
    EXPECT_NEAR(start.x, rim.x, 5);
    EXPECT_GT(start.y, rim.y);
    EXPECT_LT(start.y, rim.y + 150);
    EXPECT_EQ(pop.transform().localScale().x > 1.0f, !reduceMotion) << "grows in";
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(GetObjectAlpha(pop), 1);
    EXPECT_FLOAT_EQ(pop.transform().localScale().x, 1);
    StepSeconds(0.5f);
    EXPECT_LT(GetObjectAlpha(pop), 1);
    EXPECT_GT(GetObjectAlpha(pop), 0);
    const float risen = pop.transform().localPosition().y - start.y;
    if (reduceMotion)
      EXPECT_FLOAT_EQ(risen, 0);
    else
      EXPECT_GT(risen, 60);
    StepSeconds(0.4f);
    EXPECT_FALSE(pop.activeSelf());
  }
}

TEST_F(BasketFeedback, TheRackCounterDimsEachThrownBallAndRefillsAtTheNextStation) {
  EnterAndOpen(PlayMode::PlayerToComputer);
  const auto& counter = *Obj("RackCounter").GetComponent<RackCounterUI>();
  auto bright = [this](int icon) {
    return GetObjectAlpha(Obj(("RackBall" + std::to_string(icon)).c_str())) == 1.0f;
  };
  EXPECT_EQ(Obj("RackBall5").GetComponent<Sprite>()->spriteName, "hud_ball_color");
  for (int station = 1; station <= 2; ++station) {
    for (int thrown = 0; thrown < 5; ++thrown) {
      ASSERT_TRUE(StepUntil([this] { return BallWaiting(); }, 600));
      EXPECT_EQ(counter.shownStation(), station);
      EXPECT_EQ(counter.shownLeft(), 5 - thrown);
      for (int icon = 1; icon <= 5; ++icon) EXPECT_EQ(bright(icon), icon > thrown) << icon;
      Swipe();
    }
    // All five thrown: every icon faint until the station changes.
    StepSeconds(1);
    EXPECT_EQ(counter.shownLeft(), 0);
    EXPECT_FALSE(bright(5));
  }
}

}  // namespace
}  // namespace swish::testing
