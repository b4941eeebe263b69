/*
 * Checks two display decisions with tables: whether the game opens fullscreen, and whether the
 * screen is kept awake. Each row holds the inputs and the expected answer, and a failing row is
 * reported by its description or values while the remaining rows still run.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/PhoneDisplay.h"

namespace swish::testing {
namespace {

TEST(PhoneDisplay, FullscreenOnTouchScreensUpToATabletsSize) {
  struct Case {
    const char* what;
    // Empty when the command line says nothing, which leaves the choice to the display. A value
    // wins over the display's facts, as the last two rows show.
    std::optional<bool> asked;
    DisplayFacts display;
    bool fullscreen;
  };
  // The facts are touch screen, width, height and dots per inch. Size is the diagonal in pixels
  // over the density: the tablet's 2264 / 224 is 10.1 inches and still fullscreen, the laptop's
  // 2203 / 141 is 15.6 and not. A density of 0 means the size is unknown.
  const std::vector<Case> cases = {
      // A PinePhone: 720 × 1440 at about 268 dots per inch, 6 inches.
      {"phone", std::nullopt, {1, 720, 1440, 268}, true},
      // A 10.1-inch tablet, held either way.
      {"tablet", std::nullopt, {1, 1920, 1200, 224}, true},
      {"tablet upright", std::nullopt, {1, 1200, 1920, 224}, true},
      // A 15.6-inch touch laptop.
      {"touch laptop", std::nullopt, {1, 1920, 1080, 141}, false},
      {"desktop", std::nullopt, {0, 1920, 1080, 96}, false},
      {"phone with no touch screen found", std::nullopt, {0, 720, 1440, 268}, false},
      // Without a size in inches, upright is a phone's.
      {"unknown size, upright", std::nullopt, {1, 720, 1440, 0}, true},
      {"unknown size, on its side", std::nullopt, {1, 1920, 1080, 0}, false},
      {"no display mode", std::nullopt, {1, 0, 0, 0}, false},
      {"--fullscreen on a desktop", true, {0, 1920, 1080, 96}, true},
      {"--windowed on a phone", false, {1, 720, 1440, 268}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OpensFullscreen(c.asked, c.display), c.fullscreen) << c.what;
}

TEST(PhoneDisplay, AwakeOnlyWhileAGameIsOnTheScreenAndTheGameAsksNeverToSleep) {
  struct Case {
    int sleepTimeout;
    ScreenMode screen;
    bool inBackground;
    bool awake;
  };
  // Three conditions must hold together, and each false row breaks at least one. A long timeout
  // such as 30 is not enough; only the never-sleep value counts.
  const std::vector<Case> cases = {
      {NEVER_SLEEP_TIMEOUT, ScreenMode::ThreePoint, false, true},
      {NEVER_SLEEP_TIMEOUT, ScreenMode::Toulanji, false, true},
      {NEVER_SLEEP_TIMEOUT, ScreenMode::HomePage, false, false},
      {NEVER_SLEEP_TIMEOUT, ScreenMode::TitlePage, false, false},
      {NEVER_SLEEP_TIMEOUT, ScreenMode::HighScorePage, false, false},
      {NEVER_SLEEP_TIMEOUT, ScreenMode::ThreePoint, true, false},
      // The system's own setting (the value before the home page starts).
      {-2, ScreenMode::ThreePoint, false, false},
      {30, ScreenMode::Toulanji, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeepsScreenAwake(c.sleepTimeout, c.screen, c.inBackground), c.awake)
        << "timeout " << c.sleepTimeout << ", screen " << static_cast<int>(c.screen)
        << (c.inBackground ? ", in the background" : "");
}

}  // namespace
}  // namespace swish::testing
