// The logical net: how it is cut into rings and hung, how a ball deforms it
// and how it restores, against small hand-made nets.
#include <algorithm>

#include "engine/Log.h"
#include "game/hoop/HoopFixture.h"

namespace swish::testing {
namespace {

class LogicNet : public HoopFixture {
 protected:
  // A goal component over the given logical net; the visible net is the same
  // vertices unless given.
  BasketballTrigger& Make(std::vector<Vector3> logic, std::vector<Vector3> visible = {}) {
    if (visible.empty()) visible = logic;
    Load([=](Scene& s) {
      GameObject& net = MeshObject(s, "lanwang", visible);
      GameObject& logicNet = MeshObject(s, "lanwangLogic", logic);
      auto& goal = s.CreateObject("goal").AddComponent<BasketballTrigger>();
      goal.netObject = &net;
      goal.logicMeshObj = &logicNet;
    });
    return *scene().FindObjectOfType<BasketballTrigger>();
  }

  // The ball that the per-frame update follows, in a screen mode that skips
  // the net floor, so every frame deforms.
  void Follow(BasketballTrigger& goal, Vector3 position) {
    GameObject& ball = Ball(scene(), position);
    goal.ballObject = ball.handle();
    BasketballTrigger::onHit = true;
    Config::CurScreenMode = ScreenMode::HomePage;
  }

  static std::vector<size_t> Sizes(const BasketballTrigger& goal) {
    std::vector<size_t> sizes;
    for (const logicNetLayer& l : goal.logicMesh) sizes.push_back(l.CurrentLevel.size());
    return sizes;
  }
};

TEST_F(LogicNet, HeightsCloserThanAMillimetreShareALayerMeasuredFromItsFirstVertex) {
  // 0.0009 apart: one layer; 0.0011: two. The walk goes up from the lowest
  // vertex: of -0.6012, -0.6006, -0.6 the first two share a layer and -0.6,
  // 1.2 mm above the layer's first vertex, opens the next.
  auto& goal = Make({{0, 0, 0},
                     {1, -0.0009f, 0},
                     {0, -0.3f, 0},
                     {1, -0.3011f, 0},
                     {0, -0.6f, 0},
                     {1, -0.6006f, 0},
                     {2, -0.6012f, 0}});
  EXPECT_EQ(Sizes(goal), (std::vector<size_t>{2, 1, 1, 1, 2}));
  EXPECT_FLOAT_EQ(goal.logicMesh.front().Location().y, -0.00045f);
}

TEST_F(LogicNet, LayersDoNotDependOnTheVertexOrder) {
  std::vector<Vector3> net;
  for (int ring = 0; ring < 4; ++ring)
    for (int j = 0; j < 6; ++j) net.emplace_back(j * 0.05f, -0.05f * ring, 0);
  auto& a = Make(net);
  const std::vector<size_t> forward = Sizes(a);
  std::vector<float> heights;
  for (const auto& l : a.logicMesh) heights.push_back(l.Location().y);
  std::reverse(net.begin(), net.end());
  std::rotate(net.begin(), net.begin() + 7, net.end());
  auto& b = Make(net);
  EXPECT_EQ(Sizes(b), forward);
  for (size_t i = 0; i < heights.size(); ++i)
    EXPECT_FLOAT_EQ(b.logicMesh[i].Location().y, heights[i]);
  EXPECT_EQ(forward, (std::vector<size_t>{6, 6, 6, 6}));
}

TEST_F(LogicNet, PointWithoutFatherHangsFromItselfWithOneLogLine) {
  LogCapture log(engine().log());
  // The second ring is 0.7 below the first: beyond layer 1's limit 0.595 + 0.01.
  auto& goal = Make({{0, 0, 0}, {0.1f, 0, 0}, {0, -0.7f, 0}, {0.1f, -0.7f, 0}});
  EXPECT_EQ(log.Count(LogLevel::Warning, "hang from"), 1);
  for (logicPoint* p : goal.logicMesh[1].CurrentLevel) EXPECT_EQ(p->Father, p);
  Follow(goal, {0.05f, -0.6f, 0});
  Frames(3);  // runs the stretch limit over the orphans without a fault
}

TEST_F(LogicNet, MoreThanThirteenLevelsGiveTheExtraRingsNoLimitWithOneLogLine) {
  LogCapture log(engine().log());
  std::vector<Vector3> net;
  for (int ring = 0; ring < 15; ++ring) net.emplace_back(0, -0.05f * ring, 0);
  auto& goal = Make(net);
  EXPECT_EQ(goal.logicMesh.size(), 15u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "height levels"), 1);
  // Ring 14 pulled far from its father stays there: it has no limit.
  logicPoint* last = goal.logicMesh[14].CurrentLevel[0];
  last->Location = {5, -0.7f, 0};
  goal.updateLogicMesh();
  EXPECT_EQ(last->Location, Vector3(5, -0.7f, 0));
  logicPoint* limited = goal.logicMesh[12].CurrentLevel[0];
  limited->Location = {5, -0.6f, 0};
  goal.updateLogicMesh();
  EXPECT_EQ(limited->Location, limited->Father->Location);
}

TEST_F(LogicNet, VertexNoPointCarriesIsReportedAndNeverMoved) {
  LogCapture log(engine().log());
  auto& goal = Make({{0, 0, 0}, {0, -0.2f, 0}}, {{0, 0, 0}, {0, -0.2f, 0}, {0.5f, -0.2f, 0}});
  ASSERT_EQ(log.Count(LogLevel::Warning, "wrong total verteces"), 1);
  const auto& lines = log.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
    return line.text == "wrong total verteces, mismatch!!!!!!!!!!!!!!!! 2  3";
  }));
  Follow(goal, {0, -0.1f, 0});
  Frames(5);
  EXPECT_EQ(goal.NetMesh()->vertices[2], Vector3(0.5f, -0.2f, 0));
}

TEST_F(LogicNet, StretchLimitLooksOnlyAtEachRingsFirstPointUntilOneIsWithin) {
  auto& goal = Make({{0, 0, 0}, {0, -0.1f, 0}, {0.1f, -0.1f, 0}, {0.2f, -0.1f, 0}});
  auto& ring = goal.logicMesh[1].CurrentLevel;
  // First point within 0.595 of its father: the others are left, however far.
  ring[2]->Location = {3, -0.1f, 0};
  goal.updateLogicMesh();
  EXPECT_EQ(ring[2]->Location, Vector3(3, -0.1f, 0));
  // First point beyond: it lands on its father, then the walk goes on.
  ring[0]->Location = {2, -0.1f, 0};
  ring[1]->Location = {0.1f, -0.1f, 0};
  goal.updateLogicMesh();
  EXPECT_EQ(ring[0]->Location, ring[0]->Father->Location);
  EXPECT_EQ(ring[2]->Location, Vector3(3, -0.1f, 0));
}

TEST_F(LogicNet, PushOutReachesPointsInsideTheBigRadiusOnly) {
  struct Case {
    float distance;
    float expected;
  };
  for (Case c : {Case{0.2199f, 0.242f}, Case{0.22f, 0.22f}}) {
    // One point in ring 1; the ball straight above it, too far up for the ring
    // to centre on it (0.2199 > rBall 0.18).
    auto& goal = Make({{0, 0, 0}, {0, -0.5f, 0}});
    Follow(goal, {0, -0.5f + c.distance, 0});
    engine().Frame(kFrame);
    const Vector3 p = goal.logicMesh[1].CurrentLevel[0]->Location;
    EXPECT_NEAR(glm::length(p - Vector3(0, -0.5f + c.distance, 0)), c.expected, 1e-4f)
        << c.distance;
  }
}

TEST_F(LogicNet, RingSlidesOntoTheBallWithinItsHeightBand) {
  for (float gap : {0.179f, 0.18f}) {
    auto& goal = Make({{0, 0, 0}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}});
    Follow(goal, {0.1f, -0.5f + gap, 0.05f});
    engine().Frame(kFrame);
    const Vector3 centre = goal.logicMesh[1].Location();
    if (gap < 0.18f)
      EXPECT_EQ(centre, Vector3(0.1f, -0.5f, 0.05f));
    else
      EXPECT_EQ(centre, Vector3(0, -0.5f, 0));
    // The top ring never moves.
    EXPECT_EQ(goal.logicMesh[0].CurrentLevel[0]->Location, Vector3(0));
  }
}

TEST_F(LogicNet, LongFrameRestoresEveryPointAtOnce) {
  auto& goal = Make({{0, 0, 0}, {0, -0.2f, 0}, {0.1f, -0.2f, 0}});
  for (auto& l : goal.logicMesh)
    for (logicPoint* p : l.CurrentLevel) p->Location += Vector3(0.05f, 0, 0);
  engine().Frame(0.2f);
  const float r = goal.RestoreNet(false);
  EXPECT_FLOAT_EQ(r, 0.2f * 5 + 0.08f);
  for (auto& l : goal.logicMesh)
    for (logicPoint* p : l.CurrentLevel) EXPECT_EQ(p->Location, p->OriginalLocation);
}

TEST_F(LogicNet, StopsFollowingADestroyedBall) {
  auto& goal = Make({{0, 0, 0}, {0, -0.2f, 0}, {0.1f, -0.2f, 0}});
  Follow(goal, {0, -0.15f, 0});
  Frames(2);
  scene().Destroy(goal.ballObject);
  engine().Frame(kFrame);
  EXPECT_FALSE(goal.ballObject);
  const Vector3 kept = goal.logicMesh[1].CurrentLevel[1]->Location;
  Frames(10);
  EXPECT_EQ(goal.logicMesh[1].CurrentLevel[1]->Location, kept);
}

}  // namespace
}  // namespace swish::testing
