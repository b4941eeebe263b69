// The home page's controller: slides the main buttons in, starts the arcade
// ("Scene1") and the three-point contest ("Scene2"), toggles sound, opens the
// epithet page, hands the rankings button to the host's leaderboard (or, with
// no signed-in host, opens the arcade's local high score screen), shows the
// trophies and the epithet the save holds, offers the review dialog after
// enough games and handles the back key.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Widget.h"
#include "game/persistence/TitleModel.h"

namespace swish {

class HomePageUI : public Component, public ClickReceiver {
 public:
  // Set in the scene.
  GameObject* toulanjiBtn = nullptr;
  GameObject* threePointBtn = nullptr;
  GameObject* playToPlay = nullptr;
  GameObject* playToComputer = nullptr;
  GameObject* soundBtn = nullptr;  // its first child is the icon sprite
  GameObject* highScoreLocal = nullptr;
  GameObject* initObj = nullptr;  // the music player the sound toggle stops and restarts
  GameObject* highScoreBtn = nullptr;
  GameObject* titleBgObj = nullptr;
  GameObject* exitObj = nullptr;  // the review dialog
  GameObject* mCamera = nullptr;
  GameObject* settingsObj = nullptr;  // the settings panel ("SettingsBtn" opens it)
  // Each row has children "name" and "count" with labels.
  std::vector<GameObject*> titleItemObjs;
  // Labels of the player's standing: the trophy count and the epithet on the
  // home page, and the line of both on the epithet page. Optional.
  GameObject* cupCountObj = nullptr;
  GameObject* titleNameObj = nullptr;
  GameObject* titleStandingObj = nullptr;

  // The contest sub-menu is open.
  bool isEnter = false;

  // Once the page is shown this many game overs after the last offer, the
  // review dialog comes up.
  static constexpr int REVIEW_GAMES = 3;

  // The game is in this screen's mode from the moment the scene wakes: the
  // scene's other components (the configuration's music among them) start
  // afterwards and must not see the mode of the scene that came before.
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void UIActive(GameObject& button) override;
  // The page's sequences by name, as the engine's messages call them; today
  // only "StartHighScorePage", which no button of the page opens.
  bool OnMessage(std::string_view method, std::string_view text) override;

  // The five home controls: sound, arcade, contest and its two sub-buttons.
  void HomePageActiveTrue();
  void HomePageActiveFalse();
  // The home page sets no label of its own when the language changes.
  void LanguageChange() {}

  Routine StartHomePage();
  Routine EnterSub();
  Routine ExitSub();
  Routine StartTitlePage();
  Routine ExitTitlePage();
  Routine StartHighScorePage();

  // The epithet ladder, loaded afresh.
  std::vector<TitleModel> GetTitleData() const;
  // The highest epithet that `cups` trophies earn in `titles` (in the
  // language of the moment), or null when they earn none.
  static const TitleModel* EarnedTitle(const std::vector<TitleModel>& titles, int cups);

 private:
  void ApplySound(bool on);
  void ToggleSound();
  void FillTitleRows();
  void ShowStanding();
  // The rankings button: the host's leaderboard when a host is signed in to
  // one, else the local high score screen.
  void OpenRankings();
  void SetActive(GameObject* object, bool active);
  void MoveTo(GameObject* object, Vector3 to, float seconds);
  void ScaleTo(GameObject* object, Vector3 to, float seconds);
};

}  // namespace swish
