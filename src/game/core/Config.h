// The process-wide state every scene shares (current screen, contest variant
// and round, play state, participant tables, advert and review counters), and
// the configuration component each scene carries: when it wakes it stores the
// first-run defaults, loads the arcade history if this run has not yet,
// refreshes the component registry and fills the station presets; when it
// starts on the home page it plays background music.
//
// The static fields live for the whole process and are not saved. Tests that
// need a fresh process state call Config::ResetStatics().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioSystem.h"
#include "game/core/GameEnums.h"
#include "game/core/OrderedDictionary.h"
#include "game/core/Params.h"
#include "game/persistence/ThreePointModel.h"
#include "game/persistence/ToulanjiModel.h"

namespace swish {

// Round tables share records: a computer's round-two entry is the same object
// as its round-one entry, so both tables see every change.
using ThreePointTable = OrderedDictionary<std::shared_ptr<ThreePointModel>>;

class Config : public Component {
 public:
  // Seconds.
  static constexpr int THREEPOINT_TIME = 60;
  // Not unlimited: a two-player turn does end when it runs out.
  static constexpr int THREEPOINT_VS_TIME = 9999;
  static constexpr int TOULANJI_TIME = 60;
  static constexpr int REWARD_TIME = 45;

  static ScreenMode CurScreenMode;
  static PlayMode CurPlayMode;
  static RoundMode CurRoundMode;
  static GameStatusMode CurGameStatusMode;
  static std::vector<Params> paramList;
  // "cn" or "en"; any text but "cn" shows English.
  static std::string Language;
  static ThreePointTable threePointDic;
  static ThreePointTable threePointRoundTwoDic;
  static std::vector<ToulanjiModel> toulanjiList;
  // Whether this run has read the stored history into toulanjiList.
  static bool isHistoryLoaded;
  static std::string curPlayerName;
  static bool isContinue;
  static bool isShowVideo;
  static bool isGameOver;
  static int level;
  static int pauseAdTimes;
  static int gameOverTimes;
  static int reviewTimes;

  // Set in the scene; the home page picks one of the first two.
  std::vector<std::shared_ptr<AudioClip>> backgourndClips;

  void Awake() override;
  void Start() override;

  // Stores "isFirst" = false and "Sound" = true once, on the first start ever.
  static void InitData();
  // Rebuilds paramList as the five stations, station 1 first.
  static void InitParamList();
  // Appends the stored arcade history to toulanjiList, once per run: the
  // first scene to wake does it, whichever scene the run starts in, so an
  // arcade game never ends (and saves its list) before the stored records
  // are in it, and no later scene repeats them.
  static void LoadHistoryOnce();

  // Puts every static field of Config, Data.Current and the component
  // registry back to their program-start values. For tests.
  static void ResetStatics();

 private:
  void PlayBackgroundMusic();
};

}  // namespace swish
