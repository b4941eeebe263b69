// The arcade machine's controller, on the object named and tagged
// "BallManager". It starts a game with six balls laid out in the machine, runs
// the ready/go opening, counts down each level's clock, slides the hoop from
// side to side from level 2 on, and at each time-out moves to the next level,
// offers a continue (when the host has a rewarded video ready) or ends the
// game. The touch handling takes a ball (one lying in the machine, or a new
// one from the pool "Balls"), drags it inside the holding band and throws it
// with an upward flick.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "game/core/GameEnums.h"

namespace swish {

class AudioSource;
class Camera;
class GameObject;
class ObjectPool;
class Scene;
struct AudioClip;

class ToulanjiShoot : public Component {
 public:
  // Screen pixels from the bottom-left corner.
  float startX = 0, startY = 0;
  float endX = 0, endY = 0;
  float dragY = 0;
  float offsetVelocityX = 0, offsetVelocityY = 0, offsetVelocityZ = 0;
  float offsetTime = 0.16f;
  // The ball in hand; balls are pooled objects, so the reference is weak.
  Handle<GameObject> basketballObj;
  // Per touch: the touch has ended its shot or lost its ball; the ball was
  // dropped during it; seconds it has spent above the holding band.
  bool isShoot = false;
  bool isGrab = false;
  float grabTime = 0;
  Vector3 tempPostion{0};
  ObjectPool* ballPool = nullptr;
  float scaleX = 1, scaleY = 1;
  // Screen pixels per reference pixel of a swipe's length (SwipeScale).
  float swipeScale = 1;
  // Whether the hoop moves from side to side.
  bool isMove = false;
  // Which game of this scene is under way (1 for the first); every throw marks
  // its ball with it.
  int gameNumber = 0;

  // Set in the scene: the hoop assembly that moves sideways, and where the
  // balls of a new game are laid out (at least six places).
  GameObject* netObj = nullptr;
  std::vector<Vector3> ballInitPostion;

  // Seconds left in the current level.
  float second = 60;
  // Game time of the last countdown tick.
  double audioTime = 0;
  // Direction of the hoop: true moves towards -x.
  bool isLeftOrRight = true;
  // A hoop step is made each time duration / fps seconds of physics time
  // have gathered.
  float fps = 60;
  float duration = 0.5f;
  float time = 0;
  // Start of play, shifted by pauses.
  double gameTime = 0;

  // Set in the scene: the banners, the continue panel and the two game-over
  // screens.
  GameObject* readyObj = nullptr;
  GameObject* goObj = nullptr;
  GameObject* timeUpObj = nullptr;
  GameObject* levelUpObj = nullptr;
  // The level-up banner's label that tells the new level and its goal.
  GameObject* levelGoalObj = nullptr;
  GameObject* continueUI = nullptr;
  GameObject* gameOverObj = nullptr;
  GameObject* gameOverObjNativeAD = nullptr;
  // Countdown tick, time-up voice, opening sound.
  std::shared_ptr<AudioClip> timeupClip;
  std::shared_ptr<AudioClip> timeuprenshengClip;
  std::shared_ptr<AudioClip> startTimeClip;
  AudioSource* audioSource = nullptr;
  bool isShowFullAds = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Starts a new game: fresh balls and counters, the hoop still at x = 0,
  // level 1 with 60 s, then the opening.
  void InitParams();
  void InitBall();
  // The total score that clears the current level.
  static int GetCompletedLevelScore();
  // The score that clears `level` (1-based).
  static int CompletedScoreOf(int level);
  // The level-up banner's line in the current language: "Level 3 — Goal 440".
  static std::string LevelGoalText(int level);
  // One physics step of the hoop's side-to-side motion.
  void ToulanwangAnimation();
  void MoveLanhuan() { ToulanwangAnimation(); }
  // The pause screen discounts the paused time.
  void ReplayGameTime(double offsetTime) { gameTime += offsetTime; }
  // 0 the countdown tick, 1 the time-up voice, 2 the opening sound.
  void PlaySound(int indexClip);
  // Reached by name from outside (the host): nothing in the game calls it.
  void RecoveryStatus();
  bool OnMessage(std::string_view method, std::string_view text) override;

  Routine FirstAnimation();
  Routine NextRround();
  Routine ContinueGame();
  Routine NoADGameOver();
  void StartGameOver();
  void ShowGameover() { StartGameOver(); }
  // A granted continue: 45 s more at the same level.
  void GameContinue();

  // Recomputes scaleX, scaleY and swipeScale from the screen's size.
  void InitScale();
  // One frame of touch input: press, hold, release in that order.
  void GetTouchInput();
  GameObject* GetBasketballObj() const { return basketballObj.get(); }
  // Whether a ball may act on the game under way: a ball counts only for the
  // game in which it was thrown, so one still in the air when the game was
  // restarted neither scores in the new game nor carries its streak into it.
  // A ball that was never thrown belongs to no earlier game.
  bool IsOfThisGame(const GameObject& ball) const;
  // The scene's controller, on the object tagged "BallManager"; none outside
  // the arcade.
  static ToulanjiShoot* InScene(Scene& scene);

  // The lower and upper edge of the holding band, in screen pixels.
  float BandLow() const;
  float BandHigh() const;

 protected:
  // Finds the pool "Balls" and teaches it which balls it must not take back.
  void TakePool();
  // The per-frame touch step: one finger reads the swipe, two or more hold the
  // ball still at its last dragged place.
  void TouchStep();

 private:
  Camera* MainCamera();
  // The three moments of a flick: the press picks a ball (touched, or a new
  // one from the pool in the band), the drag carries it, the release throws.
  void Pick(Vector2 pointer);
  void Drag(Vector2 pointer);
  void Release(Vector2 pointer);
  bool TakeBall(GameObject* ball);
  void MoveToFinger(GameObject& ball, Vector2 pointer);
  void LetGo();
  void Throw(GameObject& ball);
  bool MayReuse(GameObject& ball) const;

  // Shows a banner and tweens it from its waiting place to the centre.
  void PopBanner(GameObject* banner);
  // Hides a banner and puts it back where its next use starts.
  void ResetBanner(GameObject* banner);
  void SetState(GameStatusMode mode);
  double Now() const;

  bool cameraMissingLogged_ = false;
};

}  // namespace swish
