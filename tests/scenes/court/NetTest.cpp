// The shipped nets and what a scoring ball does to them in the real court.
#include <algorithm>

#include "engine/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/common/HoopBuilder.h"
#include "scenes/court/CourtFixture.h"

namespace swish::testing {
namespace {

float MaxOffset(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  float worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, glm::length(a[i] - b[i]));
  return worst;
}

float MaxPointOffset(const BasketballTrigger& goal) {
  float worst = 0;
  for (const auto& p : goal.Points())
    worst = std::max(worst, glm::length(p->Location - p->OriginalLocation));
  return worst;
}

TEST(CourtNet, EveryVisibleVertexLiesOnExactlyOneLogicalPointOfAtMostThirteenRings) {
  const HoopNetMeshes nets = BuildHoopNets(court::HOOP);
  std::vector<float> heights;
  for (const Vector3& v : nets.logic->vertices)
    if (std::none_of(heights.begin(), heights.end(),
                     [&](float h) { return std::abs(h - v.y) < 0.001f; }))
      heights.push_back(v.y);
  EXPECT_LE(heights.size(), 13u);
  for (const Vector3& v : nets.visible->vertices) {
    int near = 0;
    for (const Vector3& p : nets.logic->vertices) near += glm::length(p - v) < 0.04f;
    EXPECT_EQ(near, 1);
  }
}

class CourtNetInPlay : public CourtFixture {};

TEST_F(CourtNetInPlay, BuildsWithoutMismatchAndStartsAtRest) {
  // The fixture's engine already built the court once; the capture needs the
  // engine it listens to to outlive it, so the scene is built again in it.
  LogCapture log(engine().log());
  SecurityCamera::ResetStatics();
  engine().LoadSceneNow("Scene2");
  engine().Frame(kFrame);
  EXPECT_FALSE(log.Contains("mismatch"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(goal().logicMesh.size(), static_cast<size_t>(court::NET_RINGS));
  EXPECT_EQ(MaxPointOffset(goal()), 0.0f);
}

TEST_F(CourtNetInPlay, DeformsAroundAScoringBallFollowedByTheVisibleNetThenRests) {
  Mesh& net = *goal().NetMesh();
  const std::vector<Vector3> rest = net.vertices;
  GameObject& ball = PlaceBall(1);
  shoot().LaunchBall(ball, Vector3(0));
  float deepest = 0;
  bool followed = true;
  for (int frame = 0; frame < 240; ++frame) {
    engine().Frame(kFrame);
    deepest = std::max(deepest, MaxPointOffset(goal()));
    if (!BasketballTrigger::onHit) continue;
    // The visible net is written from the logical one every frame: each
    // vertex sits at its point plus its fixed offset.
    for (const auto& p : goal().Points())
      for (size_t j = 0; j < p->Indxs.size(); ++j)
        followed &= glm::length(net.vertices[static_cast<size_t>(p->Indxs[j])] -
                                (p->Location + p->Deltas[j])) < 1e-5f;
  }
  EXPECT_TRUE(goal().ballObject.Is(ball.handle().get()) || !ball.handle());
  // The ball pushes points out to 0.242 from its centre: several centimetres.
  EXPECT_GT(deepest, 0.03f);
  EXPECT_TRUE(followed);
  // Once it has dropped out, the net springs back and its swing settles.
  Run(3);
  EXPECT_FALSE(BasketballTrigger::onHit);
  EXPECT_TRUE(BasketballTrigger::isRestore);
  EXPECT_FALSE(OutTrigger::isSwing);
  EXPECT_LT(MaxPointOffset(goal()), 1e-4f);
  EXPECT_LT(MaxOffset(net.vertices, rest), 1e-3f);
}

TEST_F(CourtNetInPlay, NetStopsFollowingOnceTheScoringBallIsGone) {
  GameObject& ball = PlaceBall(1);
  Handle<GameObject> h = ball.handle();
  shoot().LaunchBall(ball, Vector3(0));
  for (int frame = 0; frame < 240 && !BasketballTrigger::onHit; ++frame) engine().Frame(kFrame);
  ASSERT_TRUE(BasketballTrigger::onHit);
  Run(0.1f);
  // Removed early, as a rack change does.
  scene().Destroy(h);
  engine().Frame(kFrame);
  ASSERT_FALSE(h);
  EXPECT_FALSE(goal().ballObject);
  const std::vector<Vector3> shape = goal().NetMesh()->vertices;
  float drift = 0;
  for (const auto& p : goal().Points()) drift += glm::length(p->Location);
  Run(1);
  float after = 0;
  for (const auto& p : goal().Points()) after += glm::length(p->Location);
  // No further net update without a ball: the logical points stay put.
  EXPECT_EQ(drift, after);
}

}  // namespace
}  // namespace swish::testing
