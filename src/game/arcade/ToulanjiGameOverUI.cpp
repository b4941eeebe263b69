/*
 * Compares the finished game in Data::Current with the figures kept in GameData, shows the result,
 * and writes both the figures and the local history. Order matters: OnEnable must see the old best
 * score, so the panel is activated before DataShow overwrites it. HistorySort and SaveHistory work
 * on the shared Config::toulanjiList and run as a pair, once from DataShow and again on a submit.
 * Buttons count only in the GameOver state, which StartReplay leaves as it hands the game back to
 * ToulanjiShoot.
 */
#include "game/arcade/ToulanjiGameOverUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/core/LanguageConfig.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveRecords.h"
#include "game/platform/ADInterface.h"
#include "game/platform/LeaderboardInterface.h"
#include "game/screens/PlayState.h"

namespace swish {

namespace {

std::string_view StoreKey(DataKey key) {
  return ToString(key);
}

void SetLabel(GameObject* object, std::string_view text) {
  if (!object) return;
  if (auto* label = object->GetComponent<Label>()) label->SetText(std::string(text));
}

void SetChildActive(GameObject& item, std::string_view name, bool active) {
  if (Transform* child = item.transform().Find(name)) child->gameObject().SetActive(active);
}

}  // namespace

void ToulanjiGameOverUI::Start() {
  LanguageChange();
}

void ToulanjiGameOverUI::LanguageChange() {
  SetLabel(shootCountText, LanguageConfig::Pick(LanguageConfig::cn_shootcount_text,
                                                LanguageConfig::en_shootcount_text));
  SetLabel(ratioText,
           LanguageConfig::Pick(LanguageConfig::cn_ratio_text, LanguageConfig::en_ratio_text));
  SetLabel(scoreText, LanguageConfig::Pick(LanguageConfig::cn_scoretable_text,
                                           LanguageConfig::en_scoretable_text));
  SetLabel(highscoreText, LanguageConfig::Pick(LanguageConfig::cn_highscore_text,
                                               LanguageConfig::en_highscore_text));
  if (replayBtn && replayBtn->transform().childCount() > 1)
    SetLabel(&replayBtn->transform().GetChild(1)->gameObject(),
             LanguageConfig::Pick(LanguageConfig::cn_replay_text, LanguageConfig::en_replay_text));
}

void ToulanjiGameOverUI::OnEnable() {
  // Runs before DataShow stores this game's figures: the stored best is still
  // that of the earlier games.
  const int32_t stored = GameData::GetInt(StoreKey(DataKey::HighScore));
  // The larger of the two is sent: with 300 stored and 250 scored now, 300 goes out again; with
  // 350 scored, the new best goes out before it is stored.
  LeaderboardInterface::SubmitScore(std::max(stored, Data::Current.scoreNum));
}

// A missing item is logged and gives null; the caller then skips that row and the others are still
// filled.
GameObject* ToulanjiGameOverUI::Item(const char* name) const {
  Transform* t = transform().Find(name);
  if (!t) {
    engine().log().Error(std::string("ToulanjiGameOverUI: the panel has no \"") + name + "\"");
    return nullptr;
  }
  return &t->gameObject();
}

// The caller reads `stored` before the call, so the arrows compare with the earlier game even
// though the new value is written here. A lower value is stored too: 250 after 300 shows the blue
// arrow and leaves 250 for the next comparison. Equal values show no arrow and write nothing.
void ToulanjiGameOverUI::Compare(const char* itemName, const std::string& shown, int value,
                                 int stored, const char* key) {
  GameObject* item = Item(itemName);
  if (!item) return;
  if (Transform* v = item->transform().Find("Value")) SetLabel(&v->gameObject(), shown);
  SetChildActive(*item, "RedJiantou", value > stored);
  SetChildActive(*item, "BlueJiantou", value < stored);
  if (value != stored) GameData::SetInt(key, value);
}

float ToulanjiGameOverUI::HitRatio(int goals, int thrown) {
  if (thrown < 1) return 0;
  // More goals than throws are capped: 5 goals from 4 balls give 4 / 4 = 1.
  return static_cast<float>(std::min(goals, thrown)) / static_cast<float>(thrown);
}

int ToulanjiGameOverUI::HitRatioPercent(int goals, int thrown) {
  // The share times 100 in 32-bit floats; the default rounding mode sends an
  // exact half to the even neighbour.
  return static_cast<int>(std::nearbyint(HitRatio(goals, thrown) * 100.0f));
}

void ToulanjiGameOverUI::DataShow() {
  const Data& data = Data::Current;
  // A new game's results: not yet submitted.
  SetChildActive(gameObject(), "SubmitMessage", false);
  Compare("Item1", std::to_string(data.curNum), data.curNum,
          GameData::GetInt(StoreKey(DataKey::CurNum)), "CurNum");

  // With no ball thrown there is no ratio to compare: the row shows 0% without arrows, and the
  // stored ratio stays as it was for the next game.
  if (data.curNum < 1) {
    if (GameObject* item = Item("Item2")) {
      if (Transform* v = item->transform().Find("Value")) SetLabel(&v->gameObject(), "0%");
      SetChildActive(*item, "RedJiantou", false);
      SetChildActive(*item, "BlueJiantou", false);
    }
  } else {
    const int p = HitRatioPercent(data.goalsNum, data.curNum);
    Compare("Item2", std::to_string(p) + "%", p, GameData::GetInt(StoreKey(DataKey::HitRatio)),
            "HitRatio");
  }

  Compare("Item3", std::to_string(data.scoreNum), data.scoreNum,
          GameData::GetInt(StoreKey(DataKey::CurScore)), "CurScore");

  // Unlike the three rows above, the best score only rises, so it never gets a blue arrow, and the
  // old best is shown when this game did not beat it.
  if (GameObject* item = Item("Item4")) {
    const int32_t best = GameData::GetInt(StoreKey(DataKey::HighScore));
    const bool better = data.scoreNum > best;
    if (Transform* v = item->transform().Find("Value"))
      SetLabel(&v->gameObject(), std::to_string(better ? data.scoreNum : best));
    SetChildActive(*item, "RedJiantou", better);
    SetChildActive(*item, "BlueJiantou", false);
    if (better) GameData::SetInt(StoreKey(DataKey::HighScore), data.scoreNum);
  }
  GameData::Flush();

  // Sorting comes first because the save keeps the head of the list.
  HistorySort();
  SaveHistory();
}

void ToulanjiGameOverUI::UIActive(GameObject& button) {
  // Once a replay has changed the state, further presses on the shrinking panel do nothing.
  if (Config::CurGameStatusMode != GameStatusMode::GameOver) return;
  const std::string& name = button.name();
  if (name == "Replay") {
    ADInterface::HideNativeAD();
    ADInterface::ShowBanner();
    StartCoroutine(StartReplay());
  } else if (name == "Exit") {
    Config::CurScreenMode = ScreenMode::HomePage;
    ADInterface::HideNativeAD();
    ADInterface::ShowBanner();
    engine().scenes().LoadScene("HomePage");
  } else if (name == "Sumbit") {
    SubmitLocal();
  }
}

// Searches by the same pair, name and score, that HistorySort uses to recognise a record, so a
// repeated result finds the place of the first one. The list must already be sorted.
int ToulanjiGameOverUI::LocalRank(const std::string& name, int score) {
  const auto& list = Config::toulanjiList;
  const size_t kept = std::min(list.size(), SaveRecords::MAX_HISTORY_RECORDS);
  for (size_t i = 0; i < kept; ++i)
    if (list[i].name == name && list[i].highScore == score) return static_cast<int>(i) + 1;
  return 0;
}

void ToulanjiGameOverUI::SubmitLocal() {
  // DataShow has already recorded this game, so normally the pair is found and nothing is added;
  // the sort still has to precede LocalRank.
  HistorySort();
  SaveHistory();
  Transform* t = transform().Find("SubmitMessage");
  if (!t) return;
  const int rank = LocalRank(Config::curPlayerName, Data::Current.scoreNum);
  using L = LanguageConfig;
  // A score below the tenth kept one is in the list of this run but not in
  // the save's ten: it gets no place.
  std::string text(L::Pick(L::cn_submitted_text, L::en_submitted_text));
  if (rank > 0) {
    text += L::Pick(L::cn_place_prefix_text, L::en_place_prefix_text);
    text += std::to_string(rank);
    text += L::Pick(L::cn_place_suffix_text, L::en_place_suffix_text);
  }
  t->gameObject().SetActive(true);
  if (auto* label = t->gameObject().GetComponent<Label>()) label->SetText(std::move(text));
}

Routine ToulanjiGameOverUI::StartReplay() {
  GameObject* manager = scene().FindWithTag(ToString(ElementTag::BallManager));
  if (ToulanjiShoot* shoot = manager ? manager->GetComponent<ToulanjiShoot>() : nullptr)
    shoot->InitParams();
  else
    engine().log().Error("ToulanjiGameOverUI: no arcade controller tagged \"BallManager\"");
  if (ToulanjiPageObj) {
    ToulanjiPageObj->SetActive(true);
    if (Transform* time = ToulanjiPageObj->transform().Find("TimeCount"))
      if (auto* label = time->gameObject().GetComponent<Label>()) label->color = {1, 1, 1, 1};
  }
  // This does not cancel the new opening: FirstAnimation, started by InitParams, sets Play 1.9 s
  // after its start.
  SetPlayState(engine(), GameStatusMode::None);
  // ToulanjiShoot shows this panel at scale 683, so a scale of 1 makes it all but vanish; it is
  // switched off once the tween is over.
  scene().tweens().TweenScale(gameObject(), Vector3(1), 0.5f);
  co_await Wait(0.5f);
  gameObject().SetActive(false);
}

// The comparison must stay strict, since the standard sorts need equal elements to compare false
// both ways.
bool ToulanjiGameOverUI::SortDesc(const ToulanjiModel& s1, const ToulanjiModel& s2) {
  return s1.highScore > s2.highScore;
}

void ToulanjiGameOverUI::HistorySort() {
  const Data& data = Data::Current;
  ToulanjiModel model;
  model.name = Config::curPlayerName;
  model.shootCount = data.curNum;
  model.hitRatio = HitRatio(data.goalsNum, data.curNum);
  model.highScore = data.scoreNum;
  auto& list = Config::toulanjiList;
  const bool known = std::any_of(list.begin(), list.end(), [&](const ToulanjiModel& m) {
    return m.name == model.name && m.highScore == model.highScore;
  });
  // For a repeated name and score the first record stays, with its own throw count and ratio: 300
  // points from 20 balls is not replaced by 300 from 15.
  if (!known) list.push_back(std::move(model));
  // A stable sort leaves equal scores in their previous order, so a newcomer with the same score
  // ranks behind those already listed.
  std::stable_sort(list.begin(), list.end(), SortDesc);
}

void ToulanjiGameOverUI::SaveHistory() {
  SaveRecords::SaveScoreHistory(Config::toulanjiList);
  GameData::Flush();
}

}  // namespace swish
