// A thousand banded throws with random sideways drift, five in flight at a
// time: each ball whose centre passes down through the rim's plane inside the
// ring is counted exactly once, no other ball is, and no ball passes through
// the rim, the backboard or the floor.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "engine/physics/Rigidbody.h"
#include "game/shooting/ThreePointSwipe.h"
#include "scenes/court/CourtFixture.h"

namespace swish::testing {
namespace {

using namespace court;

struct Flight {
  Handle<GameObject> ball;
  uint32_t id = 0;
  Vector3 last{0};
  int crossingsInside = 0;
  int goals = 0;
  std::string fault;
};

// Faults of the contact geometry seen between two frames, or "".
std::string Tunnelled(Vector3 a, Vector3 b) {
  // A fast ball may sink into a surface by one sub-step's travel (under 0.1)
  // before the contact pushes it out; passing through would take more.
  const float slop = BALL_RADIUS * 0.75f;
  if (b.y < BALL_RADIUS - slop) return "floor";
  // Backboard: no segment crosses its plane inside its face.
  const float front = RIM_Z - BOARD_GAP;
  const float back = front - BOARD_THICKNESS;
  const float bottom = RIM_Y - BOARD_BOTTOM_BELOW_RIM;
  const float mid = (front + back) * 0.5f;
  if ((a.z - mid) * (b.z - mid) < 0) {
    const float t = (a.z - mid) / (a.z - b.z);
    const Vector3 p = a + (b - a) * t;
    if (std::abs(p.x - RIM_X) < BOARD_WIDTH * 0.5f && p.y > bottom && p.y < bottom + BOARD_HEIGHT)
      return "backboard";
  }
  // Rim: the centre never comes closer to the tube's circle than the ball's
  // radius allows, less that slop.
  const Vector3 r = b - Vector3(RIM_X, RIM_Y, RIM_Z);
  const float radial = std::hypot(r.x, r.z);
  if (std::hypot(radial - RIM_RING_RADIUS, r.y) < RIM_TUBE_RADIUS + BALL_RADIUS - slop)
    return "rim";
  return "";
}

// Centre crossing the plane downwards, inside the ring.
bool CrossesInside(Vector3 a, Vector3 b) {
  if (!(a.y >= RIM_Y && b.y < RIM_Y)) return false;
  const float t = (a.y - RIM_Y) / (a.y - b.y);
  const Vector3 p = a + (b - a) * t;
  return std::hypot(p.x - RIM_X, p.z - RIM_Z) < RIM_INNER_RADIUS;
}

using Sweep = CourtFixture;

// Racks shot as fast as play allows (a ball every half second), station after
// station, 200 racks.
TEST_F(Sweep, ThousandBandedThrowsAreCountedOnceEachAndNothingTunnels) {
  TraceRecorder trace(engine().trace());
  Random drift(7);
  std::vector<Flight> done;
  const float banded = ThreePointSwipe::UpwardOffset(ThreePointSwipe::BAND_STRENGTH, 0.6f);
  for (int rack = 0; rack < 200; ++rack) {
    const int station = rack % 5 + 1;
    const size_t firstEvent = trace.Events().size();
    std::vector<Flight> flights;
    for (int frame = 0; frame < 5 * 30 + 180; ++frame) {
      if (frame % 30 == 0 && frame < 5 * 30) {
        GameObject& ball = PlaceBall(station, frame / 30);
        // Up to 200 pixels either way, as the swipe maps them.
        const float sideways = ThreePointSwipe::SidewaysOffset(drift.Range(-200.0f, 200.0f), 1000);
        ASSERT_TRUE(shoot().LaunchBall(ball, {sideways, banded, drift.Range(-0.15f, -0.1f)}));
        Flight f;
        f.ball = ball.handle();
        f.id = ball.id().index;
        f.last = ball.transform().position();
        flights.push_back(f);
      }
      engine().Frame(kFrame);
      for (Flight& f : flights) {
        GameObject* b = f.ball.get();
        if (!b) continue;
        const Vector3 p = b->transform().position();
        if (CrossesInside(f.last, p)) ++f.crossingsInside;
        if (f.fault.empty()) {
          f.fault = Tunnelled(f.last, p);
          if (!f.fault.empty())
            f.fault += " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                       std::to_string(p.z) + ")";
        }
        f.last = p;
      }
    }
    for (size_t i = firstEvent; i < trace.Events().size(); ++i) {
      const TraceEvent& e = trace.Events()[i];
      if (e.kind != "goal") continue;
      for (Flight& f : flights)
        if (e.fields.find("ball=" + std::to_string(f.id) + " ") != std::string::npos) ++f.goals;
    }
    // Clear the court as the rack change does.
    std::vector<GameObject*> left;
    scene().FindGameObjectsWithTag("basketball", left);
    for (GameObject* o : left) scene().Destroy(o);
    engine().Frame(kFrame);
    for (Flight& f : flights) done.push_back(f);
  }
  int made = 0;
  for (const Flight& f : done) {
    EXPECT_EQ(f.goals, f.crossingsInside > 0 ? 1 : 0)
        << "ball " << f.id << " crossed inside " << f.crossingsInside << " time(s)";
    EXPECT_EQ(f.fault, "") << "ball " << f.id;
    made += f.goals;
  }
  ASSERT_EQ(done.size(), 1000u);
  // A drift of more than 50 pixels takes a throw sideways; the straight ones
  // and the slight drifts still go in.
  std::printf("made %d of %zu\n", made, done.size());
  EXPECT_GT(made, 150);
  EXPECT_LT(made, 900);
}

TEST_F(Sweep, BallDroppingThroughTheRingAtAnySpeedScoresOnce) {
  for (float speed : {2.0f, 6.0f, 10.0f, 14.0f}) {
    TraceRecorder trace(engine().trace());
    GameObject& ball = PlaceBall(1);
    shoot().LaunchBall(ball, Vector3(0));
    ball.transform().SetPosition({RIM_X + 0.03f, RIM_Y + 0.5f, RIM_Z - 0.02f});
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity({0, -speed, 0});
    // The way down only: dropped this fast the ball bounces off the floor far
    // higher than any thrown ball does and may fly back up through the ring,
    // which a thin volume catches or not depending on where the sub-steps fall.
    for (int i = 0; i < 90 && body.velocity().y <= 0; ++i) engine().Frame(kFrame);
    EXPECT_GT(body.velocity().y, 0) << speed << ": never reached the floor";
    EXPECT_EQ(trace.Count("goal"), 1) << speed;
  }
}

TEST_F(Sweep, FastestSwipeFromEveryStationPassesThroughNothing) {
  for (int station = 1; station <= 5; ++station) {
    for (float drift : {0.0f, -300.0f, 300.0f}) {
      GameObject& ball = PlaceBall(station);
      Handle<GameObject> h = ball.handle();
      // From the bottom edge to the top of a 480 × 800 screen.
      engine().input().QueuePress({240, 0});
      engine().Frame(kFrame);
      engine().input().QueueRelease({240 + drift, 800});
      engine().Frame(kFrame);
      Vector3 last = ball.transform().position();
      for (int frame = 0; frame < 240 && h; ++frame) {
        engine().Frame(kFrame);
        if (!h) break;
        const Vector3 p = h->transform().position();
        ASSERT_EQ(Tunnelled(last, p), "")
            << "station " << station << " drift " << drift << " at " << p.x << " " << p.y << " "
            << p.z << " from " << last.x << " " << last.y << " " << last.z << " frame " << frame;
        last = p;
      }
      scene().Destroy(h);
      engine().Frame(kFrame);
    }
  }
}

}  // namespace
}  // namespace swish::testing
