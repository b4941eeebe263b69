/*
 * Runs a contest turn from set-up to result: five balls at each of five stations against a clock,
 * thrown by swipe or, for round two's computers, by a drawn plan. InitCamera opens a turn and
 * InitParams starts the banners that lead to Play; from then on Update places balls, takes throws
 * and runs the clock. Throws go through LaunchBall, and after a rack's last ball SwithAnimation
 * moves on or ends the turn. EndTurn lets each turn end once, before the results or the hand-over.
 * Data::Current holds the turn's counters and nextOne the shooter's 1-based number.
 */
#include "game/contest/ThreePointShoot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widget.h"
#include "game/contest/AIPlanner.h"
#include "game/contest/ThreePointParticipants.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/core/GameTime.h"
#include "game/core/LanguageConfig.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/ResourcePath.h"
#include "game/hoop/BasketballDestory.h"
#include "game/hoop/SoundSetting.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/StatsRecorder.h"
#include "game/platform/ADInterface.h"
#include "game/screens/ExitUI.h"
#include "game/screens/PlayState.h"
#include "game/shooting/SwipeScale.h"
#include "game/shooting/ThreePointSwipe.h"

namespace swish {

namespace {

using L = LanguageConfig;

// Banners wait away from their place at three times their size, so PopBanner's tweens to position
// 0 and scale 1 make them fly in and shrink.
const Vector3 BANNER_HIDDEN_POSITION(0, 90, 0);
const Vector3 BANNER_HIDDEN_SCALE(3);
constexpr float BANNER_POP_SECONDS = 0.3f;
constexpr float GAME_OVER_OPEN_SECONDS = 0.5f;
constexpr int WARNING_SECONDS = 10;
constexpr int INTERSTITIAL_EVERY = 3;
constexpr float ADVERT_RAY_LENGTH = 50;
constexpr int ADVERT_LAYER = 11;
const Color WHITE{1, 1, 1, 1};
const Color RED{1, 0, 0, 1};

void SetLabel(GameObject* object, std::string text) {
  if (!object) return;
  if (auto* label = object->GetComponent<Label>()) label->SetText(std::move(text));
}

// A null colour leaves the text's colour alone, so a count rewritten every frame keeps the red
// that TimeChange gave it.
void SetCount(GameObject* object, const std::string& text, const Color* color) {
  if (!object) return;
  if (auto* mesh = object->GetComponent<TextMesh>()) {
    mesh->text = text;
    if (color) mesh->color = *color;
  }
}

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Normalised linear interpolation, the short way round.
Quaternion Nlerp(Quaternion from, Quaternion to, float t) {
  // A quaternion and its negative are the same rotation. With a negative dot product the blend
  // would take the long way and could pass close to zero length, where normalising breaks down, so
  // one end is negated first.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

double ThreePointShoot::Now() const {
  return engine().time().time;
}

void ThreePointShoot::Awake() {
  // Replaces counters left by an earlier scene before the HUD or InitCamera reads them.
  Data::New();
}

void ThreePointShoot::Start() {
  audioSource_ = gameObject().GetComponent<AudioSource>();
  InitScale();
  // InitCamera goes first: it stops a running ready/go coroutine, so in the other order it would
  // stop the one InitParams had just started and play would never begin.
  InitCamera();
  InitParams();
  ADInterface::ShowBanner();
}

void ThreePointShoot::Update() {
  // Stands before the check for Play, because the glide home during a hand-over happens outside
  // play.
  if (isSwitch) GlideStep();
  // A ball in the air at the buzzer may still go in, and the results count
  // it: the HUD follows the score in every state, not only during play.
  ThreePointPageUI();
  if (Config::CurGameStatusMode != GameStatusMode::Play) return;
  Data& data = Data::Current;
  // A throw sets the flag and the time. When the delay is over, the call places the next ball or,
  // with the rack empty, schedules the move to the next station. After a glide between stations
  // the time is still that of the last throw, so the first ball appears without a new delay.
  if (isNeedGeneration && MoreThan(Now() - generationTime, NEXT_BALL_DELAY)) {
    GenerationBasketball(data.viewIndex - 1);
    isNeedGeneration = false;
  }
  if (!isSwitch && data.curNum < data.totalNum) {
    const bool computerTurn = Config::CurPlayMode == PlayMode::PlayerToComputer &&
                              Config::CurRoundMode == RoundMode::RoundTwo && nextOne > 1;
    if (computerTurn) {
      // The next ball is always placed before the next throw is due; the
      // guard keeps a thrown ball from being thrown again.
      if (!isNeedGeneration && MoreThan(Now() - shootTime, inveralTime)) {
        AIShoot();
        // A new wait of 1 or 2 whole seconds is drawn after each throw.
        inveralTime = static_cast<float>(engine().random().RangeInclusive(1, 2));
        shootTime = Now();
      }
    } else if (!isNeedGeneration) {
      GetTouchInput();
    }
  }
  // Runs after the throwing, so a ball thrown in the very frame the clock reaches zero is still
  // launched and can score.
  TimeChange();
  GetAdView();
}

void ThreePointShoot::InitScale() {
  const Platform& p = engine().platform();
  // Ratios to a screen of 480 by 800: one of 960 by 1600 gives 2 and 2. Swipes are measured with
  // swipeScale instead.
  scaleX = static_cast<float>(p.screenWidth()) / 480.0f;
  scaleY = static_cast<float>(p.screenHeight()) / 800.0f;
  swipeScale = SwipeScale::ScreenScale(p.screenWidth(), p.screenHeight());
}

const Params* ThreePointShoot::CurrentStation() {
  // viewIndex counts from 1 and paramList from 0. A viewIndex outside the presets gives null,
  // which callers take as no throw.
  const int index = Data::Current.viewIndex - 1;
  if (index < 0 || index >= static_cast<int>(Config::paramList.size())) return nullptr;
  return &Config::paramList[static_cast<size_t>(index)];
}

void ThreePointShoot::GetTouchInput() {
  const Input& input = engine().input();
  if (input.GetPointerDown()) {
    startX = input.pointerPosition().x;
    startY = input.pointerPosition().y;
  }
  if (!input.GetPointerUp()) return;
  endX = input.pointerPosition().x;
  endY = input.pointerPosition().y;
  // The screen may have changed its size since the turn began.
  InitScale();
  // The vertical travel alone decides whether the swipe throws; the horizontal travel only adds a
  // sideways offset.
  v = SwipeScale::Length(endY - startY, swipeScale);
  const Params* station = CurrentStation();
  if (!station) {
    if (!stationMissingLogged_)
      engine().log().Error("ThreePointShoot: no station " +
                           std::to_string(Data::Current.viewIndex) +
                           " among the presets; swipes throw nothing");
    stationMissingLogged_ = true;
    return;
  }
  offsetVelocityX =
      ThreePointSwipe::SidewaysOffset(SwipeScale::Length(endX - startX, swipeScale), station->conX);
  // Tested on the length as swiped, before Banded replaces it.
  if (!ThreePointSwipe::Throws(v)) return;
  v = ThreePointSwipe::Banded(v);
  offsetVelocityY = ThreePointSwipe::UpwardOffset(v, station->conY);
  offsetVelocityZ =
      engine().random().Range(ThreePointSwipe::FORWARD_MIN, ThreePointSwipe::FORWARD_MAX);
  if (GameObject* ball = basketballObj.get())
    LaunchBall(*ball, {offsetVelocityX, offsetVelocityY, offsetVelocityZ});
}

bool ThreePointShoot::LaunchBall(GameObject& ball, Vector3 offsets) {
  const Params* station = CurrentStation();
  if (!station) return false;
  auto* contestBall = ball.GetComponent<BasketballDestory>();
  // Raised before anything reads it: the ball, the statistics and the trace all need this throw's
  // own number, 1 to 5, and GenerationBasketball recognises an empty rack by it.
  Data::Current.curNum += 1;
  // The rack place first, so the colour ball's throw sounds as its own.
  if (contestBall) {
    contestBall->curIndex = Data::Current.curNum;
    contestBall->PlaySound(0);
  }
  // The statistics are the person's: a computer's throws are not counted.
  const bool computerTurn = Config::CurPlayMode == PlayMode::PlayerToComputer &&
                            Config::CurRoundMode == RoundMode::RoundTwo && nextOne > 1;
  if (!computerTurn)
    if (auto* stats = StatsRecorder::InScene(scene()))
      stats->ContestThrow(ball, Data::Current.viewIndex, Data::Current.curNum);
  // Blocks further throws until the next ball is placed, since basketballObj still refers to the
  // one being thrown.
  isNeedGeneration = true;
  generationTime = Now();
  if (contestBall) contestBall->DestoryTime();
  const Vector3 velocity =
      ThreePointSwipe::LaunchVelocity(*station, ball.transform().rotation(), offsets);
  if (auto* body = ball.GetComponent<Rigidbody>()) {
    // The constraints are lifted before the velocity is set, so no frozen axis holds back a part
    // of the throw.
    body->constraints = RigidbodyConstraints::None;
    body->useGravity = true;
    body->SetVelocity(velocity);
  }
  if (engine().trace().HasSinks())
    engine().TraceEvent("throw", TraceFields()
                                     .Add("mode", "contest")
                                     .Add("ball", ball.id().index)
                                     .Add("station", Data::Current.viewIndex)
                                     .Add("index", Data::Current.curNum)
                                     .Add("vx", velocity.x)
                                     .Add("vy", velocity.y)
                                     .Add("vz", velocity.z));
  return true;
}

// --- Turn set-up -------------------------------------------------------------

const Params* ThreePointShoot::Station(int index) {
  // Counts from 0, unlike viewIndex: Station(0) is station one, and Station(viewIndex) is the
  // station after the current one.
  if (index < 0 || index >= static_cast<int>(Config::paramList.size())) return nullptr;
  return &Config::paramList[static_cast<size_t>(index)];
}

void ThreePointShoot::SetCameraPose(const Params& p) {
  if (!ballCamera) return;
  Transform& t = ballCamera->transform();
  t.SetPosition({p.cameraPositionX, p.cameraPositionY, p.cameraPositionZ});
  t.SetEulerAngles({p.cameraRotationX, p.cameraRotationY, p.cameraRotationZ});
}

void ThreePointShoot::StartAtStationOne() {
  // A replay can come in the middle of a turn, even during a glide between
  // stations: the old turn's balls and its camera glide would otherwise
  // carry over.
  DestoryAllBasketball();
  isSwitch = false;
  isReturning_ = false;
  basketballPre = std::string(ResourcePath::basketball);
  // Relies on InitCamera having set viewIndex to 1. It makes station two the target of the next
  // glide; the camera itself is put at station one below.
  SwitchView(1);
  GenerationBasketball(0);
  if (const Params* first = Station(0)) SetCameraPose(*first);
}

// Closes the turn and tells whether it was still open, so only the first of several endings starts
// a sequence and saves the statistics. The pending station change and the ready/go banners are
// stopped as well, since they would otherwise move the camera or start play in a turn that is
// over.
bool ThreePointShoot::EndTurn() {
  CancelInvoke(&ThreePointShoot::SwithAnimation);
  StopCoroutine(readyGo_);
  readyGo_ = 0;
  isNeedGeneration = false;
  const bool wasOpen = turnOpen_;
  turnOpen_ = false;
  if (wasOpen)
    if (auto* stats = StatsRecorder::InScene(scene())) stats->Save();
  return wasOpen;
}

// Opens the turn of shooter nextOne: new counters and a full clock first, then the table, name and
// starting place that the mode calls for. EndTurn has to come before turnOpen_ is set, because it
// clears that flag. The game stays out of Play until FirstAnimation has finished.
void ThreePointShoot::InitCamera() {
  EndTurn();
  turnOpen_ = true;
  Data::New();
  SetPlayState(engine(), GameStatusMode::None);
  isNeedGeneration = false;
  const bool vsComputer = Config::CurPlayMode == PlayMode::PlayerToComputer;
  // The turn's full length, from which TimeChange works out the seconds left.
  tempSecond = vsComputer ? Config::THREEPOINT_TIME : Config::THREEPOINT_VS_TIME;
  Data::Current.second = tempSecond;
  Data::Current.viewIndex = 1;
  Data::Current.totalNum = 5;
  Config::CurScreenMode = ScreenMode::ThreePoint;
  InitScale();

  if (vsComputer && Config::CurRoundMode == RoundMode::RoundOne) {
    StartAtStationOne();
  } else if (vsComputer && nextOne == 1) {
    // Only the first shooter rebuilds this table. Later shooters are looked up in it, and it holds
    // the results stored so far.
    Config::threePointRoundTwoDic.Clear();
    InitThreePointParams();
    StartAtStationOne();
    Config::curPlayerName = ThreePointParticipants::PLAYER;
  } else if (vsComputer) {
    SetActive(skipObj, true);
    // A replay of a computer's turn throws by the plan as it was drawn, not
    // by what the interrupted turn left of it.
    const size_t plan = static_cast<size_t>(nextOne - 2);
    if (plan < AIList.size() && plan < AICacheList.size()) AIList[plan] = AICacheList[plan];
    const ThreePointTable& two = Config::threePointRoundTwoDic;
    // Entry 0 is the player, so shooter 2 is entry 1, the first computer, who throws by plan 0.
    if (nextOne >= 1 && static_cast<size_t>(nextOne) <= two.size())
      Config::curPlayerName = two.At(static_cast<size_t>(nextOne - 1)).first;
    else
      engine().log().Error("ThreePointShoot: no round-two shooter " + std::to_string(nextOne));
  } else if (nextOne == 1) {
    StartAtStationOne();
    Config::curPlayerName = std::string(L::Pick(L::cn_player1_text, L::en_player1_text));
    // Each player's result is added as a record, so a new game between two players has to begin
    // with an empty table.
    Config::threePointRoundTwoDic.Clear();
  } else {
    Config::curPlayerName = std::string(L::Pick(L::cn_player2_text, L::en_player2_text));
  }
  // The hand-over's camera glide back to station 1 places the first ball of
  // the next shooter; a replay of that turn from the pause menu starts at
  // station 1 itself, whatever glide of the replayed turn was running.
  if (nextOne > 1 && !isReturning_) StartAtStationOne();

  gameTime = Now();
  SetClockCounts(Data::Current.second);
  // Takes back the red of the previous turn's last seconds.
  SetClockColor(WHITE);
  ThreePointPageUI();
  TraceTurn();
}

void ThreePointShoot::TraceTurn() {
  if (!engine().trace().HasSinks()) return;
  const bool vsComputer = Config::CurPlayMode == PlayMode::PlayerToComputer;
  engine().TraceEvent(
      "turn", TraceFields()
                  .Add("mode", vsComputer ? "computer" : "players")
                  .Add("round", vsComputer && Config::CurRoundMode == RoundMode::RoundTwo ? 2 : 1)
                  .Add("shooter", nextOne)
                  .Add("name", Config::curPlayerName)
                  .Add("seconds", tempSecond));
}

// Follows InitCamera. In round one even a replay draws new computers; round two's table was
// already filled by InitCamera, and between two players no computers are drawn.
void ThreePointShoot::InitParams() {
  if (Config::CurRoundMode == RoundMode::RoundOne) {
    Config::threePointDic.Clear();
    InitThreePointParams();
  }
  // The handle is kept so that EndTurn can stop the banners.
  readyGo_ = StartCoroutine(FirstAnimation());
}

void ThreePointShoot::InitThreePointParams() {
  if (Config::CurPlayMode != PlayMode::PlayerToComputer) return;
  if (Config::CurRoundMode == RoundMode::RoundOne)
    ThreePointParticipants::InitRoundOne(
        engine().random(), DataManager::GetInstance().LoadThreePointData(), &engine().log());
  else
    ThreePointParticipants::InitRoundTwo(&engine().log());
}

void ThreePointShoot::PopBanner(GameObject* banner) {
  if (!banner) return;
  banner->SetActive(true);
  scene().tweens().TweenScale(*banner, Vector3(1), BANNER_POP_SECONDS);
  scene().tweens().TweenPosition(*banner, Vector3(0), BANNER_POP_SECONDS);
}

void ThreePointShoot::ResetBanner(GameObject* banner) {
  if (!banner) return;
  banner->SetActive(false);
  banner->transform().SetLocalPosition(BANNER_HIDDEN_POSITION);
  banner->transform().SetLocalScale(BANNER_HIDDEN_SCALE);
}

// Shows the banners for about 1.9 seconds (0.5 + 0.7 + 0.7) and then switches to Play. The real
// length is measured, because a wait ends on a frame and so a little late, and TimeChange takes it
// off the time used.
Routine ThreePointShoot::FirstAnimation() {
  PlaySound(3);
  startReadyTime = Now();
  co_await Wait(0.5f);
  GameObject* banner = nullptr;
  if (Config::CurPlayMode == PlayMode::PlayerToPlayer) {
    banner = nextOne == 1 ? roundOneObj : roundTwoObj;
  } else if (Config::CurRoundMode == RoundMode::RoundOne) {
    banner = roundOneObj;
    if (banner)
      if (Transform* label = banner->transform().Find("Label"))
        SetLabel(&label->gameObject(), std::string(L::Pick(L::cn_ready_text, L::en_ready_text)));
  } else {
    banner = roundTwoObj;
    const std::string_view texts[] = {L::Pick(L::cn_roundone_text, L::en_roundone_text),
                                      L::Pick(L::cn_roundtwo_text, L::en_roundtwo_text),
                                      L::Pick(L::cn_roundthree_text, L::en_roundthree_text)};
    if (banner && nextOne >= 1 && nextOne <= 3)
      if (Transform* label = banner->transform().Find("Label"))
        SetLabel(&label->gameObject(), std::string(texts[nextOne - 1]));
  }
  PopBanner(banner);
  co_await Wait(0.7f);
  SetActive(banner, false);
  PopBanner(goObj);
  co_await Wait(0.7f);
  SetActive(goObj, false);
  SetPlayState(engine(), GameStatusMode::Play);
  // Hiding alone would leave a banner in place at its normal size; put back to its waiting pose,
  // it can fly in again next time.
  ResetBanner(roundOneObj);
  ResetBanner(roundTwoObj);
  ResetBanner(goObj);
  endReadyTime = Now();
  readyTime = endReadyTime - startReadyTime;
  // Allows pausing again; the sequences that end a turn set it.
  Config::isGameOver = false;
}

// --- Clock ---------------------------------------------------------------------

void ThreePointShoot::SetClockCounts(int value) {
  // Written to all three clocks, so a side clock that TimeShow switches on already shows the right
  // count.
  const std::string text = std::to_string(value);
  for (GameObject* count : {TimeFrontCount, TimeLeftCount, TimeRightCount})
    SetCount(count, text, nullptr);
}

void ThreePointShoot::SetClockColor(Color color) {
  for (GameObject* count : {TimeFrontCount, TimeLeftCount, TimeRightCount})
    if (count)
      if (auto* mesh = count->GetComponent<TextMesh>()) mesh->color = color;
}

// Takes the time since gameTime, less the banners' readyTime, from the turn's length. With 60
// seconds, gameTime 100, readyTime 2 and a time of 112.4, play has lasted 10.4 seconds, and the
// 49.6 left show as 50. With half a second left, 0.5 rounds to 0 and the turn ends.
void ThreePointShoot::TimeChange() {
  // nearbyint rounds halves to even under the default rounding mode.
  second = static_cast<int>(
      std::nearbyint(static_cast<double>(tempSecond) - (Now() - readyTime - gameTime)));
  SetClockCounts(second);
  if (second <= WARNING_SECONDS) {
    SetClockColor(RED);
    // This runs every frame, so the warning sound is held to one a second.
    if (MoreThan(Now() - audioTime, 1)) {
      PlaySound(0);
      audioTime = Now();
    }
  }
  Data::Current.second = second;
  if (second > 0) return;
  const bool vsComputer = Config::CurPlayMode == PlayMode::PlayerToComputer;
  // The first of two players hands over and the second ends the game. Against the computer, round
  // one has one shooter and round two has three, of whom the third ends it.
  if (!vsComputer) {
    if (nextOne == 1)
      StartNextOne();
    else
      StartTimeUp();
  } else if (Config::CurRoundMode == RoundMode::RoundOne || nextOne >= 3) {
    StartTimeUp();
  } else {
    StartNextOne();
  }
  // nextOne rises only after the waits in NextOneSequence, so this still names the shooter whose
  // time ran out.
  if (engine().trace().HasSinks())
    engine().TraceEvent("timeout", TraceFields().Add("mode", "contest").Add("shooter", nextOne));
  PlaySound(1);
  // Leaving Play keeps Update from coming here again for the same turn.
  SetPlayState(engine(), GameStatusMode::GameOver);
}

void ThreePointShoot::TimeShow(int index) {
  // Stations 2 and 4 use the left clock, 3 and 5 the right one; station 1 leaves both as they are.
  const bool left = index == 2 || index == 4;
  const bool right = index == 3 || index == 5;
  if (!left && !right) return;
  SetActive(TimeLeftText, left);
  SetActive(TimeLeftCount, left);
  SetActive(TimeRightText, right);
  SetActive(TimeRightCount, right);
}

void ThreePointShoot::ThreePointPageUI() {
  SetLabel(nameValue, std::string(L::ShownName(Config::curPlayerName)));
  SetLabel(scoreValue, std::to_string(Data::Current.scoreNum));
}

void ThreePointShoot::ReplayGameTime(double offsetTime) {
  // Moving the start by the length of a pause leaves the seconds unchanged: after a pause of 5
  // seconds, gameTime goes from 100 to 105 and the play time used is the same as before.
  gameTime += offsetTime;
}

// --- End of a turn -----------------------------------------------------------

void ThreePointShoot::StartFinish() {
  if (EndTurn()) StartCoroutine(EndSequence(finishObj));
}

void ThreePointShoot::StartTimeUp() {
  if (EndTurn()) StartCoroutine(EndSequence(timeUpObj));
}

void ThreePointShoot::StartNextOne() {
  if (EndTurn()) StartCoroutine(NextOneSequence());
}

// The waits of 0.8 and 2 seconds give balls still in the air time to score before ThreePointResult
// reads the counters; the balls are cleared away only after that.
Routine ThreePointShoot::EndSequence(GameObject* banner) {
  Config::isGameOver = true;
  SetPlayState(engine(), GameStatusMode::None);
  co_await Wait(0.8f);
  PopBanner(banner);
  co_await Wait(2.0f);
  ResetBanner(banner);
  SetPlayState(engine(), GameStatusMode::GameOver);
  ThreePointResult();
  DestoryAllBasketball();
  if (gameOverObj) {
    gameOverObj->SetActive(true);
    scene().tweens().TweenScale(*gameOverObj, Vector3(1), GAME_OVER_OPEN_SECONDS);
  }
  Config::reviewTimes += 1;
  Config::gameOverTimes += 1;
  // The count is raised first, so the advert comes at counts 3, 6 and 9.
  if (Config::gameOverTimes % INTERSTITIAL_EVERY == 0) ADInterface::ShowInterstitialNow("failed");
}

// Hands over to the next shooter: banner, camera sent home, result stored, nextOne raised, new
// turn opened. The result must be stored before InitCamera, which replaces both the counters and
// curPlayerName.
Routine ThreePointShoot::NextOneSequence() {
  Config::isGameOver = true;
  SetPlayState(engine(), GameStatusMode::None);
  co_await Wait(0.8f);
  PopBanner(nextOneObj);
  co_await Wait(2.0f);
  ResetBanner(nextOneObj);
  Data::Current.viewIndex = 1;
  // A turn that ran out of time leaves its waiting ball at its station.
  DestoryAllBasketball();
  if (const Params* first = Station(0)) {
    nextCameraPosition = {first->cameraPositionX, first->cameraPositionY, first->cameraPositionZ};
    nextCameraQuaternion =
        Euler(first->cameraRotationX, first->cameraRotationY, first->cameraRotationZ);
    isSwitch = true;
    // Tells InitCamera, half a second later, that the camera is still on its way and the first
    // ball must wait for its arrival. If the glide is over by then, GlideStep has cleared the flag
    // and InitCamera places the ball itself.
    isReturning_ = true;
  }
  if (Config::CurPlayMode == PlayMode::PlayerToPlayer) {
    nextOne += 1;
    PlayerToPlayerResult();
  } else {
    const auto* record = Config::threePointDic.Find(Config::curPlayerName);
    // Read before PlayerResult, because both tables share their records: storing the turn that
    // just ended may overwrite the round-one score that the next computer's plan is drawn from.
    lastRoundScore = record ? (*record)->curScore : 0;
    PlayerResult();
    SetNextOne();
    Config::CurRoundMode = RoundMode::RoundTwo;
  }
  co_await Wait(0.5f);
  InitCamera();
  InitParams();
}

void ThreePointShoot::SetNextOne() {
  // Shooter 3 is the last, so no plan is drawn beyond the second computer's.
  if (nextOne > 2) return;
  nextOne += 1;
  InitAI(lastRoundScore);
}

// Ends the computers' shooting at once. The results then need a plan for both computers: a skip at
// shooter 2 draws the one still missing for shooter 3, while a skip at shooter 3 finds both in the
// list.
void ThreePointShoot::Skip() {
  isSkip = true;
  if (nextOne <= 2) {
    nextOne += 1;
    InitAI(lastRoundScore);
  }
  StartFinish();
}

void ThreePointShoot::PlaySound(int indexClip) {
  // The callers' numbers follow this order: 0 for the last seconds, 1 for time up, 2 for a trophy,
  // 3 for the start.
  PlayClipAt(audioSource_, indexClip, {&timeClip, &timeupClip, &winClip, &startTimeClip});
}

void ThreePointShoot::GetAdView() {
  const Input& input = engine().input();
  if (!input.GetPointerDown()) return;
  // GetTouchInput is not called while the next ball is awaited, so a swipe begun in that time gets
  // its starting point from here.
  startX = input.pointerPosition().x;
  startY = input.pointerPosition().y;
  Camera* camera = Camera::main(scene());
  if (!camera) return;
  RaycastHit hit;
  // The mask has only the bit of ADVERT_LAYER, so colliders on other layers neither count as hits
  // nor block the ray.
  if (!scene().physics().Raycast(camera->ScreenPointToRay({startX, startY}), ADVERT_RAY_LENGTH, hit,
                                 1 << ADVERT_LAYER))
    return;
  if (hit.collider && hit.collider->gameObject().name().find("guanggao") != std::string::npos)
    engine().platform().OpenURL(ExitUI::StoreLink());
}

// --- Racks and stations -----------------------------------------------------

void ThreePointShoot::GenerationBasketball(int index) {
  Data& data = Data::Current;
  // The fifth throw makes curNum equal to totalNum, so no sixth ball is placed and the delayed
  // SwithAnimation takes over.
  if (data.curNum >= data.totalNum) {
    Invoke(&ThreePointShoot::SwithAnimation, SWITCH_DELAY);
    return;
  }
  const Params* p = Station(index);
  GameObject* ball = p ? scene().Instantiate(basketballPre) : nullptr;
  if (!ball) {
    if (!templateMissingLogged_)
      engine().log().Error("ThreePointShoot: no ball \"" + basketballPre + "\" for station " +
                           std::to_string(index + 1));
    templateMissingLogged_ = true;
    return;
  }
  ball->transform().SetPosition({p->ballPositionX, p->ballPositionY, p->ballPositionZ});
  ball->transform().SetEulerAngles({p->ballRotationX, p->ballRotationY, p->ballRotationZ});
  if (auto* collider = ball->GetComponent<SphereCollider>()) collider->isTrigger = true;
  if (auto* view = ball->GetComponent<MeshRenderer>(); view && view->material) {
    // curNum counts the balls already thrown, so at 4 the ball being placed is the fifth, the
    // colour ball.
    const std::string& texture = data.curNum == 4 ? colorTexture : normalTexture;
    if (!texture.empty()) view->material->textureName = texture;
  }
  basketballObj = ball->handle();
}

// Prepares the next glide without moving the camera. At station 3, Station(3) is the fourth
// station, as the presets count from 0; from station 5 the target is station one again.
void ThreePointShoot::SwitchView(int index) {
  const int station = Data::Current.viewIndex;
  auto poseOf = [](const Params& p, Vector3& position, Quaternion& rotation) {
    position = {p.cameraPositionX, p.cameraPositionY, p.cameraPositionZ};
    rotation = Euler(p.cameraRotationX, p.cameraRotationY, p.cameraRotationZ);
  };
  if (index == 1)
    if (const Params* current = Station(station - 1))
      poseOf(*current, oriCameraPosition, oriCameraQuaternion);
  if (index >= 1 && index <= 4) {
    if (const Params* next = Station(station))
      poseOf(*next, nextCameraPosition, nextCameraQuaternion);
  } else if (index == 5) {
    if (const Params* first = Station(0)) poseOf(*first, nextCameraPosition, nextCameraQuaternion);
  }
}

void ThreePointShoot::GlideStep() {
  TimeShow(Data::Current.viewIndex);
  if (!ballCamera) {
    isSwitch = false;
    isReturning_ = false;
    return;
  }
  Transform& t = ballCamera->transform();
  // With reduced motion the camera cuts to the next station.
  if (!PlayerPrefs::Current().reduceMotion &&
      glm::distance(t.position(), nextCameraPosition) > GLIDE_ARRIVED) {
    // Each frame covers a share of the way still left, so the camera slows down as it gets near
    // and would not quite arrive by itself; within GLIDE_ARRIVED it is set to the target below.
    // The cap of 1 keeps a long frame from overshooting.
    const float k = std::min(engine().time().deltaTime * GLIDE_RATE, 1.0f);
    t.SetPosition(glm::mix(t.position(), nextCameraPosition, k));
    t.SetRotation(Nlerp(t.rotation(), nextCameraQuaternion, k));
    return;
  }
  oriCameraPosition = nextCameraPosition;
  oriCameraQuaternion = nextCameraQuaternion;
  t.SetPosition(nextCameraPosition);
  t.SetRotation(nextCameraQuaternion);
  // Changes the glide's target, so it must wait until the old target has been copied to the
  // camera.
  SwitchView(Data::Current.viewIndex);
  isSwitch = false;
  isReturning_ = false;
  // Update places the ball. When a hand-over's glide ends behind the banners, that happens as Play
  // begins.
  isNeedGeneration = true;
  if (engine().trace().HasSinks())
    engine().TraceEvent("station", TraceFields().Add("station", Data::Current.viewIndex));
}

void ThreePointShoot::SwithAnimation() {
  Data& data = Data::Current;
  // Gives the next station a full rack; the score is left untouched.
  data.curNum = 0;
  data.goalsNum = 0;
  if (data.viewIndex >= 5) {
    // Turn end by completion; below one second the clock has ended it.
    if (second >= 1) {
      const bool vsComputer = Config::CurPlayMode == PlayMode::PlayerToComputer;
      // The same choice TimeChange makes at zero; the two have to agree on who shoots last.
      const bool last =
          vsComputer ? Config::CurRoundMode == RoundMode::RoundOne || nextOne >= 3 : nextOne >= 2;
      if (last)
        StartFinish();
      else
        StartNextOne();
    }
  } else {
    data.viewIndex += 1;
    // The target was set on arrival at the station being left, so raising the flag is enough to
    // start the glide.
    isSwitch = true;
  }
  DestoryAllBasketball();
}

void ThreePointShoot::DestoryAllBasketball() {
  std::vector<GameObject*> doomed;
  scene().FindGameObjectsWithTag(ToString(ElementTag::basketball), doomed);
  // Shadows have a tag of their own and are searched for separately, so none stays on the court
  // without its ball.
  scene().FindGameObjectsWithTag(ToString(ElementTag::Shadow), doomed);
  for (GameObject* o : doomed) scene().Destroy(o);
}

// --- Computer opponents -----------------------------------------------------

void ThreePointShoot::InitAI(int lastScore) {
  const AIModel plan = AIPlanner::InitAI(engine().random(), lastScore);
  // Kept twice: TakeShot works on the copy in AIList, while the one in AICacheList stays as drawn,
  // for a replay of the turn and for the results after a skip.
  AIList.push_back(plan);
  AICacheList.push_back(plan);
  if (engine().trace().HasSinks())
    engine().TraceEvent("plan", TraceFields()
                                    .Add("shooter", nextOne)
                                    .Add("last", lastScore)
                                    .Add("score", plan.score)
                                    .Add("color", plan.indexColorRandom)
                                    .Add("normal", plan.NormalTotal()));
}

int ThreePointShoot::GetAIPreColorIndex(int AIScore) {
  return AIPlanner::GetAIPreColorIndex(engine().random(), AIScore);
}

AIModel ThreePointShoot::GetAIPreNormalIndex(int colorCount, int AIScore) {
  return AIPlanner::GetAIPreNormalIndex(colorCount, AIScore);
}

void ThreePointShoot::AIShoot() {
  GameObject* ball = basketballObj.get();
  // Shooter 2 uses plan 0 and shooter 3 plan 1. The lower limit keeps a smaller nextOne from
  // turning into a huge unsigned index.
  const size_t planIndex = static_cast<size_t>(std::max(nextOne - 2, 0));
  if (!ball || planIndex >= AIList.size()) {
    engine().log().Error("ThreePointShoot: computer " + std::to_string(nextOne) +
                         (ball ? " has no plan" : " has no ball") + "; the throw is skipped");
    return;
  }
  // LaunchBall raises curNum only afterwards, so the ball about to be thrown is curNum + 1.
  const bool make =
      AIPlanner::TakeShot(AIList[planIndex], Data::Current.viewIndex, Data::Current.curNum + 1);
  LaunchBall(*ball, AIPlanner::ShotOffsets(engine().random(), make));
}

// --- Results -----------------------------------------------------------------

void ThreePointShoot::ThreePointResult() {
  // results logs through a pointer that is null at first, so each method here that calls it sets
  // the pointer beforehand.
  results.log = &engine().log();
  const ContestOutcome outcome = results.ThreePointResult(isSkip, AICacheList);
  if (outcome.trophy) PlaySound(2);
  if (outcome.advance || outcome.trophy) PlayClipAt(audioSource_, 0, {&cheerClip});
  if (!engine().trace().HasSinks()) return;
  TraceFields fields;
  fields.Add("mode", Config::CurPlayMode == PlayMode::PlayerToComputer ? "computer" : "players")
      .Add("round", Config::CurRoundMode == RoundMode::RoundTwo ? 2 : 1)
      .Add("rank", outcome.playerRank)
      .Add("advance", outcome.advance)
      .Add("trophy", outcome.trophy)
      .Add("draw", outcome.draw);
  // Round one against the computer has a table of its own; round two and games between two players
  // share the other.
  const ThreePointTable& table = Config::CurPlayMode == PlayMode::PlayerToComputer &&
                                         Config::CurRoundMode == RoundMode::RoundOne
                                     ? Config::threePointDic
                                     : Config::threePointRoundTwoDic;
  std::string order;
  // Gives one line in table order, such as "Player:12,B:9".
  for (const auto& [name, record] : table)
    order += (order.empty() ? "" : ",") + name + ":" + std::to_string(record->curScore);
  fields.Add("table", order);
  engine().TraceEvent("result", fields);
}

void ThreePointShoot::PlayerResult() {
  results.log = &engine().log();
  results.PlayerResult();
}

void ThreePointShoot::PlayerToPlayerResult() {
  results.log = &engine().log();
  results.PlayerToPlayerResult();
}

}  // namespace swish
