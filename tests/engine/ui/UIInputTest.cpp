// Which button a tap reaches when widgets overlap: the topmost surface under
// the point decides, as the player sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"

namespace swish::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Stands in for a game screen: it is the receiver of the buttons under test and notes the name of
// each one that reports a click, in order.
class Clicks : public Component, public ClickReceiver {
 public:
  std::vector<std::string> names;
  void UIActive(GameObject& button) override { names.push_back(button.name()); }
};

// A 200 × 100 button at the canvas centre, under a root, and whatever a case
// lays over or under it.
class UIInputTest : public ::testing::Test {
 public:
  Engine engine;
  Clicks* clicks = nullptr;
  GameObject* root = nullptr;
  GameObject* button = nullptr;

  // Loads the scene and runs one frame, so it must come before Tap() or any use of the pointers
  // above. The extra callback runs inside the load, after the button exists: it may use root,
  // clicks and button, and what it adds counts as made later.
  void Build(const std::function<void(Scene&)>& extra) {
    engine.scenes().Register("UI", [this, extra](Scene& s) {
      root = &s.CreateObject("UI Root");
      root->AddComponent<UIRoot>();
      root->AddComponent<UIInput>();
      clicks = &s.CreateObject("Screen").AddComponent<Clicks>();
      // Depth 5 leaves room on both sides: the cases use 9 for something over the button and 1 for
      // something under it.
      button = &Add<Sprite>(s, "Btn", root, 200, 100, 5);
      button->AddComponent<Button>().receiver = clicks;
      if (extra) extra(s);
    });
    engine.LoadSceneNow("UI");
    engine.Frame(kDt);
  }

  // W must be a component with width, height and depth. The position is local to the parent, so a
  // child also follows its parent's scale.
  template <class W>
  GameObject& Add(Scene& s, std::string name, GameObject* parent, float width, float height,
                  int depth, Vector3 at = {}) {
    GameObject& o = s.CreateObject(std::move(name), parent);
    o.transform().SetLocalPosition(at);
    auto& w = o.AddComponent<W>();
    w.width = width;
    w.height = height;
    w.depth = depth;
    return o;
  }

  // Maps canvas units, with their origin at the centre, to pixels of a 480 × 800 screen; on
  // another screen size the taps would land elsewhere. Canvas (0, 0) becomes pixel (240, 400), and
  // neither axis is flipped.
  static Vector2 Pixel(Vector2 canvas) {
    const float k = 800.0f / CANVAS_HEIGHT;
    return {240 + canvas.x * k, 400 + canvas.y * k};
  }

  // A press and a release at a canvas point; the names clicked.
  std::vector<std::string> Tap(Vector2 canvas = {0, 0}) {
    const Vector2 px = Pixel(canvas);
    // Drops the clicks of earlier taps, so a test can tap several times and compare each result
    // alone.
    clicks->names.clear();
    engine.input().QueuePress(px);
    // Press and release are handled in separate frames, so the button is really held for a frame
    // in between.
    engine.Frame(kDt);
    engine.input().QueueRelease(px);
    engine.Frame(kDt);
    return clicks->names;
  }
};

using Names = std::vector<std::string>;

// One arrangement around the button: lay adds the extra widgets while the scene is being built,
// and clicks says whether a tap at the centre should still reach the button.
struct CoverCase {
  const char* what;
  std::function<void(UIInputTest&, Scene&)> lay;
  bool clicks;
  // GoogleTest finds this by name and prints the description in place of the object's raw bytes.
  friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.what; }
};

class CoverTest : public UIInputTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, TheTopmostSurfaceUnderATapDecides) {
  Build([this](Scene& s) { GetParam().lay(*this, s); });
  EXPECT_EQ(Tap(), GetParam().clicks ? Names{"Btn"} : Names{}) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Layers, CoverTest,
    ::testing::Values(
        CoverCase{"nothing over it", [](UIInputTest&, Scene&) {}, true},
        CoverCase{"a panel drawn over it takes the tap",
                  [](UIInputTest& t, Scene& s) { t.Add<Sprite>(s, "Panel", t.root, 600, 600, 9); },
                  false},
        CoverCase{"a panel with equal depth made later is drawn over it",
                  [](UIInputTest& t, Scene& s) { t.Add<Sprite>(s, "Panel", t.root, 600, 600, 5); },
                  false},
        CoverCase{"a panel under it does not",
                  [](UIInputTest& t, Scene& s) { t.Add<Sprite>(s, "Panel", t.root, 600, 600, 1); },
                  true},
        CoverCase{"a panel's children cover as well",
                  [](UIInputTest& t, Scene& s) {
                    // The page has no widget of its own, so only the row, a grandchild of the
                    // root, can block the tap.
                    GameObject& panel = s.CreateObject("Page", t.root);
                    t.Add<Sprite>(s, "Row", &panel, 600, 60, 9);
                  },
                  false},
        CoverCase{"a hidden panel does not",
                  [](UIInputTest& t, Scene& s) {
                    t.Add<Sprite>(s, "Panel", t.root, 600, 600, 9).SetActive(false);
                  },
                  true},
        CoverCase{"a panel faded out does not",
                  [](UIInputTest& t, Scene& s) {
                    t.Add<Sprite>(s, "Panel", t.root, 600, 600, 9).GetComponent<Sprite>()->alpha =
                        0;
                  },
                  true},
        CoverCase{
            "a panel shrunk to nothing does not",
            [](UIInputTest& t, Scene& s) {
              // At zero scale the panel collapses onto its own centre, which is just where the tap
              // lands, so even an exact match with that point must not count as a hit.
              t.Add<Sprite>(s, "Panel", t.root, 600, 600, 9).transform().SetLocalScale(Vector3(0));
            },
            true},
        CoverCase{"a panel elsewhere does not",
                  [](UIInputTest& t, Scene& s) {
                    t.Add<Sprite>(s, "Panel", t.root, 100, 100, 9, {300, 300, 0});
                  },
                  true},
        CoverCase{"text over it does not",
                  [](UIInputTest& t, Scene& s) { t.Add<Label>(s, "Caption", t.root, 600, 60, 9); },
                  true},
        CoverCase{"its own icon over it does not",
                  [](UIInputTest& t, Scene& s) { t.Add<Sprite>(s, "Icon", t.button, 40, 40, 9); },
                  true},
        CoverCase{"a switched-off button over it takes the tap",
                  [](UIInputTest& t, Scene& s) {
                    // It has no receiver and can't click, yet it still has to stop the tap from
                    // falling through to the button below.
                    GameObject& off = t.Add<Sprite>(s, "Off", t.root, 300, 300, 9);
                    off.AddComponent<Button>().isEnabled = false;
                  },
                  false}));

TEST_F(UIInputTest, AButtonOnTheCoveringPanelTakesTheTap) {
  Build([this](Scene& s) {
    GameObject& panel = Add<Sprite>(s, "Panel", root, 600, 600, 9);
    // Close spans 210 to 290 on both axes: inside the panel's 300 but well clear of the button.
    // The first tap therefore finds Close, and the second finds bare panel, which swallows it.
    GameObject& close = Add<Sprite>(s, "Close", &panel, 80, 80, 10, {250, 250, 0});
    close.AddComponent<Button>().receiver = clicks;
  });
  EXPECT_EQ(Tap({250, 250}), Names{"Close"});
  EXPECT_EQ(Tap({0, 0}), Names{});
}

TEST_F(UIInputTest, AButtonsIconOutsideItsPlateCoversTheButtonBelow) {
  GameObject* other = nullptr;
  Build([&](Scene& s) {
    other = &Add<Sprite>(s, "Other", root, 200, 100, 1, {0, 120, 0});
    other->AddComponent<Button>().receiver = clicks;
    // The icon spans y = 70 to 130, beyond the button's own edge at 50 and across the lower part
    // of Other, which spans 70 to 170. A tap at 110 meets the icon first and clicks neither
    // button; at 160 only Other is there.
    Add<Sprite>(s, "Icon", button, 60, 60, 9, {0, 100, 0});
  });
  EXPECT_EQ(Tap({0, 110}), Names{}) << "the icon is drawn over Other";
  EXPECT_EQ(Tap({0, 160}), Names{"Other"});
}

// A finger's way over the 200 × 100 button at the centre (its pressed look
// 6 % smaller): where it presses, where it is dragged frame by frame, where it
// lets go, in canvas units.
struct Gesture {
  const char* what;
  Vector2 press;
  // Each point takes one frame. The release point is not preceded by a move, so a gesture can also
  // jump there in a single step.
  std::vector<Vector2> drag;
  Vector2 release;
  bool clicks;
  friend void PrintTo(const Gesture& g, std::ostream* os) { *os << g.what; }
};

class GestureTest : public UIInputTest, public ::testing::WithParamInterface<Gesture> {
 public:
  Label* caption = nullptr;
  const Color plate{0.2f, 0.6f, 1.0f, 0.9f};
  const Color ink{1, 1, 1, 1};

  // The tests here start with the scene built. A tinted, slightly transparent plate and a scale of
  // 1.5 show that the pressed look multiplies the existing values instead of replacing them.
  void SetUp() override {
    Build([this](Scene& s) {
      button->GetComponent<Sprite>()->color = plate;
      button->transform().SetLocalScale(Vector3(1.5f));
      caption = Add<Label>(s, "Caption", button, 180, 60, 6).GetComponent<Label>();
      caption->color = ink;
    });
  }

  // The shade must reach the child caption as well as the plate and leave alpha alone. White ink
  // makes the caption's expected colour simply k in each channel.
  bool LooksPressed() const {
    const Color c = button->GetComponent<Sprite>()->color;
    const float k = UIInput::PRESSED_SHADE;
    return c == Color{plate.r * k, plate.g * k, plate.b * k, plate.a} &&
           caption->color == Color{k, k, k, 1} &&
           button->transform().localScale() == Vector3(1.5f * UIInput::PRESSED_SCALE);
  }
  // Not just the opposite of LooksPressed(): a button only partly restored fails both checks.
  bool LooksAsBefore() const {
    return button->GetComponent<Sprite>()->color == plate && caption->color == ink &&
           button->transform().localScale() == Vector3(1.5f);
  }
  UIInput& input() { return *root->GetComponent<UIInput>(); }
};

TEST_P(GestureTest, PressLooksHeldReleaseInsideClicksDragOffCancels) {
  const Gesture& g = GetParam();
  // Half of the button's 300 × 150 resting size. The limits stay the same during the press, so a
  // finger at (145, 72) still counts as on it although the pressed plate reaches only (141, 70.5).
  const bool startsOn = std::abs(g.press.x) < 150 && std::abs(g.press.y) < 75;
  engine.input().QueuePress(Pixel(g.press));
  engine.Frame(kDt);
  EXPECT_EQ(LooksPressed(), startsOn);
  EXPECT_EQ(input().held() != nullptr, startsOn);
  // Stays true once set, so coming back over the button can't revive the press.
  bool left = false;
  for (Vector2 at : g.drag) {
    engine.input().QueueMove(Pixel(at));
    engine.Frame(kDt);
    left = left || std::abs(at.x) > 150 || std::abs(at.y) > 75;
    // Once off, the press is over for good, even back over the button.
    EXPECT_EQ(LooksPressed(), startsOn && !left) << at.x << " " << at.y;
    EXPECT_EQ(LooksAsBefore(), !startsOn || left) << at.x << " " << at.y;
  }
  EXPECT_TRUE(clicks->names.empty()) << "nothing before the release";
  engine.input().QueueRelease(Pixel(g.release));
  engine.Frame(kDt);
  EXPECT_EQ(clicks->names, g.clicks ? Names{"Btn"} : Names{});
  // Holds for clicked, cancelled and never started presses alike.
  EXPECT_TRUE(LooksAsBefore());
  EXPECT_EQ(input().held(), nullptr);
}

// The button is 300 × 150 at its own scale, 282 × 141 while pressed.
INSTANTIATE_TEST_SUITE_P(
    Fingers, GestureTest,
    ::testing::Values(
        Gesture{"a tap", {0, 0}, {}, {0, 0}, true},
        Gesture{
            "a hold, moving about on it", {0, 0}, {{40, 10}, {-60, 30}, {0, 0}}, {20, 20}, true},
        Gesture{"near its edge, outside its pressed size",
                {145, 72},
                {{147, 74}, {146, 70}},
                {148, 73},
                true},
        Gesture{"dragged off and let go there", {0, 0}, {{100, 0}, {300, 0}}, {300, 0}, false},
        Gesture{"dragged off and back", {0, 0}, {{0, 200}, {0, 0}}, {0, 0}, false},
        Gesture{"let go off it in one jump", {0, 0}, {}, {0, 300}, false},
        Gesture{"pressed beside it, let go on it", {0, 300}, {{0, 0}}, {0, 0}, false}));

TEST_F(GestureTest, AButtonSwitchedOffUnderTheFingerCancelsThePress) {
  engine.input().QueuePress(Pixel({0, 0}));
  engine.Frame(kDt);
  ASSERT_TRUE(LooksPressed());
  // No pointer event is queued for the next frame, so the cancel has to come from noticing the
  // button's state while it is held.
  button->GetComponent<Button>()->isEnabled = false;
  engine.Frame(kDt);
  EXPECT_TRUE(LooksAsBefore());
  // Switched on again before the release, so that the missing click proves the press was dropped
  // earlier and not merely refused at the end.
  button->GetComponent<Button>()->isEnabled = true;
  engine.input().QueueRelease(Pixel({0, 0}));
  engine.Frame(kDt);
  EXPECT_TRUE(clicks->names.empty());
}

TEST_F(GestureTest, WhatTheGameSetsWhileTheButtonIsHeldIsKept) {
  engine.input().QueuePress(Pixel({0, 0}));
  engine.Frame(kDt);
  // Both changes fall between press and release, when the pressed look is in place. The release
  // may undo only what still looks as the press left it: the caption and scale keep the new
  // values, while the untouched plate gets its old colour back.
  caption->color = {1, 0, 0, 1};
  button->transform().SetLocalScale(Vector3(2));
  engine.input().QueueRelease(Pixel({0, 0}));
  engine.Frame(kDt);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(caption->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(button->transform().localScale(), Vector3(2));
  EXPECT_EQ(button->GetComponent<Sprite>()->color, plate);
}

}  // namespace
}  // namespace swish::testing
