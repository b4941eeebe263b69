// The three-point contest's controller, on the object "ThreePointBallManager"
// (tagged "BallManager"). A contest is a sequence of turns: each turn is set
// up (InitCamera), opened by the ready/go banners (InitParams), shot from the
// five stations' racks against the clock, and closed by a finish, time-up or
// hand-over sequence. Between racks the camera glides to the next station.
// The swipe launches the waiting ball; in round two the two computers throw
// by their plans through the same launch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/audio/AudioSystem.h"
#include "game/contest/AIModel.h"
#include "game/contest/ContestResults.h"

namespace swish {

class AudioSource;
class Camera;
class GameObject;
struct Params;

class ThreePointShoot : public Component {
 public:
  // Seconds after a throw before the rack's next ball is placed.
  static constexpr float NEXT_BALL_DELAY = 0.5f;
  // Seconds after the rack was found used up before the station changes.
  static constexpr float SWITCH_DELAY = 3;
  // The camera closes this share of the remaining way per second of frame.
  static constexpr float GLIDE_RATE = 6.5f;
  static constexpr float GLIDE_ARRIVED = 0.05f;

  // --- Swipe -----------------------------------------------------------------
  // Screen size over the 480 × 800 reference.
  float scaleX = 1, scaleY = 1;
  // Screen pixels per reference pixel of a swipe's length (SwipeScale).
  float swipeScale = 1;
  // Screen pixels from the bottom-left corner.
  float startX = 0, startY = 0;
  float endX = 0, endY = 0;
  // Vertical length of the last release as the rules read it (reference
  // pixels times the swipe sensitivity).
  float v = 0;
  float offsetVelocityX = 0, offsetVelocityY = 0, offsetVelocityZ = 0;

  // --- Turns and clock -------------------------------------------------------
  // 1-based shooter of the contest: player 1 or 2; in round two 1 is the
  // person, 2 and 3 the computers. Only the hand-over and the skip raise it.
  int nextOne = 1;
  int second = 60;
  // The turn's limit in seconds.
  int tempSecond = 0;
  // Game time at turn set-up, moved forward by every pause.
  double gameTime = 0;
  double startReadyTime = 0, endReadyTime = 0;
  // The ready/go sequence's length, kept out of the countdown.
  double readyTime = 0;
  double audioTime = 0;
  // The computers' last throw and the wait before their next.
  double shootTime = 0;
  float inveralTime = 0;
  int lastRoundScore = 0;
  bool isSkip = false;
  std::vector<AIModel> AIList;
  // Untouched copies of the plans, for a skip.
  std::vector<AIModel> AICacheList;

  // Set in the scene: the three clocks (a caption and a count each).
  GameObject* TimeFrontText = nullptr;
  GameObject* TimeFrontCount = nullptr;
  GameObject* TimeLeftText = nullptr;
  GameObject* TimeLeftCount = nullptr;
  GameObject* TimeRightText = nullptr;
  GameObject* TimeRightCount = nullptr;
  // HUD labels.
  GameObject* nameValue = nullptr;
  GameObject* scoreValue = nullptr;
  // Banners; the round banners carry a child label "Label".
  GameObject* roundOneObj = nullptr;
  GameObject* roundTwoObj = nullptr;
  GameObject* goObj = nullptr;
  GameObject* finishObj = nullptr;
  GameObject* timeUpObj = nullptr;
  GameObject* nextOneObj = nullptr;
  GameObject* skipObj = nullptr;
  GameObject* gameOverObj = nullptr;
  std::shared_ptr<AudioClip> timeClip, timeupClip, winClip, startTimeClip;
  // The crowd's cheer for a finish in the top three: going through to round
  // two, or winning it.
  std::shared_ptr<AudioClip> cheerClip;

  // --- Racks and stations ----------------------------------------------------
  // Resource path of the ball template, set at turn set-up.
  std::string basketballPre;
  // The ball placed last: waiting for its throw, or already thrown. Weak, as
  // balls are destroyed 5 s after their throw or by a rack change.
  Handle<GameObject> basketballObj;
  // A throw happened (or the camera arrived) and the next ball is due.
  bool isNeedGeneration = false;
  // Game time of the last throw.
  double generationTime = 0;
  // The camera is gliding to another station.
  bool isSwitch = false;
  Camera* ballCamera = nullptr;
  Vector3 oriCameraPosition{0}, nextCameraPosition{0};
  Quaternion oriCameraQuaternion{1, 0, 0, 0}, nextCameraQuaternion{1, 0, 0, 0};
  // Texture names of the plain balls and of the colour ball.
  std::string normalTexture, colorTexture;

  // The result panel and its rules.
  ContestResults results;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Recomputes scaleX, scaleY and swipeScale from the screen's size.
  void InitScale();
  // One frame of the swipe: a press records the start; a release long enough
  // throws the waiting ball.
  void GetTouchInput();
  // Launches `ball` from the current station with these offsets around its
  // launch velocity: the throw sound and spin, the rack count, the next-ball
  // hand-over, the 5 s life time, then the velocity. Used by the swipe and by
  // the computer's throws. False (logged) when there is no current station.
  bool LaunchBall(GameObject& ball, Vector3 offsets);
  // The station being shot (Data.viewIndex), or null outside 1..5.
  static const Params* CurrentStation();

  // Turn set-up.
  void InitCamera();
  // Round set-up and the ready/go sequence.
  void InitParams();
  Routine FirstAnimation();
  void TimeChange();
  void TimeShow(int index);
  // The HUD's shooter name and score.
  void ThreePointPageUI();
  void StartFinish();
  void StartTimeUp();
  void StartNextOne();
  void SetNextOne();
  void Skip();
  // Moves the turn's clock forward by a pause's length.
  void ReplayGameTime(double offsetTime);
  // 0 tick, 1 time up, 2 win, 3 ready; only with sound on.
  void PlaySound(int indexClip);
  // A touch on an advert board opens the store page.
  void GetAdView();
  void InitThreePointParams();

  // Places the next ball of station `index` + 1, or schedules the station
  // change when the rack is used up.
  void GenerationBasketball(int index);
  void SwitchView(int index);
  void SwithAnimation();
  void DestoryAllBasketball();

  void InitAI(int lastScore);
  int GetAIPreColorIndex(int AIScore);
  AIModel GetAIPreNormalIndex(int colorCount, int AIScore);
  void AIShoot();

  void ThreePointResult();
  void PlayerResult();
  void PlayerToPlayerResult();

  // From a turn's set-up to its way out (finish, time-up, hand-over, or the
  // set-up of another turn).
  bool turnOpen() const { return turnOpen_; }

 private:
  Routine EndSequence(GameObject* banner);
  Routine NextOneSequence();
  void PopBanner(GameObject* banner);
  static void ResetBanner(GameObject* banner);
  void GlideStep();
  // Station `index` (0-based) of the presets, or null.
  static const Params* Station(int index);
  void SetCameraPose(const Params& station);
  // Puts the camera at station 1 and places its first ball, clearing what an
  // interrupted turn left behind.
  void StartAtStationOne();
  // Every way out of a turn comes through here: the finish, time-up and
  // hand-over sequences (Skip's finish included) and the set-up of a new turn
  // (Replay, Next, the hand-over's own). What the turn still had pending, its
  // station change, its due ball and its ready/go banners, is dropped, so
  // none of it acts once the turn is over. False when the turn had already
  // ended: a turn ends once.
  bool EndTurn();
  void SetClockCounts(int value);
  void SetClockColor(Color color);
  void TraceTurn();
  double Now() const;

  AudioSource* audioSource_ = nullptr;
  // From a turn's set-up to its way out.
  bool turnOpen_ = false;
  RoutineId readyGo_ = 0;
  // The running glide is the hand-over's return to station 1, whose arrival
  // places the next shooter's first ball; any other glide belongs to the
  // turn it started in.
  bool isReturning_ = false;
  bool stationMissingLogged_ = false;
  bool templateMissingLogged_ = false;
};

}  // namespace swish
