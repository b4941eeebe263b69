#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "assets/audio/SoundNames.h"
#include "engine/Engine.h"
#include "scenes/SceneBuilders.h"
#include "support/GenerateInProcess.h"

namespace swish::testing {
namespace {

using namespace swish::sound;

struct ClipCase {
  std::string_view name;
  float minSeconds, maxSeconds;
};

// What each clip is for bounds its length: effects are short, a voice call
// under a second and a half, the loops 8 to 15 s.
const ClipCase CLIPS[] = {
    {BALL_THROW, 0.2f, 0.6f},      {BALL_LAUNCH, 0.2f, 0.6f},      {RIM_HIT, 0.3f, 1.2f},
    {NET_SWISH, 0.25f, 0.8f},      {BACKBOARD_HIT, 0.2f, 0.7f},    {FLOOR_BOUNCE, 0.15f, 0.5f},
    {COUNTDOWN_TICK, 0.05f, 0.3f}, {BUZZER, 0.8f, 2.0f},           {WIN_FANFARE, 1.5f, 3.5f},
    {START_WHISTLE, 0.4f, 1.2f},   {TIME_UP_VOICE, 0.5f, 1.5f},    {CROWD_CHEER, 1.5f, 4.0f},
    {SCORE_CHIME, 0.3f, 1.0f},     {BUTTON_CLICK, 0.02f, 0.15f},   {MUSIC_SUNNY_COURT, 8, 15},
    {MUSIC_STREET_GROOVE, 8, 15},  {COLOR_BALL_THROW, 0.2f, 0.6f}, {COLOR_BALL_SWISH, 0.3f, 1.0f},
    {CROWD_ROAR, 0.8f, 2.0f},
};

class SoundAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().SetEchoToStderr(false);
    RegisterSceneAssets(engine);
  }
  Engine engine;
};

TEST_F(SoundAssetsTest, EveryClipIsRegisteredAudibleUnclippedAndOfItsLength) {
  EXPECT_EQ(std::size(CLIPS), ALL_CLIPS.size());
  for (const ClipCase& c : CLIPS) {
    SCOPED_TRACE(std::string(c.name));
    auto clip = engine.audio().GetClip(c.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    double sum = 0;
    int peak = 0, railed = 0;
    for (int16_t s : clip->samples) {
      sum += static_cast<double>(s) * s;
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      railed += std::abs(static_cast<int>(s)) >= 32700;
    }
    double rms = std::sqrt(sum / static_cast<double>(clip->samples.size())) / 32768.0;
    EXPECT_GT(rms, 0.02) << "too quiet";
    EXPECT_GT(peak, 32768 * 0.4);
    EXPECT_LE(railed, static_cast<int>(clip->samples.size() / 1000)) << "clipping";
  }
}

TEST_F(SoundAssetsTest, EveryEffectStartsAtOnceAndDiesAway) {
  for (const ClipCase& c : CLIPS) {
    if (c.maxSeconds > 5) continue;
    SCOPED_TRACE(std::string(c.name));
    auto clip = engine.audio().GetClip(c.name);
    ASSERT_TRUE(clip);
    const auto& s = clip->samples;
    // Heard within 50 ms of the trigger (the whistle and the cheer swell a
    // little; everything else hits at once).
    size_t window = static_cast<size_t>(0.05 * 44100);
    int early = 0;
    for (size_t i = 0; i < window && i < s.size(); ++i)
      early = std::max(early, std::abs(static_cast<int>(s[i])));
    EXPECT_GT(early, 1500);
    // Ends silent, so a one-shot never clicks off.
    EXPECT_LT(std::abs(static_cast<int>(s.back())), 300);
  }
}

TEST_F(SoundAssetsTest, MusicLoopsJoinWithoutAJumpAndAreDifferentTunes) {
  auto a = engine.audio().GetClip(BACKGROUND_MUSIC[0]);
  auto b = engine.audio().GetClip(BACKGROUND_MUSIC[1]);
  ASSERT_TRUE(a && b);
  for (const auto& clip : {a, b}) {
    SCOPED_TRACE(clip->name);
    const auto& s = clip->samples;
    // The step from the last sample to the first is no bigger than the
    // music's own steps.
    int maxStep = 0;
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), maxStep);
    // Sound in every second: no dead air inside the loop.
    for (size_t sec = 0; sec + 44100 <= s.size(); sec += 44100) {
      double sum = 0;
      for (size_t i = sec; i < sec + 44100; ++i) sum += static_cast<double>(s[i]) * s[i];
      EXPECT_GT(std::sqrt(sum / 44100) / 32768, 0.03) << "second " << sec / 44100;
    }
  }
  EXPECT_NE(a->samples.size(), b->samples.size());
}

}  // namespace
}  // namespace swish::testing
