/*
 * Runs the arcade game: the clock, the levels, the moving hoop, and the picking and throwing of
 * balls. InitParams resets everything and starts the opening; from then on Update counts down and
 * reads touches only in the Play state. When time is up, the score selects one of three routines:
 * next level, continue offer or game over. Each freezes play before its first wait, and the clock
 * must be refilled before Play returns. Held balls live in basketballObj, and gameNumber marks
 * which game a throw belongs to.
 */
#include "game/arcade/ToulanjiShoot.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widget.h"
#include "game/arcade/ContinueUI.h"
#include "game/arcade/ToulanjiGameOverUI.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/core/GameTime.h"
#include "game/core/LanguageConfig.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/SoundSetting.h"
#include "game/hoop/ToulanBasketball.h"
#include "game/persistence/StatsRecorder.h"
#include "game/platform/ADInterface.h"
#include "game/platform/LeaderboardInterface.h"
#include "game/screens/PlayState.h"
#include "game/shooting/ArcadeSwipe.h"
#include "game/shooting/SwipeScale.h"

namespace swish {

namespace {

// Balls lying in the machine sit on this layer; a press picks them up.
constexpr int BALL_LAYER = 10;
constexpr float PICK_DISTANCE = 10;
// How far in front of the camera a held ball floats.
constexpr float HOLD_DEPTH = 1.2f;
constexpr int BALLS_PER_GAME = 6;

// Banners wait above the centre, large, and pop to the centre at scale 1.
const Vector3 BANNER_WAIT_POSITION(0, 90, 0);
const Vector3 BANNER_WAIT_SCALE(3, 3, 3);
constexpr float BANNER_POP_SECONDS = 0.3f;
// The hoop turns back at these x positions.
constexpr float HOOP_TURN_X = 0.28f;
// The game-over screens hang outside the canvas scale.
constexpr float GAME_OVER_SHOWN_SCALE = 683;
constexpr int INTERSTITIAL_EVERY = 3;

const char* BoolText(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// The pool is taken first because InitParams lays out the balls from it.
void ToulanjiShoot::Start() {
  LeaderboardInterface::LoginGameCenter();
  TakePool();
  audioSource = gameObject().GetComponent<AudioSource>();
  InitParams();
}

void ToulanjiShoot::Update() {
  if (Config::CurGameStatusMode != GameStatusMode::Play) return;
  second -= engine().time().deltaTime;
  // The cast cuts off the fraction, so 9.9 s left shows as 9, and a last step slightly below zero
  // still shows 0.
  Data::Current.second = static_cast<int32_t>(second);
  // audioTime spaces the warning sound: through the last ten seconds it plays again only after
  // more than a second has passed.
  if (second <= 10 && MoreThan(Now() - audioTime, 1)) {
    PlaySound(0);
    audioTime = Now();
  }
  // The clock stays at or below zero while the chosen routine runs; leaving the Play state is what
  // keeps this branch from firing again on the next frame. A reached target goes before the advert
  // question, so the continue offer appears only after a miss.
  if (second <= 0) {
    const int target = GetCompletedLevelScore();
    engine().TraceEvent("timeout", TraceFields()
                                       .Add("level", Config::level)
                                       .Add("score", Data::Current.scoreNum)
                                       .Add("target", target));
    if (Data::Current.scoreNum >= target) {
      if (auto* stats = StatsRecorder::InScene(scene()))
        stats->ArcadeLevelCleared(Data::Current.scoreNum);
      StartCoroutine(NextRround());
    } else if (ADInterface::VideoADIsReady()) {
      StartCoroutine(ContinueGame());
    } else {
      StartCoroutine(NoADGameOver());
    }
    // The routine has frozen play: the ball in hand waits for the next level.
    return;
  }
  TouchStep();
}

void ToulanjiShoot::FixedUpdate() {
  if (isMove) ToulanwangAnimation();
}

double ToulanjiShoot::Now() const {
  return engine().time().time;
}

void ToulanjiShoot::SetState(GameStatusMode mode) {
  SetPlayState(engine(), mode);
}

void ToulanjiShoot::InitParams() {
  // A restart replaces whatever sequence was under way, so no earlier opening
  // or banner can set play running during the new opening.
  StopAllCoroutines();
  basketballObj.reset();
  // Balls still flying from the previous game carry its number, which lets IsOfThisGame tell them
  // from new throws.
  gameNumber += 1;
  InitBall();
  // Must come before the lines that set the seconds and viewIndex, as those write into the fresh
  // Data::Current.
  Data::New();
  // The hoop stands still in the centre during level 1; NextRround sets it moving.
  isMove = false;
  if (netObj) {
    Vector3 p = netObj->transform().localPosition();
    p.x = 0;
    netObj->transform().SetLocalPosition(p);
  }
  Data::Current.second = Config::TOULANJI_TIME;
  second = static_cast<float>(Config::TOULANJI_TIME);
  Config::CurScreenMode = ScreenMode::Toulanji;
  Data::Current.viewIndex = 1;
  Config::level = 1;
  InitScale();
  if (auto* stats = StatsRecorder::InScene(scene())) stats->ArcadeGameStarted();
  engine().TraceEvent("level", TraceFields()
                                   .Add("level", Config::level)
                                   .Add("target", GetCompletedLevelScore())
                                   .Add("seconds", Config::TOULANJI_TIME)
                                   .Add("reason", "start"));
  StartCoroutine(FirstAnimation());
}

// Puts up to six pooled balls at their places and stops any motion, so a reused ball does not
// carry an old flight into the new layout. A spawn that yields nothing is skipped, and without a
// pool nothing happens.
void ToulanjiShoot::InitBall() {
  if (!ballPool) return;
  if (ballInitPostion.size() < BALLS_PER_GAME)
    engine().log().Warning("ToulanjiShoot: fewer than six ball places; the rest stay in the pool");
  for (int i = 0; i < BALLS_PER_GAME; ++i) {
    GameObject* ball = ballPool->Spawn("ball");
    if (!ball) continue;
    if (static_cast<size_t>(i) < ballInitPostion.size())
      ball->transform().SetPosition(ballInitPostion[static_cast<size_t>(i)]);
    if (auto* body = ball->GetComponent<Rigidbody>()) {
      body->SetVelocity(Vector3(0));
      body->SetAngularVelocity(Vector3(0));
    }
  }
}

int ToulanjiShoot::GetCompletedLevelScore() {
  return CompletedScoreOf(Config::level);
}

// Level 1 needs its own case because the formula would give 250 - 310 = -60. Level 2 gives 190,
// level 3 gives 440, level 4 gives 690. The score is carried from level to level, so these are
// totals for the game, not points per level. ToulanPageUI::TargetFor shows the same numbers.
int ToulanjiShoot::CompletedScoreOf(int level) {
  if (level <= 1) return 40;
  return 250 * level - 310;
}

std::string ToulanjiShoot::LevelGoalText(int level) {
  using L = LanguageConfig;
  std::string text(L::Pick(L::cn_levelgoal_text, L::en_levelgoal_text));
  // Fills the first occurrence of a slot; a text without the slot stays as it is. For level 3,
  // "{level}" becomes 3 and "{goal}" becomes 440.
  auto put = [&text](std::string_view slot, int value) {
    const size_t at = text.find(slot);
    if (at != std::string::npos) text.replace(at, slot.size(), std::to_string(value));
  };
  put("{level}", level);
  put("{goal}", CompletedScoreOf(level));
  return text;
}

// Moves the hoop one small step whenever duration / fps seconds have gathered. The step grows with
// the level: 0.1 / 240, about 0.00042, at level 2 and twice that at level 3. The turning test
// precedes the step, so the hoop may pass the turning point by up to one step; the next test then
// sends it back.
void ToulanjiShoot::ToulanwangAnimation() {
  time += engine().time().deltaTime;
  if (time < duration / fps) return;
  if (netObj) {
    Vector3 p = netObj->transform().localPosition();
    if (p.x <= -HOOP_TURN_X)
      isLeftOrRight = false;
    else if (p.x >= HOOP_TURN_X)
      isLeftOrRight = true;
    const float c = static_cast<float>(Config::level - 1) * 0.1f / 240.0f;
    p.x += isLeftOrRight ? -c : c;
    netObj->transform().SetLocalPosition(p);
  }
  time = 0;
}

// The index counts along this list: 0 is the warning of the last seconds, 1 is played when the
// target was missed, 2 goes with the opening. Reordering the clips changes what the callers play.
void ToulanjiShoot::PlaySound(int indexClip) {
  PlayClipAt(audioSource, indexClip, {&timeupClip, &timeuprenshengClip, &startTimeClip});
}

void ToulanjiShoot::RecoveryStatus() {
  engine().log().Info(std::string("isShowFullAds==>") + BoolText(isShowFullAds));
  isShowFullAds = false;
  engine().log().Info(std::string("isShowFullAds11111==>") + BoolText(isShowFullAds));
}

bool ToulanjiShoot::OnMessage(std::string_view method, std::string_view /*text*/) {
  if (method != "RecoveryStatus") return false;
  RecoveryStatus();
  return true;
}

// Tweens from wherever the banner is, so the drop from above shows only if ResetBanner has put it
// back in its waiting place since the last use.
void ToulanjiShoot::PopBanner(GameObject* banner) {
  if (!banner) return;
  banner->SetActive(true);
  scene().tweens().TweenScale(*banner, Vector3(1), BANNER_POP_SECONDS);
  scene().tweens().TweenPosition(*banner, Vector3(0), BANNER_POP_SECONDS);
}

void ToulanjiShoot::ResetBanner(GameObject* banner) {
  if (!banner) return;
  banner->SetActive(false);
  // Tweens are stopped before the transform is set, as one still running would move the banner
  // away from its waiting place again.
  scene().tweens().Stop(*banner, TweenKind::Scale);
  scene().tweens().Stop(*banner, TweenKind::Position);
  banner->transform().SetLocalPosition(BANNER_WAIT_POSITION);
  banner->transform().SetLocalScale(BANNER_WAIT_SCALE);
}

// "Ready" pops at 0.5 s, "go" at 1.2 s, and play starts at 1.9 s. The clock stands still until
// then because Update returns outside Play.
Routine ToulanjiShoot::FirstAnimation() {
  PlaySound(2);
  co_await Wait(0.5f);
  PopBanner(readyObj);
  co_await Wait(0.7f);
  if (readyObj) readyObj->SetActive(false);
  PopBanner(goObj);
  co_await Wait(0.7f);
  if (goObj) goObj->SetActive(false);
  SetState(GameStatusMode::Play);
  ResetBanner(readyObj);
  ResetBanner(goObj);
  gameTime = Now();
}

Routine ToulanjiShoot::NextRround() {
  SetState(GameStatusMode::None);
  PopBanner(timeUpObj);
  co_await Wait(2.0f);
  ResetBanner(timeUpObj);
  // Config::level is raised only when play resumes, so the banner has to work with the coming
  // number; until then the HUD keeps showing the finished level and its target.
  const int next = Config::level + 1;
  const std::string goal = LevelGoalText(next);
  if (levelGoalObj)
    if (auto* label = levelGoalObj->GetComponent<Label>()) label->SetText(goal);
  PopBanner(levelUpObj);
  if (engine().trace().HasSinks())
    engine().TraceEvent("pop", TraceFields()
                                   .Add("mode", "arcade")
                                   .Add("kind", "levelup")
                                   .Add("text", goal)
                                   .Add("level", next)
                                   .Add("target", CompletedScoreOf(next)));
  // The banner stays up to the moment play resumes, so its goal can be read.
  co_await Wait(1.0f);
  co_await Wait(0.3f);
  ResetBanner(levelUpObj);
  // The refill must precede Play: with the old value at or below zero, the next Update would end
  // the new level at once.
  second = static_cast<float>(Config::REWARD_TIME);
  SetState(GameStatusMode::Play);
  gameTime = Now();
  isMove = true;
  Config::level += 1;
  engine().TraceEvent("level", TraceFields()
                                   .Add("level", Config::level)
                                   .Add("target", GetCompletedLevelScore())
                                   .Add("seconds", Config::REWARD_TIME)
                                   .Add("reason", "levelup"));
}

// Play stays frozen when this routine ends; the panel's answer resumes or ends the game.
Routine ToulanjiShoot::ContinueGame() {
  PlaySound(1);
  SetState(GameStatusMode::None);
  PopBanner(timeUpObj);
  co_await Wait(1.0f);
  ResetBanner(timeUpObj);
  if (continueUI) {
    // The panel needs this object to find its controller, so it is handed over before the panel
    // opens and can be pressed.
    if (auto* panel = continueUI->GetComponent<ContinueUI>()) panel->gamePlay = &gameObject();
    continueUI->SetActive(true);
  }
}

Routine ToulanjiShoot::NoADGameOver() {
  PlaySound(1);
  SetState(GameStatusMode::None);
  co_await Wait(0.8f);
  PopBanner(timeUpObj);
  co_await Wait(2.0f);
  ResetBanner(timeUpObj);
  StartGameOver();
}

void ToulanjiShoot::StartGameOver() {
  SetState(GameStatusMode::GameOver);
  if (auto* stats = StatsRecorder::InScene(scene())) stats->ArcadeGameOver(Data::Current.scoreNum);
  GameObject* screen = gameOverObj;
  // The panel with a native advert is used only if it is set and its "failed" advert is loaded;
  // otherwise the plain one appears.
  const bool native = gameOverObjNativeAD && ADInterface::IsNativeADLoaded("failed");
  if (native) screen = gameOverObjNativeAD;
  if (screen) {
    // Shown first: the panel sends the best score before DataShow stores the
    // new figures.
    screen->SetActive(true);
    if (auto* results = screen->GetComponent<ToulanjiGameOverUI>()) results->DataShow();
    if (native) ADInterface::ShowGameOverNativeAD();
    scene().tweens().TweenScale(*screen, Vector3(GAME_OVER_SHOWN_SCALE), 0.5f);
  }
  // The HUD is hidden here and switched on again by the result panel's replay.
  if (GameObject* page = scene().Find("ToulanjiPage")) page->SetActive(false);
  Config::gameOverTimes += 1;
  Config::reviewTimes += 1;
  if (Config::gameOverTimes % INTERSTITIAL_EVERY == 0) ADInterface::ShowInterstitialNow("failed");
  engine().TraceEvent("gameover", TraceFields()
                                      .Add("mode", "arcade")
                                      .Add("level", Config::level)
                                      .Add("score", Data::Current.scoreNum)
                                      .Add("thrown", Data::Current.curNum)
                                      .Add("goals", Data::Current.goalsNum));
}

// Resumes the same level with score, target and hoop movement unchanged; only the clock is
// refilled, again before Play so that the timeout does not repeat.
void ToulanjiShoot::GameContinue() {
  second = static_cast<float>(Config::REWARD_TIME);
  SetState(GameStatusMode::Play);
  engine().TraceEvent("level", TraceFields()
                                   .Add("level", Config::level)
                                   .Add("target", GetCompletedLevelScore())
                                   .Add("seconds", Config::REWARD_TIME)
                                   .Add("reason", "continue"));
}

// With two or more fingers down the gesture is not read, and a held ball is pinned without speed
// at tempPostion, the last place Drag recorded inside the band.
void ToulanjiShoot::TouchStep() {
  if (engine().input().touchCount() <= 1) {
    GetTouchInput();
  } else if (GameObject* ball = basketballObj.get()) {
    ball->transform().SetPosition(tempPostion);
    if (auto* body = ball->GetComponent<Rigidbody>()) {
      body->SetVelocity(Vector3(0));
      body->SetAngularVelocity(Vector3(0));
    }
  }
}

void ToulanjiShoot::TakePool() {
  GameObject* poolObj = scene().FindIncludingInactive("Balls");
  ballPool = poolObj ? poolObj->GetComponent<ObjectPool>() : nullptr;
  if (!ballPool) {
    engine().log().Error("ToulanjiShoot: no object pool \"Balls\" in the scene; no new balls");
    return;
  }
  // The test captures this component, so the pool may call it only as long as the component
  // exists.
  ballPool->SetReuseTest([this](GameObject& ball) { return MayReuse(ball); });
}

// Refuses the ball in the hand, a ball marked as thrown by Throw, and a ball that a hoop trigger
// still refers to. Taking one of these back would pull it out of the player's hand or away from a
// shot not yet settled.
bool ToulanjiShoot::MayReuse(GameObject& ball) const {
  if (basketballObj.Is(&ball)) return false;
  if (auto* arcadeBall = ball.GetComponent<ToulanBasketball>();
      arcadeBall && arcadeBall->isHitButtom)
    return false;
  std::vector<BasketballTrigger*> goals;
  scene().FindObjectsOfType(goals, true);
  for (BasketballTrigger* goal : goals)
    if (goal->ballObject.Is(&ball)) return false;
  return true;
}

// A ball without the arcade component, or with throwGame still 0, counts as belonging to this
// game. In game 2, a ball stamped 1 is refused and one stamped 2 is accepted.
bool ToulanjiShoot::IsOfThisGame(const GameObject& ball) const {
  const auto* arcadeBall = ball.GetComponent<ToulanBasketball>();
  return !arcadeBall || arcadeBall->throwGame == 0 || arcadeBall->throwGame == gameNumber;
}

ToulanjiShoot* ToulanjiShoot::InScene(Scene& scene) {
  GameObject* manager = scene.FindWithTag(ToString(ElementTag::BallManager));
  return manager ? manager->GetComponent<ToulanjiShoot>() : nullptr;
}

// Scales are measured against a screen of 480 by 800: at 960 by 1600 both scaleX and scaleY are 2.
// The touch band and the swipe lengths depend on these values, so they must be set before a
// gesture is judged.
void ToulanjiShoot::InitScale() {
  const Platform& p = engine().platform();
  scaleX = static_cast<float>(p.screenWidth()) / 480.0f;
  scaleY = static_cast<float>(p.screenHeight()) / 800.0f;
  swipeScale = SwipeScale::ScreenScale(p.screenWidth(), p.screenHeight());
}

float ToulanjiShoot::BandLow() const {
  return ArcadeSwipe::BandLow(scaleY);
}

float ToulanjiShoot::BandHigh() const {
  return ArcadeSwipe::BandHigh(engine().platform().screenHeight());
}

Camera* ToulanjiShoot::MainCamera() {
  Camera* camera = Camera::main(scene());
  // The flag limits the message to one; without it a missing camera would be logged on every frame
  // of a drag.
  if (!camera && !cameraMissingLogged_) {
    engine().log().Error("ToulanjiShoot: no active camera tagged \"MainCamera\"; touches ignored");
    cameraMissingLogged_ = true;
  }
  return camera;
}

bool ToulanjiShoot::TakeBall(GameObject* ball) {
  if (!ball) return false;
  basketballObj = ball->handle();
  return true;
}

void ToulanjiShoot::MoveToFinger(GameObject& ball, Vector2 pointer) {
  Camera* camera = MainCamera();
  if (!camera) return;
  ball.transform().SetPosition(camera->ScreenToWorldPoint(Vector3(pointer, HOLD_DEPTH)));
  // A held ball is carried, not falling: without this it would gather
  // gravity's speed every step and drop like a stone when let go.
  if (auto* body = ball.GetComponent<Rigidbody>()) {
    body->SetVelocity(Vector3(0));
    body->SetAngularVelocity(Vector3(0));
  }
}

// Ends the hold without a throw, so the ball is not counted. isGrab stays set to tell Release that
// this finger's ball has already gone.
void ToulanjiShoot::LetGo() {
  isShoot = true;
  isGrab = true;
  basketballObj.reset();
  grabTime = 0;
}

// Press, drag and release may fall in one frame, so they run in that order: Drag then finds the
// ball Pick has just taken, and Release still has it to throw.
void ToulanjiShoot::GetTouchInput() {
  Input& input = engine().input();
  const Vector2 pointer = input.pointerPosition();
  if (input.GetPointerDown()) Pick(pointer);
  if (input.GetPointer()) Drag(pointer);
  if (input.GetPointerUp()) Release(pointer);
}

void ToulanjiShoot::Pick(Vector2 pointer) {
  // The screen may have changed its size since the game began.
  InitScale();
  startX = pointer.x;
  startY = pointer.y;
  isShoot = false;
  // Each touch starts its own measure. Time spent above the band by earlier
  // touches that threw normally would otherwise add up until a good flick
  // fumbles its ball, and a drop whose release came outside play (paused,
  // or under two fingers) would swallow this touch's release.
  grabTime = 0;
  isGrab = false;
  Camera* camera = MainCamera();
  if (!camera) return;
  RaycastHit hit;
  // The mask 1 << 10 lets the ray meet only the ball layer. A hit on something without the
  // "basketball" tag picks nothing and spawns nothing; a new ball comes only when the ray hits
  // nothing and the finger is inside the band.
  if (scene().physics().Raycast(camera->ScreenPointToRay(pointer), PICK_DISTANCE, hit,
                                1 << BALL_LAYER)) {
    GameObject& touched = hit.collider->gameObject();
    if (touched.CompareTag("basketball")) TakeBall(&touched);
  } else if (pointer.y > BandLow() && pointer.y < BandHigh()) {
    // A full pool with nothing it may take back gives no ball: this touch
    // then holds nothing.
    if (ballPool) TakeBall(ballPool->Spawn("ball"));
  }
  if (GameObject* ball = basketballObj.get()) MoveToFinger(*ball, pointer);
}

void ToulanjiShoot::Drag(Vector2 pointer) {
  GameObject* ball = basketballObj.get();
  if (!ball) return;
  dragY = pointer.y;
  MoveToFinger(*ball, pointer);
  // Inside the band the ball can be held as long as the player likes: its place is recorded and
  // the hold time does not grow.
  if (!isShoot && dragY > BandLow() && dragY <= BandHigh()) {
    tempPostion = ball->transform().position();
    return;
  }
  // Reached outside the band only. Above it, time adds up until the ball slips away; at or below
  // its lower edge the ball is let go at once. Returning to the band stops the count but does not
  // clear it.
  grabTime += engine().time().deltaTime;
  if (grabTime > ArcadeSwipe::HOLD_SECONDS && !isShoot && !isGrab) {
    // Held above the band too long: the ball slips out of the hand.
    if (auto* body = ball->GetComponent<Rigidbody>())
      body->SetVelocity(Vector3(ball->transform().position().x, 0.1f, 0.1f));
    LetGo();
  } else if (dragY <= BandLow()) {
    LetGo();
  }
}

void ToulanjiShoot::Release(Vector2 pointer) {
  // Drag has already let this ball go, so the release only clears the marks and must not count as
  // a throw.
  if (isGrab) {
    grabTime = 0;
    isGrab = false;
    return;
  }
  isShoot = true;
  if (GameObject* ball = basketballObj.get()) {
    endX = pointer.x;
    endY = pointer.y;
    // A fixed time stands in for the swipe's real duration, so a slow and a fast swipe of equal
    // length throw alike.
    offsetTime = ArcadeSwipe::FLICK_SECONDS;
    // The gesture decides, not the pixel count: both lengths in reference
    // pixels, so the same flick throws the same on every phone.
    offsetVelocityX = ArcadeSwipe::SidewaysSpeed(SwipeScale::Length(endX - startX, swipeScale),
                                                 ball->transform().position().x);
    // Still a length here, not a speed: Throws judges it, and Throw then converts it. If it is too
    // short, the ball simply falls from the hand and is not counted.
    offsetVelocityY = SwipeScale::Length(endY - startY, swipeScale);
    if (ArcadeSwipe::Throws(offsetVelocityY)) Throw(*ball);
  }
  isShoot = false;
  basketballObj.reset();
}

void ToulanjiShoot::Throw(GameObject& ball) {
  // Counted at the throw, whether or not the ball goes in; the result panel divides the goals by
  // this number.
  Data::Current.curNum += 1;
  if (!Config::isContinue) Data::Current.continueNum = 1;
  if (auto* arcadeBall = ball.GetComponent<ToulanBasketball>()) {
    // Keeps the pool from taking the ball back while the mark is set; see MayReuse.
    arcadeBall->isHitButtom = true;
    arcadeBall->isInLanwang = false;
    arcadeBall->throwGame = gameNumber;
    arcadeBall->PlaySound(0);
  }
  // Thrown from below the machine's front edge: the ball passes through
  // until it has risen clear (the ball component turns it solid again).
  if (auto* collider = ball.GetComponent<SphereCollider>()) collider->isTrigger = true;
  offsetVelocityZ = ArcadeSwipe::ForwardSpeed(offsetTime);
  // Replaces the swipe length with the upward speed in the same field, so this conversion may run
  // only once per throw.
  offsetVelocityY = ArcadeSwipe::UpwardSpeed(offsetVelocityY);
  const Vector3 velocity(offsetVelocityX, offsetVelocityY, offsetVelocityZ);
  if (auto* body = ball.GetComponent<Rigidbody>()) {
    // Constraints are lifted before the speed is set, since a frozen axis would not follow it.
    body->constraints = RigidbodyConstraints::None;
    body->SetVelocity(velocity);
  }
  engine().TraceEvent("throw", TraceFields()
                                   .Add("mode", "arcade")
                                   .Add("ball", ball.id().index)
                                   .Add("num", Data::Current.curNum)
                                   .Add("vx", velocity.x)
                                   .Add("vy", velocity.y)
                                   .Add("vz", velocity.z));
}

}  // namespace swish
