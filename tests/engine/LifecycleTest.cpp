/*
 * Pins the order in which scenes, objects and components wake, start, update and go away, along
 * with handles, tweens and audio sources. Probe components append their name and callback to one
 * list, reached through a global pointer that the fixture sets before each test. A test loads a
 * scene, steps it in frames of 1/60 s and compares the list, often clearing it first so that only
 * the step of interest is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Widget.h"

namespace swish::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;

std::vector<std::string>* gEvents = nullptr;

class Probe : public Component {
 public:
  explicit Probe(std::string n) : name(std::move(n)) {}
  std::string name;
  // Does nothing while the pointer is null, so a probe that outlives the test body can still run
  // its callbacks.
  void Log(const char* what) {
    if (gEvents) gEvents->push_back(name + "." + what);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

struct Lifecycle : ::testing::Test {
  std::vector<std::string> events;
  Engine engine;
  void SetUp() override { gEvents = &events; }
  // Runs before the fixture's members are destroyed, so callbacks made while the engine goes down
  // are not recorded.
  void TearDown() override { gEvents = nullptr; }
  Scene& scene() { return *engine.activeScene(); }
};

TEST_F(Lifecycle, SceneWakesAfterBuildingAndStartsNextFrame) {
  engine.scenes().Register("A", [](Scene& s) {
    s.CreateObject("a").AddComponent<Probe>("a");
    auto& hidden = s.CreateObject("b");
    hidden.AddComponent<Probe>("b");
    hidden.SetActive(false);
  });
  engine.LoadSceneNow("A");
  // The builder hides "b" after adding its probe, and "b" gets no Awake at all: waking waits until
  // the whole scene is built.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine.Frame(kDt);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
  events.clear();
  scene().FindIncludingInactive("b")->SetActive(true);
  // Awake and OnEnable run inside SetActive itself; Start waits for the next frame.
  EXPECT_EQ(events, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
  events.clear();
  engine.Frame(kDt);
  // All pending Starts come before the first Update of the frame, so b.Start precedes a.Update
  // although "a" is the older object.
  EXPECT_EQ(events, (std::vector<std::string>{"b.Start", "a.Update", "b.Update"}));
}

// Asks for scene "B" in its Update, like a screen button would.
class Loader : public Probe {
 public:
  Loader() : Probe("a") {}
  bool load = false;
  void Update() override {
    Probe::Update();
    if (load) engine().scenes().LoadScene("B");
  }
  void LateUpdate() override {
    // The temporary string lives until the end of this statement, and Log copies the text, so
    // passing c_str() is valid.
    if (load) Log(("LateUpdate in " + scene().name()).c_str());
  }
};

TEST_F(Lifecycle, SceneLoadTakesEffectAtTheEndOfTheFrame) {
  engine.scenes().Register("A", [](Scene& s) { s.CreateObject("a").AddComponent<Loader>(); });
  engine.scenes().Register("B", [](Scene& s) { s.CreateObject("b").AddComponent<Probe>("b"); });
  engine.LoadSceneNow("A");
  engine.Frame(kDt);
  // Set only after a first full frame, so that Start is already out of the way when the list is
  // cleared.
  engine.activeScene()->Find("a")->GetComponent<Loader>()->load = true;
  events.clear();
  engine.Frame(kDt);
  EXPECT_EQ(engine.activeScene()->name(), "B");
  // LateUpdate still sees scene A after the request. A is then fully torn down before B wakes, and
  // b.Start is absent because it belongs to the next frame.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Update", "a.LateUpdate in A", "a.OnDisable",
                                              "a.OnDestroy", "b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, UnknownSceneIsLoggedAndChangesNothing) {
  engine.scenes().Register("A", [](Scene& s) { s.CreateObject("a"); });
  engine.LoadSceneNow("A");
  LogCapture log(engine.log());
  engine.scenes().LoadScene("Nowhere");
  engine.Frame(kDt);
  EXPECT_EQ(engine.activeScene()->name(), "A");
  EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 1);
}

TEST_F(Lifecycle, DestroyTwiceOrWithDelayPendingIsHarmless) {
  engine.scenes().Register("A", [](Scene& s) {
    auto& parent = s.CreateObject("parent");
    parent.AddComponent<Probe>("p");
    s.CreateObject("child", &parent).AddComponent<Probe>("c");
  });
  engine.LoadSceneNow("A");
  engine.Frame(kDt);
  GameObject* parent = scene().Find("parent");
  GameObject* child = scene().Find("child");
  // Handles are taken because the raw pointers must not be used once the frame has destroyed the
  // objects.
  Handle<GameObject> hp = parent->handle(), hc = child->handle();
  scene().Destroy(parent, 5.0f);  // the ball's own 5 s destroy...
  scene().Destroy(child);         // ...a rack change takes its child early
  scene().Destroy(child);
  scene().Destroy(parent);  // and then the parent, while its delayed destroy waits
  scene().Destroy(parent);
  engine.Frame(kDt);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  int destroys = 0;
  for (const auto& e : events) destroys += e.ends_with("OnDestroy") ? 1 : 0;
  // One OnDestroy for the parent and one for the child, however many times each was asked to go.
  EXPECT_EQ(destroys, 2);
  // 400 frames are about 6.7 s, well past the 5 s delay.
  for (int i = 0; i < 400; ++i) engine.Frame(kDt);  // the delayed destroy comes due: nothing
  EXPECT_EQ(scene().ObjectCount(), 0);
}

TEST_F(Lifecycle, DelayedDestroyWaitsItsTime) {
  engine.scenes().Register("A", [](Scene& s) { s.CreateObject("ball"); });
  engine.LoadSceneNow("A");
  engine.Frame(kDt);
  Handle<GameObject> h = scene().Find("ball")->handle();
  scene().Destroy(h, 0.5f);
  // Half a second is 30 frames: the ball is still there after 29 and gone after the next.
  for (int i = 0; i < 29; ++i) engine.Frame(kDt);
  EXPECT_TRUE(h);
  engine.Frame(kDt);
  EXPECT_FALSE(h);
}

TEST_F(Lifecycle, HandlesReadNoneOnceTheObjectIsGoneEvenIfItsSlotIsReused) {
  engine.scenes().Register("A", [](Scene& s) { s.CreateObject("x"); });
  engine.LoadSceneNow("A");
  GameObject* x = scene().Find("x");
  Handle<GameObject> h = x->handle();
  scene().Destroy(x);
  engine.Frame(kDt);
  GameObject& y = scene().CreateObject("y");  // may take x's registry slot
  // The old handle must not resolve to "y", even when both objects used the same slot.
  EXPECT_FALSE(h);
  EXPECT_TRUE(y.handle());
}

TEST_F(Lifecycle, StartingATweenReplacesTheRunningOneOfTheSameKind) {
  engine.scenes().Register("A", [](Scene& s) { s.CreateObject("pop"); });
  engine.LoadSceneNow("A");
  GameObject& pop = *scene().Find("pop");
  Tweens& tweens = scene().tweens();
  pop.transform().SetLocalScale(Vector3(2));
  tweens.TweenScale(pop, Vector3(1), 0.5f);
  tweens.TweenPosition(pop, Vector3(10, 0, 0), 1.0f);
  for (int i = 0; i < 15; ++i) engine.Frame(kDt);  // halfway through the scale tween
  // The scale runs evenly from 2 to 1 over 30 frames, so after 15 it is 1.5.
  EXPECT_NEAR(pop.transform().localScale().x, 1.5f, 1e-3f);
  tweens.TweenScale(pop, Vector3(0.01f), 0.3f);  // replaces the scale tween only
  EXPECT_EQ(tweens.Count(), 2);
  // 18 frames are the whole 0.3 s, so the scale sits on its target. The position tween has run for
  // 15 + 18 = 33 of its 60 frames.
  for (int i = 0; i < 18; ++i) engine.Frame(kDt);
  EXPECT_FLOAT_EQ(pop.transform().localScale().x, 0.01f);
  EXPECT_NEAR(pop.transform().localPosition().x, 10.0f * 33 / 60, 1e-2f);
  // This brings the position tween to 63 frames, past its end, and finished tweens leave the
  // count.
  for (int i = 0; i < 30; ++i) engine.Frame(kDt);
  EXPECT_FLOAT_EQ(pop.transform().localPosition().x, 10.0f);
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(Lifecycle, WithMotionReducedMovesAndScalesEndAtOnceAndFadesRunTheirTime) {
  engine.scenes().Register("A", [](Scene& s) { s.CreateObject("pop").AddComponent<Sprite>(); });
  engine.LoadSceneNow("A");
  GameObject& pop = *scene().Find("pop");
  Tweens& tweens = scene().tweens();
  tweens.SetMotionReduced(true);
  pop.transform().SetLocalScale(Vector3(3));
  tweens.TweenScale(pop, Vector3(1), 0.5f);
  tweens.TweenPosition(pop, Vector3(0, 90, 0), 0.5f);
  tweens.TweenAlpha(pop, 0, 0.5f);
  // Scale and position are on target before any frame has run; the fade is the one tween left in
  // the count.
  EXPECT_FLOAT_EQ(pop.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(pop.transform().localPosition().y, 90.0f);
  EXPECT_EQ(tweens.Count(), 1);
  for (int i = 0; i < 15; ++i) engine.Frame(kDt);
  EXPECT_NEAR(GetObjectAlpha(pop), 0.5f, 1e-3f);
}

TEST_F(Lifecycle, AudioSourceWithoutClipPlaysNothing) {
  engine.scenes().Register("A",
                           [](Scene& s) { s.CreateObject("ball").AddComponent<AudioSource>(); });
  engine.LoadSceneNow("A");
  auto* src = scene().Find("ball")->GetComponent<AudioSource>();
  // Neither a source without a clip nor a null one-shot may add an entry to the list of plays.
  src->Play();
  src->PlayOneShot(nullptr);
  EXPECT_TRUE(engine.audio().plays().empty());
  auto clip = std::make_shared<AudioClip>();
  clip->name = "bounce";
  clip->samples.assign(100, 0);
  src->PlayOneShot(clip, 0.5f);
  ASSERT_EQ(engine.audio().plays().size(), 1u);
  EXPECT_EQ(engine.audio().plays()[0].clip, "bounce");
  EXPECT_FLOAT_EQ(engine.audio().plays()[0].volume, 0.5f);
}

// A component with nothing to do each frame.
class Quiet : public Component {};

TEST_F(Lifecycle, UpdateReachesComponentsAddedBesideQuietOnesAndNewObjects) {
  engine.scenes().Register("A", [](Scene& s) { s.CreateObject("a").AddComponent<Quiet>(); });
  engine.LoadSceneNow("A");
  for (int i = 0; i < 3; ++i) engine.Frame(kDt);  // the scene learns "a" has no Update
  scene().Find("a")->AddComponent<Probe>("late");
  events.clear();
  engine.Frame(kDt);
  // The object must be considered for updates again once it gains a component that has one.
  EXPECT_EQ(events, (std::vector<std::string>{"late.Start", "late.Update"}));
  scene().CreateObject("b").AddComponent<Probe>("b");
  events.clear();
  engine.Frame(kDt);
  EXPECT_EQ(events, (std::vector<std::string>{"b.Start", "late.Update", "b.Update"}));
}

TEST_F(Lifecycle, MovingUnderAHiddenParentDisablesAndBackEnables) {
  engine.scenes().Register("A", [](Scene& s) {
    s.CreateObject("shelf").SetActive(false);
    s.CreateObject("box").AddComponent<Probe>("box");
  });
  engine.LoadSceneNow("A");
  engine.Frame(kDt);
  GameObject& shelf = *scene().FindIncludingInactive("shelf");
  GameObject& box = *scene().Find("box");
  events.clear();
  // The box's own active flag is untouched: moving it under the hidden shelf is enough to disable
  // it.
  box.transform().SetParent(&shelf.transform());
  EXPECT_FALSE(box.activeInHierarchy());
  engine.Frame(kDt);
  box.transform().SetParent(nullptr);
  EXPECT_TRUE(box.activeInHierarchy());
  // No Update was recorded for the frame spent hidden, and coming back repeats neither Awake nor
  // Start.
  EXPECT_EQ(events, (std::vector<std::string>{"box.OnDisable", "box.OnEnable"}));

  // A grandchild follows its grandparent's flag both ways.
  GameObject& cup = scene().CreateObject("cup", &box);
  shelf.SetActive(true);
  box.transform().SetParent(&shelf.transform());
  // Only the shelf's flag changes here, and the effect has to pass through the box to reach the
  // cup.
  shelf.SetActive(false);
  EXPECT_FALSE(cup.activeInHierarchy());
  shelf.SetActive(true);
  EXPECT_TRUE(cup.activeInHierarchy());
}

}  // namespace
}  // namespace swish::testing
