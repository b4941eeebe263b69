// The arcade's local rankings, a panel of the home page: lists the history in
// Config::toulanjiList, clears it, and closes back to the home page.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Widget.h"

namespace swish {

class HighScoreUI : public Component, public ClickReceiver {
 public:
  static constexpr float CLOSE_TIME = 0.3f;

  // Set in the scene. Each row has children "name", "count", "hitratio" and
  // "highscore" with labels.
  std::vector<GameObject*> items;
  GameObject* homepageObj = nullptr;  // carries HomePageUI
  GameObject* seqText = nullptr;
  GameObject* nameText = nullptr;
  GameObject* shootText = nullptr;
  GameObject* ratioText = nullptr;
  GameObject* highscoreText = nullptr;
  GameObject* titleText = nullptr;
  GameObject* clearBtn = nullptr;  // its second child holds its label

  // The first time the screen shows: headers and rows.
  void Start() override;
  void Update() override;
  // "ExitBtn" closes the screen, "ClearBtn" clears the history.
  void UIActive(GameObject& button) override;

  void LanguageChange();
  Routine StopHighScorePage();

  // A hit ratio as whole percent: 0.125 shows "12%" (a half goes to the even
  // neighbour).
  static std::string FormatRatio(float hitRatio);

 private:
  void FillRows();
  void Close();
  void Clear();
};

}  // namespace swish
