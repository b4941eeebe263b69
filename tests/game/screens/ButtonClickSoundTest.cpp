// A button's answer to a finger on the real home page: the pressed look while
// held, and the click sound with the action on a release over it, through the
// same pointer path the window feeds.
#include <gtest/gtest.h>

#include "engine/ui/UIInput.h"
#include "game/core/PlayerPrefs.h"
#include "game/screens/HomeFixture.h"

namespace swish::test {
namespace {

using ButtonClickSoundTest = HomeFixture;

int Clicks(TraceRecorder& trace) {
  return trace.Count("sound", "clip=button_click");
}

TEST_F(ButtonClickSoundTest, AClickSoundsOnlyWhileTheSoundIsOnAtTheEffectsVolume) {
  StartApp();
  Step(1.0f);
  Tap("SoundBtn");  // sound on at the click, off after it
  EXPECT_EQ(recorder->Count("sound", "clip=button_click object=SoundBtn volume=1.000"), 1);
  EXPECT_FALSE(GameData::GetBool("Sound"));
  Tap("SoundBtn");  // off at the click
  EXPECT_EQ(Clicks(*recorder), 1);
  EXPECT_TRUE(GameData::GetBool("Sound"));

  PlayerPrefs::Current().effectsVolume = 0.5f;
  EXPECT_TRUE(Click("SoundBtn")) << "a click by name sounds like a tap";
  EXPECT_EQ(recorder->Count("sound", "clip=button_click object=SoundBtn volume=0.500"), 1);
}

TEST_F(ButtonClickSoundTest, APressHeldThenDraggedOffLooksPressedThenCancelsSilently) {
  StartApp();
  Step(1.0f);
  GameObject& button = Obj("SoundBtn");
  const Vector3 scale = button.transform().localScale();
  Sprite* plate = button.GetComponentInChildren<Sprite>();
  const Color colour = plate->color;
  const auto corners = WidgetCorners(*plate);
  const Vector2 mid = (corners[0] + corners[2]) * 0.5f;
  const Vector2 on{240 + mid.x * 800 / CANVAS_HEIGHT, 400 + mid.y * 800 / CANVAS_HEIGHT};

  engine->input().QueuePress(on);
  Step(0.3f);
  EXPECT_EQ(button.transform().localScale(), scale * UIInput::PRESSED_SCALE);
  EXPECT_LT(plate->color.r + plate->color.g + plate->color.b, colour.r + colour.g + colour.b);
  EXPECT_EQ(Clicks(*recorder), 0) << "nothing until the release";

  engine->input().QueueMove({on.x, on.y - 200});
  Step(DT);
  EXPECT_EQ(button.transform().localScale(), scale);
  EXPECT_EQ(plate->color, colour);
  engine->input().QueueRelease({on.x, on.y - 200});
  Step(DT);
  EXPECT_EQ(Clicks(*recorder), 0);
  EXPECT_EQ(recorder->Count("click"), 0);
  EXPECT_TRUE(GameData::GetBool("Sound")) << "the toggle did not act";
}

}  // namespace
}  // namespace swish::test
