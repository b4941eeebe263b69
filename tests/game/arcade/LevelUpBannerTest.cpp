// The arcade's level-up banner on the real machine: it tells the new level
// and the total that clears it, in the current language, and stays up until
// play resumes.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Widget.h"
#include "game/arcade/ArcadeFixture.h"

namespace swish::testing {
namespace {

using LevelUpBanner = ArcadeFixture;

TEST_F(LevelUpBanner, TellsTheNewGoalUntilPlayResumes) {
  struct Case {
    const char* language;
    int cleared;  // the level just cleared
    const char* text;
  };
  for (Case c : {Case{"en", 1, "Level 2 — Goal 190"}, Case{"en", 3, "Level 4 — Goal 690"},
                 Case{"cn", 2, "第3关 — 目标 440"}}) {
    SCOPED_TRACE(c.text);
    Restart();
    UseSimulatedHost({});
    LoadAndOpen();
    Config::Language = c.language;
    Config::level = c.cleared;
    Data::Current.scoreNum = ToulanjiShoot::GetCompletedLevelScore();
    shoot().second = 0.01f;
    GameObject& banner = Obj("LevelUp");
    ASSERT_TRUE(StepUntil([&] { return banner.activeSelf(); }, 200));
    EXPECT_EQ(Obj("LevelGoal").GetComponent<Label>()->text, c.text);
    EXPECT_EQ(trace().Count("pop", "kind=levelup"), 1);
    // Up through the pause before play: 1.3 s, gone in the frame play resumes.
    StepSeconds(1.25f);
    EXPECT_TRUE(banner.activeSelf());
    EXPECT_EQ(State(), GameStatusMode::None);
    ASSERT_TRUE(StepUntil([this] { return State() == GameStatusMode::Play; }, 30));
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_EQ(Config::level, c.cleared + 1);
  }
}

}  // namespace
}  // namespace swish::testing
