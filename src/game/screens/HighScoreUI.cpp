/*
 * Fills the ranking rows from Config::toulanjiList once, in Start, and hides the rows that have no
 * record. The shared Config::CurScreenMode decides whether this screen answers the back key.
 * HomePageUI opens the panel and turns its own buttons off; Close turns them on again and shrinks
 * the panel away.
 */
#include "game/screens/HighScoreUI.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/Config.h"
#include "game/core/LanguageConfig.h"
#include "game/persistence/GameData.h"
#include "game/persistence/NumberText.h"
#include "game/persistence/SaveRecords.h"
#include "game/screens/BackKey.h"
#include "game/screens/HomePageUI.h"

namespace swish {

namespace {

void SetLabel(GameObject* object, std::string_view text) {
  if (!object) return;
  if (auto* label = object->GetComponent<Label>()) label->SetText(std::string(text));
}

void SetChildLabel(GameObject& row, std::string_view child, const std::string& text) {
  if (Transform* t = row.transform().Find(child)) SetLabel(&t->gameObject(), text);
}

}  // namespace

void HighScoreUI::Start() {
  LanguageChange();
  FillRows();
}

void HighScoreUI::LanguageChange() {
  using L = LanguageConfig;
  SetLabel(seqText, L::Pick(L::cn_seq_text, L::en_seq_text));
  SetLabel(nameText, L::Pick(L::cn_name_text, L::en_name_text));
  SetLabel(shootText, L::Pick(L::cn_shoot_text, L::en_shoot_text));
  SetLabel(ratioText, L::Pick(L::cn_ratio_text, L::en_ratio_text));
  SetLabel(highscoreText, L::Pick(L::cn_highscore_text, L::en_highscore_text));
  SetLabel(titleText, L::Pick(L::cn_toulanji_title_text, L::en_toulanji_title_text));
  // The label sits on the second child, index 1, so at least two children are needed.
  if (clearBtn && clearBtn->transform().childCount() > 1)
    SetLabel(&clearBtn->transform().GetChild(1)->gameObject(),
             L::Pick(L::cn_clearbtn_text, L::en_clearbtn_text));
}

void HighScoreUI::FillRows() {
  const std::vector<ToulanjiModel>& list = Config::toulanjiList;
  size_t filled = 0;
  // Stops at the shorter of the two lists: records beyond the last row are not shown.
  for (; filled < list.size() && filled < items.size(); ++filled) {
    GameObject* row = items[filled];
    if (!row) continue;
    const ToulanjiModel& record = list[filled];
    SetChildLabel(*row, "name", std::string(LanguageConfig::ShownName(record.name)));
    SetChildLabel(*row, "count", NumberText::FormatInt(record.shootCount));
    SetChildLabel(*row, "hitratio", FormatRatio(record.hitRatio));
    SetChildLabel(*row, "highscore", NumberText::FormatInt(record.highScore));
  }
  // Visits all rows, not just the filled ones: with 3 records and 8 rows, rows 0 to 2 show and 3
  // to 7 hide.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]) items[i]->SetActive(i < filled);
}

// Rounds before the cast, which would otherwise cut the fraction off: 0.375 gives 37.5 and shows
// "38%".
std::string HighScoreUI::FormatRatio(float hitRatio) {
  // nearbyint rounds in the current mode, which the game never changes from
  // round-to-nearest-even.
  const float percent = std::nearbyint(hitRatio * 100.0f);
  return NumberText::FormatInt(static_cast<int64_t>(percent)) + "%";
}

void HighScoreUI::Update() {
  // HomePageUI ignores the back key in this mode, so a press here closes the rankings and does not
  // also leave the game.
  if (Config::CurScreenMode != ScreenMode::HighScorePage) return;
  if (TakeBackKey(engine().input())) Close();
}

void HighScoreUI::UIActive(GameObject& button) {
  if (button.name() == "ExitBtn")
    Close();
  else if (button.name() == "ClearBtn")
    Clear();
}

void HighScoreUI::Close() {
  if (homepageObj)
    if (auto* home = homepageObj->GetComponent<HomePageUI>()) home->HomePageActiveTrue();
  StartCoroutine(StopHighScorePage());
}

// Empties the list in memory and the saved history together, then hides the rows directly, since
// FillRows does not run again.
void HighScoreUI::Clear() {
  Config::toulanjiList.clear();
  GameData::SetString(ToString(DataKey::ScoreHistory), "");
  GameData::Flush();
  for (GameObject* row : items)
    if (row) row->SetActive(false);
}

Routine HighScoreUI::StopHighScorePage() {
  // The mode changes before the wait, so the home page takes the back key at once and a second
  // press does not start another close.
  Config::CurScreenMode = ScreenMode::HomePage;
  scene().tweens().TweenScale(gameObject(), Vector3(0.01f), CLOSE_TIME);
  co_await Wait(CLOSE_TIME);
  // Deactivated only after the tween's time, or the shrinking would not be seen.
  gameObject().SetActive(false);
}

}  // namespace swish
