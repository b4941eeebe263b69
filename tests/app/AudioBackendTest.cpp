// The SDL2_mixer back end on SDL's dummy audio driver: plays reach channels
// that their source can stop and ask about; no device means silence, one log
// line and no crash.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/SdlAudioBackend.h"
#include "engine/Log.h"

namespace swish::test {
namespace {

std::shared_ptr<AudioClip> Tone(const char* name, int sampleRate, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  clip->samples.resize(static_cast<size_t>(static_cast<float>(sampleRate) * seconds));
  for (size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = static_cast<int16_t>((i / 50) % 2 ? 8000 : -8000);
  return clip;
}

TEST(SdlAudioBackendTest, NoDeviceLogsOneLineAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Log log;
  LogCapture capture(log);
  {
    SdlAudioBackend audio(log);
    EXPECT_FALSE(audio.Open());
    auto clip = Tone("beep", 22050, 0.2f);
    audio.Play({clip.get(), 1, false, 1, false});  // harmless when closed
    EXPECT_FALSE(audio.IsPlaying(1));
  }
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("no audio device"));
}

TEST(SdlAudioBackendTest, SourcesPlayStopAndOutliveOneShots) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log log;
  SdlAudioBackend audio(log);
  ASSERT_TRUE(audio.Open());
  // A clip at another rate than the device's is converted, not played at the wrong pitch.
  auto music = Tone("music", 22050, 2.0f);
  auto click = Tone("click", 44100, 2.0f);
  audio.Play({music.get(), 0.5f, true, 7, false});
  audio.Play({click.get(), 1.0f, false, 8, true});
  EXPECT_TRUE(audio.IsPlaying(7));
  EXPECT_TRUE(audio.IsPlaying(8));
  EXPECT_FALSE(audio.IsPlaying(9));
  audio.SetListenerVolume(0);  // a silent listener mutes what is playing, it does not stop it
  EXPECT_TRUE(audio.IsPlaying(7));
  audio.Stop(7);
  EXPECT_FALSE(audio.IsPlaying(7));
  audio.Stop(8);  // one-shots run out on their own
  EXPECT_TRUE(audio.IsPlaying(8));
  // More plays than channels: the extra ones are dropped, nothing breaks.
  for (int i = 0; i < SdlAudioBackend::CHANNELS + 4; ++i)
    audio.Play({click.get(), 1.0f, false, 100 + i, true});
  EXPECT_TRUE(audio.IsPlaying(100));
}

// The volumes of the channels that play, lowest first.
std::vector<int> PlayingVolumes() {
  std::vector<int> v;
  for (int ch = 0; ch < SdlAudioBackend::CHANNELS; ++ch)
    if (Mix_Playing(ch)) v.push_back(Mix_Volume(ch, -1));
  std::sort(v.begin(), v.end());
  return v;
}

TEST(SdlAudioBackendTest, AGroupsVolumeReachesWhatItPlaysAlready) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log log;
  SdlAudioBackend audio(log);
  ASSERT_TRUE(audio.Open());
  auto tone = Tone("tone", 44100, 2.0f);
  audio.Play({tone.get(), 0.5f, true, 1, false, AudioGroup::Music});
  audio.Play({tone.get(), 1.0f, true, 2, false, AudioGroup::Effects});
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64, 128}));
  audio.SetGroupVolume(AudioGroup::Music, 0.5f);
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{32, 128}));
  audio.SetGroupVolume(AudioGroup::Effects, 0.0f);
  audio.SetListenerVolume(0.5f);
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{0, 16}));
  // Music started while its group is at 0 is heard once the group comes back.
  audio.Stop(1);
  audio.SetGroupVolume(AudioGroup::Music, 0.0f);
  audio.Play({tone.get(), 0.0f, true, 3, false, AudioGroup::Music, 0.5f});
  audio.SetGroupVolume(AudioGroup::Music, 1.0f);
  audio.SetListenerVolume(1.0f);
  EXPECT_EQ(PlayingVolumes(), (std::vector<int>{0, 64}));
}

}  // namespace
}  // namespace swish::test
