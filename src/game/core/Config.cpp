/*
 * Holds the state shared by all scenes and prepares it each time a scene wakes. Awake stores
 * first-run defaults, loads the history, renews the registry and rebuilds the stations; Start then
 * relies on the stored sound setting to decide about music. Static values carry over from scene to
 * scene, so each step either runs once behind a flag or clears its old result first.
 */
#include "game/core/Config.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "game/core/ComponentFactory.h"
#include "game/core/Data.h"
#include "game/core/PlayerPrefs.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveRecords.h"

namespace swish {

// These starting values are repeated in ResetStatics, so a change here or a new field needs the
// same change there. paramList stays empty until the first Awake.
ScreenMode Config::CurScreenMode = ScreenMode::HomePage;
PlayMode Config::CurPlayMode = PlayMode::PlayerToComputer;
RoundMode Config::CurRoundMode = RoundMode::RoundOne;
GameStatusMode Config::CurGameStatusMode = GameStatusMode::None;
std::vector<Params> Config::paramList;
std::string Config::Language = "en";
ThreePointTable Config::threePointDic;
ThreePointTable Config::threePointRoundTwoDic;
std::vector<ToulanjiModel> Config::toulanjiList;
bool Config::isHistoryLoaded = false;
std::string Config::curPlayerName = "Player";
bool Config::isContinue = false;
bool Config::isShowVideo = false;
bool Config::isGameOver = false;
int Config::level = 0;
int Config::pauseAdTimes = 0;
int Config::gameOverTimes = 0;
int Config::reviewTimes = 0;

namespace {
// Only the first two clips are candidates for the home page's music.
constexpr size_t MUSIC_CANDIDATES = 2;
}  // namespace

void Config::Awake() {
  // Every scene carries one configuration component: the player's "reduce
  // motion" reaches each scene's tweens before any of them starts.
  scene().tweens().SetMotionReduced(PlayerPrefs::Current().reduceMotion);
  InitData();
  LoadHistoryOnce();
  ComponentFactory::instance.reset();
  ComponentFactory::GetInstance(scene());
  InitParamList();
}

void Config::Start() {
  if (CurScreenMode != ScreenMode::HomePage) return;
  // On a first run InitData has already stored this as true during Awake, so the music plays
  // without the player setting anything.
  if (!GameData::GetBool(ToString(DataKey::Sound))) return;
  PlayBackgroundMusic();
}

void Config::PlayBackgroundMusic() {
  auto* source = gameObject().GetComponent<AudioSource>();
  size_t candidates = std::min(backgourndClips.size(), MUSIC_CANDIDATES);
  if (source == nullptr || candidates == 0) {
    engine().log().Warning("Config: no background music on " + gameObject().name() +
                           (source ? " (no clips)" : " (no audio source)"));
    return;
  }
  // The upper bound has to be exclusive: with five clips candidates is 2 and the index is 0 or 1,
  // while with a single clip only 0 is valid.
  int index = engine().random().Range(0, static_cast<int>(candidates));
  // A list slot can hold no clip; the page then stays silent, with no second pick.
  if (!backgourndClips[static_cast<size_t>(index)]) {
    engine().log().Warning("Config: background clip " + std::to_string(index) + " is empty");
    return;
  }
  source->clip = backgourndClips[static_cast<size_t>(index)];
  source->Play();
}

void Config::InitData() {
  const std::string_view isFirst = ToString(DataKey::isFirst);
  // The fallback of true makes a missing key count as a first run. Once false is stored, later
  // starts return here and leave the player's sound choice alone.
  if (!GameData::GetBool(isFirst, true)) return;
  GameData::SetBool(isFirst, false);
  GameData::SetBool(ToString(DataKey::Sound), true);
  GameData::Flush();
}

void Config::LoadHistoryOnce() {
  if (isHistoryLoaded) return;
  isHistoryLoaded = true;
  SaveRecords::LoadScoreHistory(toulanjiList);
}

void Config::InitParamList() {
  // Awake runs in every scene, so without this a second scene would leave ten entries. Clearing
  // also invalidates pointers into the list.
  paramList.clear();
  paramList.reserve(5);
  // An entry's place is its station number less one, so reordering these calls renumbers the
  // stations.
  paramList.emplace_back(0.0f, 9.5f, -4.1f, 1000.0f, 0.6f, 0.9054656f, 1.39712f, -3.317933f,
                         4.217382f, 180.0f, 0.0f, 0.9452945f, 0.2540044f, -5.951645f, 0.0f, 0.0f,
                         0.0f);
  paramList.emplace_back(0.0f, 9.5f, -4.1f, 1000.0f, 0.6f, 7.648736f, 1.280298f, -6.500592f,
                         1.835416f, 230.0f, 0.0f, 5.662747f, 0.2540044f, -8.185782f, 0.0f, 49.3f,
                         0.0f);
  paramList.emplace_back(0.0f, 9.5f, -4.1f, 1000.0f, 0.6f, -5.47903f, 1.21477f, -6.044727f,
                         1.124081f, 135.0908f, 0.0f, -3.518412f, 0.2540044f, -7.96309f, 0.0f,
                         314.0f, 0.0f);
  paramList.emplace_back(0.0f, 9.5f, -3.95f, 1000.0f, 0.6f, 9.563414f, 1.280093f, -12.33044f,
                         2.130407f, -90.0f, 0.0f, 7.012171f, 0.2540044f, -12.32982f, 0.0f, 90.5f,
                         0.0f);
  paramList.emplace_back(0.0f, 9.5f, -3.95f, 1000.0f, 0.6f, -7.618822f, 1.280134f, -12.26082f,
                         2.130767f, 90.0f, 0.0f, -5.003805f, 0.2514039f, -12.27863f, 0.0f, 269.5f,
                         0.0f);
}

void Config::ResetStatics() {
  CurScreenMode = ScreenMode::HomePage;
  CurPlayMode = PlayMode::PlayerToComputer;
  CurRoundMode = RoundMode::RoundOne;
  CurGameStatusMode = GameStatusMode::None;
  paramList.clear();
  Language = "en";
  threePointDic.Clear();
  threePointRoundTwoDic.Clear();
  toulanjiList.clear();
  // Goes together with clearing toulanjiList: resetting only the flag would append the records
  // twice, and clearing only the list would leave it without them.
  isHistoryLoaded = false;
  curPlayerName = "Player";
  isContinue = false;
  isShowVideo = false;
  isGameOver = false;
  level = 0;
  pauseAdTimes = 0;
  gameOverTimes = 0;
  reviewTimes = 0;
  Data::Current = Data();
  ComponentFactory::ResetStatics();
}

}  // namespace swish
