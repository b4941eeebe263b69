/*
 * Exercises small engine parts in isolation: input edges, rotation and transform maths, camera
 * projection, pooling, fixed steps, messages, random numbers and trace text. The input tests queue
 * events and call BeginFrame, which makes them visible for that frame. Tests that need objects
 * register a scene builder, load the scene at once and then look the objects up by name. No state
 * is shared between tests beyond the frame length constant.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/ObjectPool.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"

namespace swish::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(Input, EdgesLastExactlyOneFrame) {
  Input in;
  in.QueuePress({10, 20});
  in.BeginFrame();
  EXPECT_TRUE(in.GetPointerDown());
  EXPECT_TRUE(in.GetPointer());  // the press frame counts as held
  EXPECT_FALSE(in.GetPointerUp());
  EXPECT_EQ(in.pointerPosition(), Vector2(10, 20));
  in.QueueMove({15, 80});
  in.BeginFrame();
  EXPECT_FALSE(in.GetPointerDown());
  EXPECT_TRUE(in.GetPointer());
  EXPECT_EQ(in.pointerPosition(), Vector2(15, 80));
  in.QueueRelease({16, 300});
  in.BeginFrame();
  EXPECT_TRUE(in.GetPointerUp());
  EXPECT_FALSE(in.GetPointer());
  EXPECT_EQ(in.pointerPosition(), Vector2(16, 300));
  // With nothing queued, the new frame only clears the release edge.
  in.BeginFrame();
  EXPECT_FALSE(in.GetPointerUp());
}

TEST(Input, KeysAndTouches) {
  Input in;
  in.QueueKey(Key::F12);
  in.SetTouchCount(2);
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(Key::F12));
  EXPECT_FALSE(in.GetKeyDown(Key::Escape));
  EXPECT_EQ(in.touchCount(), 2);
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyDown(Key::F12));
  EXPECT_EQ(in.touchCount(), 2);  // a count holds until it changes
}

TEST(Input, AKeyPressIsTakenOnceInItsFrame) {
  Input in;
  in.QueueKey(Key::F12);
  in.BeginFrame();
  // Asking for a key that was not pressed returns false and leaves the pending F12 press alone.
  EXPECT_FALSE(in.TakeKeyDown(Key::Escape));
  // Looking does not take it; taking hides it from every later reader.
  EXPECT_TRUE(in.GetKeyDown(Key::F12));
  EXPECT_TRUE(in.TakeKeyDown(Key::F12));
  EXPECT_FALSE(in.GetKeyDown(Key::F12));
  EXPECT_FALSE(in.TakeKeyDown(Key::F12));
  // Taking hides one press, not the key: a newly queued press can be taken again.
  in.QueueKey(Key::F12);
  in.BeginFrame();
  EXPECT_TRUE(in.TakeKeyDown(Key::F12));
}

TEST(Math, EulerFollowsTheWorldConventions) {
  // +θ about Y maps +Z to (sin θ, 0, cos θ).
  Vector3 f = Euler(0, 30, 0) * Vector3(0, 0, 1);
  EXPECT_NEAR(f.x, 0.5f, 1e-5f);
  EXPECT_NEAR(f.z, std::sqrt(3.0f) / 2, 1e-5f);
  // Z first, then X, then Y.
  Quaternion q = Euler(20, 40, 60);
  Quaternion expect =
      AngleAxis(40, {0, 1, 0}) * AngleAxis(20, {1, 0, 0}) * AngleAxis(60, {0, 0, 1});
  // The dot product of two unit quaternions is the cosine of half the angle between them, so a
  // value of 1 means the same rotation.
  EXPECT_NEAR(glm::dot(q, expect), 1.0f, 1e-5f);
  Vector3 back = EulerAngles(q);
  EXPECT_NEAR(back.x, 20, 1e-3f);
  EXPECT_NEAR(back.y, 40, 1e-3f);
  EXPECT_NEAR(back.z, 60, 1e-3f);
  // Angles past 180 come back as they went in, 314 and not -46.
  EXPECT_NEAR(EulerAngles(Euler(0, 314, 0)).y, 314, 1e-3f);
}

TEST(Transform, WorldPoseThroughParents) {
  Engine engine;
  engine.scenes().Register("A", [](Scene& s) {
    auto& p = s.CreateObject("p");
    p.transform().SetLocalPosition({1, 0, 0});
    p.transform().SetLocalRotation(Euler(0, 90, 0));
    p.transform().SetLocalScale(Vector3(2));
    auto& c = s.CreateObject("c", &p);
    c.transform().SetLocalPosition({0, 0, 1});
  });
  engine.LoadSceneNow("A");
  Transform& c = engine.activeScene()->Find("c")->transform();
  Vector3 w = c.position();
  // The child's (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about Y to (2, 0, 0), then
  // moved by the parent's (1, 0, 0), which gives x = 3.
  EXPECT_NEAR(w.x, 3, 1e-5f);
  EXPECT_NEAR(w.z, 0, 1e-5f);
  c.SetPosition({1, 5, 0});
  // A world height of 5 under a parent scale of 2 is a local height of 2.5.
  EXPECT_NEAR(c.localPosition().y, 2.5f, 1e-5f);
  uint64_t v = c.HierarchyVersion();
  // Only the parent moves here, yet the child's version must change, because its world pose did.
  engine.activeScene()->Find("p")->transform().SetLocalPosition({0, 0, 0});
  EXPECT_NE(c.HierarchyVersion(), v);
}

TEST(Camera, ScreenPointsAndRaysAgree) {
  Engine engine;
  engine.scenes().Register("A", [](Scene& s) {
    auto& cam = s.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 1, -3});
    cam.transform().SetRotation(Euler(10, 20, 0));
    cam.AddComponent<Camera>().fieldOfView = 60;
  });
  engine.LoadSceneNow("A");
  Camera* cam = Camera::main(*engine.activeScene());
  ASSERT_NE(cam, nullptr);
  Vector3 p = cam->ScreenToWorldPoint({100, 600, 1.2f});
  Vector3 s = cam->WorldToScreenPoint(p);
  EXPECT_NEAR(s.x, 100, 1e-2f);
  EXPECT_NEAR(s.y, 600, 1e-2f);
  EXPECT_NEAR(s.z, 1.2f, 1e-4f);
  // The same pixel as above, so the ray must point from the camera straight at p.
  Ray r = cam->ScreenPointToRay({100, 600});
  Vector3 toP = glm::normalize(p - cam->transform().position());
  EXPECT_NEAR(glm::dot(toP, r.direction), 1.0f, 1e-5f);
  // This is the middle of a 480 by 800 screen, where the ray runs along the camera's forward axis.
  Ray centre = cam->ScreenPointToRay({240, 400});
  EXPECT_NEAR(glm::dot(centre.direction, cam->transform().forward()), 1.0f, 1e-5f);
}

TEST(ObjectPool, CapHoldsAndReuseTestDecides) {
  Engine engine;
  int built = 0;
  engine.resources().RegisterPrefab("ball", [&built](Scene& s) -> GameObject& {
    ++built;
    return s.CreateObject("ball");
  });
  engine.scenes().Register("A", [](Scene& s) {
    s.CreateObject("Balls").AddComponent<ObjectPool>().AddItem("ball", "ball", 3);
  });
  engine.LoadSceneNow("A");
  auto* pool = engine.activeScene()->Find("Balls")->GetComponent<ObjectPool>();
  GameObject* held = nullptr;
  // The test captures held by reference, so the assignment after the first spawn changes what the
  // pool may reuse.
  pool->SetReuseTest([&held](GameObject& b) { return &b != held; });
  GameObject* first = pool->Spawn("ball");
  held = first;
  pool->Spawn("ball");
  pool->Spawn("ball");
  // The cap of three is reached by now, so each spawn has to recycle one of the two balls that are
  // not held.
  for (int i = 0; i < 100; ++i) {
    GameObject* b = pool->Spawn("ball");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, first);
  }
  EXPECT_EQ(built, 3);
  EXPECT_EQ(pool->LiveCount("ball"), 3);
  // At the cap with nothing reusable, Spawn returns null and builds no fourth ball.
  pool->SetReuseTest([](GameObject&) { return false; });
  EXPECT_EQ(pool->Spawn("ball"), nullptr);
  EXPECT_EQ(pool->Spawn("nothing"), nullptr);
}

TEST(Engine, FixedStepsFollowFrameTimeAndAreCapped) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  Engine engine;
  engine.scenes().Register("A", [](Scene& s) { s.CreateObject("c").AddComponent<Counter>(); });
  engine.LoadSceneNow("A");
  engine.Frame(kDt);  // Start, then one step
  auto* c = engine.activeScene()->Find("c")->GetComponent<Counter>();
  EXPECT_EQ(c->fixed, 1);
  engine.Frame(kDt * 3);
  EXPECT_EQ(c->fixed, 4);
  engine.Frame(5.0f);  // a long stall counts as a third of a second
  // A third of a second is 20 steps of 1/60 s, on top of the 4 already taken. The game clock
  // advances by the same shortened time.
  EXPECT_EQ(c->fixed, 24);
  EXPECT_NEAR(engine.time().time, kDt * 4 + 1.0 / 3.0, 1e-5);
}

TEST(Engine, SendMessageReachesTheNamedObject) {
  struct Receiver : Component {
    std::string got;
    bool OnMessage(std::string_view method, std::string_view text) override {
      if (method != "ContinueCallback") return false;
      got = text;
      return true;
    }
  };
  Engine engine;
  engine.scenes().Register("A", [](Scene& s) { s.CreateObject("Panel").AddComponent<Receiver>(); });
  engine.LoadSceneNow("A");
  LogCapture log(engine.log());
  EXPECT_TRUE(engine.SendMessage("Panel", "ContinueCallback", "OK"));
  EXPECT_EQ(engine.activeScene()->Find("Panel")->GetComponent<Receiver>()->got, "OK");
  // A message to a missing object returns false and logs one warning that carries the name.
  EXPECT_FALSE(engine.SendMessage("Nobody", "ContinueCallback", "OK"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "Nobody"), 1);
}

TEST(Random, SeedRepeatsAndRangesHold) {
  Random a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    float x = a.Range(-0.15f, -0.1f);
    EXPECT_EQ(x, b.Range(-0.15f, -0.1f));
    EXPECT_GE(x, -0.15f);
    EXPECT_LE(x, -0.1f);
    // The integer range leaves out its upper bound: Range(0, 2) gives 0 or 1.
    int k = a.Range(0, 2);
    // The second generator draws too, to stay in step; otherwise the float comparison in the next
    // round would fail.
    b.Range(0, 2);
    EXPECT_TRUE(k == 0 || k == 1);
  }
}

TEST(Trace, ValuesWithSpacesAreQuoted) {
  TraceFields f;
  f.Add("text", "a \"b\"").Add("n", 2).Add("ok", true).Add("x", 0.5f);
  // Quotes inside a quoted value are escaped with a backslash, and floats are written with three
  // decimals.
  EXPECT_EQ(f.str(), "text=\"a \\\"b\\\"\" n=2 ok=true x=0.500");
  EXPECT_EQ((TraceEvent{1.5, "goal", "points=2"}).Line(), "1.500 goal points=2");
}

}  // namespace
}  // namespace swish::testing
