/*
 * Checks what a Config component sets up when its scene starts: stored defaults, background music,
 * the station table and the registry of scene objects, and how the game's static state is reset. A
 * test registers a scene holding a Config under some name, loads it and runs a frame, then reads
 * the statics, the stored settings or the audio engine's list of plays. Restart replaces the
 * engine but keeps the data folder, so scenes must be registered again after it, while flushed
 * settings survive.
 */
#include <gtest/gtest.h>

#include <set>

#include "CoreFixture.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "game/core/ComponentFactory.h"
#include "game/core/Data.h"
#include "game/core/GameEnums.h"

namespace swish::testing {
namespace {

// Tests tell clips apart by name alone; the hundred zero samples only keep the clip from being
// empty.
std::shared_ptr<AudioClip> Clip(std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->samples.assign(100, 0);
  return clip;
}

class ConfigTest : public CoreFixture {
 protected:
  // A scene holding one Config (with an audio source and `clips`).
  void RegisterConfigScene(const std::string& name, int clips = 2) {
    // The builder runs later, when the scene is loaded, so it captures the clip count by value; a
    // reference to the parameter would dangle by then.
    engine().scenes().Register(name, [clips](Scene& s) {
      GameObject& o = s.CreateObject("Config");
      o.AddComponent<AudioSource>();
      auto& config = o.AddComponent<Config>();
      for (int i = 0; i < clips; ++i)
        config.backgourndClips.push_back(Clip("bg" + std::to_string(i)));
    });
  }
  // Loading builds the scene, and the single frame after it lets start-up work that waits for a
  // frame happen before the test looks.
  void LoadAndStart(const std::string& name) {
    engine().LoadSceneNow(name);
    engine().Frame(1 / 60.f);
  }
  // Looks in the active scene, so call it only after loading one that has a "Config" object; the
  // result of Find is used without a null check. Fetch the pointer anew after each load, as it
  // belongs to that scene.
  AudioSource* Source() {
    return engine().activeScene()->Find("Config")->GetComponent<AudioSource>();
  }
};

TEST_F(ConfigTest, FirstStartStoresDefaultsAndLaterStartsKeepStoredValues) {
  RegisterConfigScene("HomePage");
  LoadAndStart("HomePage");
  // The fallback passed here is the opposite of the expected value, so a missing key would fail
  // the test. The checks after the restart use the same trick.
  EXPECT_FALSE(GameData::GetBool("isFirst", true));
  EXPECT_TRUE(GameData::GetBool("Sound"));
  ASSERT_TRUE(std::filesystem::exists(saveFile()));

  // The player turns sound off; the next run must not put the default back.
  GameData::SetBool("Sound", false);
  // Restart resets GameData's statics, so the change has to reach the disk first or the next run
  // could not see it.
  ASSERT_TRUE(GameData::Flush());
  Restart();
  RegisterConfigScene("HomePage");
  LoadAndStart("HomePage");
  EXPECT_FALSE(GameData::GetBool("Sound", true));
  EXPECT_FALSE(GameData::GetBool("isFirst", true));
}

// A screen and a sound setting, with whether music is expected to start for that pair.
struct MusicCase {
  ScreenMode mode;
  bool sound;
  bool plays;
};

void PrintTo(const MusicCase& c, std::ostream* os) {
  *os << ToString(c.mode) << " with sound " << (c.sound ? "on" : "off")
      << (c.plays ? ": plays" : ": silent");
}

class ConfigMusicTest : public ConfigTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(ConfigMusicTest, PlaysOnlyOnTheHomePageWithSoundOn) {
  RegisterConfigScene("HomePage");
  engine().LoadSceneNow("HomePage");  // the first start stores Sound = true
  // Must come after the first load, which stores the default and would otherwise decide the
  // setting. The second load then finds the case's value already stored.
  GameData::SetBool("Sound", GetParam().sound);
  Config::CurScreenMode = GetParam().mode;
  RegisterConfigScene("Other");
  // Drops any play started by the first load, so the count below belongs to "Other" alone.
  engine().audio().ClearPlays();
  LoadAndStart("Other");
  EXPECT_EQ(engine().audio().plays().size(), GetParam().plays ? 1u : 0u);
  EXPECT_EQ(Source()->clip != nullptr, GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Modes, ConfigMusicTest,
                         ::testing::Values(MusicCase{ScreenMode::HomePage, true, true},
                                           MusicCase{ScreenMode::HomePage, false, false},
                                           MusicCase{ScreenMode::ThreePoint, true, false},
                                           MusicCase{ScreenMode::Toulanji, true, false},
                                           MusicCase{ScreenMode::TitlePage, true, false}),
                         [](const auto& info) {
                           // Test names must be unique within the suite, and the home page appears
                           // twice, so the sound setting is part of the name.
                           return std::string(ToString(info.param.mode)) +
                                  (info.param.sound ? "_SoundOn" : "_SoundOff");
                         });

// Three clips are offered, but the third must never be picked. With 200 seeds a fair choice gives
// each of the first two about 100 picks, so a floor of 60 leaves wide room for chance yet catches
// a clear bias.
TEST_F(ConfigTest, MusicIsOneOfTheFirstTwoClipsBothEquallyLikely) {
  std::map<std::string, int> picks;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Restart(seed);
    RegisterConfigScene("HomePage", 3);
    LoadAndStart("HomePage");
    ASSERT_NE(Source()->clip, nullptr);
    ++picks[Source()->clip->name];
  }
  EXPECT_EQ(picks.count("bg2"), 0u);
  EXPECT_GT(picks["bg0"], 60);
  EXPECT_GT(picks["bg1"], 60);
}

TEST_F(ConfigTest, ShortClipListPlaysWhatThereIsAndEmptyListOnlyWarns) {
  RegisterConfigScene("One", 1);
  LoadAndStart("One");
  ASSERT_NE(Source()->clip, nullptr);
  EXPECT_EQ(Source()->clip->name, "bg0");

  LogCapture log(engine().log());
  RegisterConfigScene("None", 0);
  // The "One" scene has just played its clip; without this the list would not be empty.
  engine().audio().ClearPlays();
  LoadAndStart("None");
  EXPECT_TRUE(engine().audio().plays().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning, "background music"), 1);
}

// The table is static and outlives scenes, so a start that appended without clearing would leave
// 15 entries after three loads.
TEST_F(ConfigTest, StationTableHasExactlyFiveEntriesAfterManyScenes) {
  RegisterConfigScene("A");
  for (int i = 0; i < 3; ++i) LoadAndStart("A");
  ASSERT_EQ(Config::paramList.size(), 5u);
  const float cameraY[] = {1.39712f, 1.280298f, 1.21477f, 1.280093f, 1.280134f};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(Config::paramList[i].cameraPositionY, cameraY[i]) << "station " << i + 1;
    EXPECT_FLOAT_EQ(Config::paramList[i].perfectY, 9.5f);
    EXPECT_FLOAT_EQ(Config::paramList[i].conX, 1000.0f);
    EXPECT_FLOAT_EQ(Config::paramList[i].conY, 0.6f);
    // Indexes 0 to 2, stations 1 to 3, share one depth; stations 4 and 5 share another.
    EXPECT_FLOAT_EQ(Config::paramList[i].perfectZ, i < 3 ? -4.1f : -3.95f);
  }
  const Params& third = Config::paramList[2];
  EXPECT_FLOAT_EQ(third.ballPositionX, -3.518412f);
  EXPECT_FLOAT_EQ(third.ballPositionY, 0.2540044f);
  EXPECT_FLOAT_EQ(third.ballPositionZ, -7.96309f);
  EXPECT_FLOAT_EQ(third.ballRotationY, 314.0f);
  EXPECT_FLOAT_EQ(Config::paramList[4].ballPositionY, 0.2514039f);
  EXPECT_FLOAT_EQ(Config::paramList[3].cameraRotationY, -90.0f);
}

TEST_F(ConfigTest, RegistryFindsTheHouseInEachSceneAndForgetsItAfterward) {
  engine().scenes().Register("WithHouse", [](Scene& s) {
    s.CreateObject("House").SetTag("House");
    s.CreateObject("Config").AddComponent<Config>();
  });
  engine().scenes().Register("Bare",
                             [](Scene& s) { s.CreateObject("Config").AddComponent<Config>(); });

  LoadAndStart("WithHouse");
  ASSERT_NE(ComponentFactory::houseObj.get(), nullptr);
  EXPECT_EQ(ComponentFactory::houseObj->name(), "House");

  // The second scene has a Config but no house, so the registry must exist again while its house
  // reference reads null, instead of keeping the object from the scene before.
  LoadAndStart("Bare");
  EXPECT_NE(ComponentFactory::instance, nullptr);
  EXPECT_EQ(ComponentFactory::houseObj.get(), nullptr);
  EXPECT_EQ(ComponentFactory::threePointShoot.get(), nullptr);
  EXPECT_TRUE(DataManager::HasInstance());
}

// New clears the one shared object in place and returns it, so references taken earlier stay valid
// but lose their old counts. Code that needs the numbers of a finished turn must copy them before
// calling it.
TEST_F(ConfigTest, DataExistsFromStartAndNewZeroesEveryCounter) {
  EXPECT_EQ(Data::Current.scoreNum, 0);
  Data& before = Data::Current;
  before.scoreNum = 7;
  before.curNum = 3;
  before.second = 42;
  Data& fresh = Data::New();
  EXPECT_EQ(&fresh, &Data::Current);
  EXPECT_EQ(before.scoreNum, 0);  // a reference kept from before reads the new counters
  EXPECT_EQ(Data::Current.curNum, 0);
  EXPECT_EQ(Data::Current.second, 0);
}

// Fields are first moved off their defaults, such as Language to "cn" and gameOverTimes to 5, so
// the reset has something to undo. It also empties the participant table and clears Data::Current,
// whose goalsNum goes from 9 to 0.
TEST_F(ConfigTest, ResetStaticsRestoresProgramStartValues) {
  Config::CurScreenMode = ScreenMode::Toulanji;
  Config::CurGameStatusMode = GameStatusMode::Play;
  Config::Language = "cn";
  Config::curPlayerName = "Someone";
  Config::gameOverTimes = 5;
  Config::threePointDic.Add("x", std::make_shared<ThreePointModel>());
  Data::Current.goalsNum = 9;
  Config::ResetStatics();
  EXPECT_EQ(Config::CurScreenMode, ScreenMode::HomePage);
  EXPECT_EQ(Config::CurPlayMode, PlayMode::PlayerToComputer);
  EXPECT_EQ(Config::CurRoundMode, RoundMode::RoundOne);
  EXPECT_EQ(Config::CurGameStatusMode, GameStatusMode::None);
  EXPECT_EQ(Config::Language, "en");
  EXPECT_EQ(Config::curPlayerName, "Player");
  EXPECT_EQ(Config::gameOverTimes, 0);
  EXPECT_TRUE(Config::threePointDic.empty());
  EXPECT_EQ(Data::Current.goalsNum, 0);
}

}  // namespace
}  // namespace swish::testing
