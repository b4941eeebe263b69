// The arcade's result panel. When it is shown it sends the best score to the
// host's leaderboard; DataShow then fills four figures of the game (balls
// thrown, hit ratio, score, best score), each with a red arrow when it beats
// the stored figure and a blue one when it falls short, stores the new
// figures and adds the game to the score history. "Replay" restarts the
// arcade game, "Exit" goes home, "Sumbit" makes sure the game is in the
// local rankings and says at which place.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Widget.h"
#include "game/persistence/ToulanjiModel.h"

namespace swish {

class ToulanjiGameOverUI : public Component, public ClickReceiver {
 public:
  // Set in the scene. The HUD, shown again on replay.
  GameObject* ToulanjiPageObj = nullptr;
  // Heading labels of the four figures.
  GameObject* shootCountText = nullptr;
  GameObject* ratioText = nullptr;
  GameObject* scoreText = nullptr;
  GameObject* highscoreText = nullptr;
  // Its second child holds the button's text label.
  GameObject* replayBtn = nullptr;

  void Start() override;
  void OnEnable() override;
  void UIActive(GameObject& button) override;

  void LanguageChange();
  // Fills "Item1" to "Item4", stores the figures that changed, flushes, and
  // records the game in the history.
  void DataShow();
  Routine StartReplay();
  // Adds this game to Config::toulanjiList (once per name and score) and
  // sorts the list by falling score.
  void HistorySort();
  // Stores the first ten records as "ScoreHistory" and flushes.
  void SaveHistory();
  // Stores this game in the local rankings (once, however often it is
  // pressed) and shows its place there on the panel's "SubmitMessage".
  void SubmitLocal();
  // This game's place (1-based) in the stored history, 0 when it is not
  // among the records kept.
  static int LocalRank(const std::string& name, int score);
  static bool SortDesc(const ToulanjiModel& s1, const ToulanjiModel& s2);

  // The share of thrown balls that went in, 0 to 1 (0 when nothing was
  // thrown), and the same in whole percent, rounded half to even. A made ball
  // is a thrown ball, so the share never passes 1 whatever the counters say.
  static float HitRatio(int goals, int thrown);
  static int HitRatioPercent(int goals, int thrown);

 private:
  GameObject* Item(const char* name) const;
  // Shows `shown`, sets the arrows for `value` against `stored`, and stores a
  // value that differs.
  void Compare(const char* item, const std::string& shown, int value, int stored, const char* key);
};

}  // namespace swish
