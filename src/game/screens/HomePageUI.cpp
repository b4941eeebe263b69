/*
 * Runs the home page around two pieces of state: Config::CurScreenMode, which tells which page is
 * up and who answers the back key, and isEnter, which tells whether the contest's sub-menu is
 * open. UIActive sends each press by its button's name to a scene load, a sound change or a
 * coroutine that plays the tweens in order. The coroutines that change page set the mode before
 * their first wait, so other code sees the new page while it is still moving. Sound, trophies and
 * the review answer are read from GameData.
 */
#include "game/screens/HomePageUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Config.h"
#include "game/core/LanguageConfig.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"
#include "game/persistence/NumberText.h"
#include "game/platform/ADInterface.h"
#include "game/platform/LeaderboardInterface.h"
#include "game/screens/BackKey.h"
#include "game/screens/ExitUI.h"
#include "game/screens/SettingsUI.h"

namespace swish {

namespace {

constexpr std::string_view SOUND_ON_SPRITE = "pt_sy";
constexpr std::string_view SOUND_OFF_SPRITE = "pt_sy_1";
// The device never dims while the game runs.
constexpr int NEVER_SLEEP = -1;

// Null when either the child or its label is absent, so callers test the result before writing.
Label* ChildLabel(GameObject& row, std::string_view name) {
  Transform* child = row.transform().Find(name);
  return child ? child->gameObject().GetComponent<Label>() : nullptr;
}

}  // namespace

void HomePageUI::Awake() {
  Config::CurScreenMode = ScreenMode::HomePage;
}

void HomePageUI::OnEnable() {
  // An accepted review ends the offers for good; a save without the flag counts as not yet
  // accepted.
  if (GameData::GetBool(ToString(DataKey::Review), false)) return;
  if (Config::reviewTimes < REVIEW_GAMES || exitObj == nullptr) return;
  exitObj->SetActive(true);
  // Counting starts over with each offer, so a dismissed dialog returns only after another
  // REVIEW_GAMES games. Below the limit the count is kept.
  Config::reviewTimes = 0;
}

void HomePageUI::Start() {
  ADInterface::ChildProtection();
  engine().platform().SetSleepTimeout(NEVER_SLEEP);
  ApplySound(GameData::GetBool(ToString(DataKey::Sound)));
  ShowStanding();
  StartCoroutine(StartHomePage());
}

void HomePageUI::Update() {
  const ScreenMode mode = Config::CurScreenMode;
  if (mode != ScreenMode::HomePage && mode != ScreenMode::TitlePage) return;
  // The settings panel over the page takes the back key itself.
  if (SettingsUI::IsOpen(settingsObj)) return;
  // Asked for only after the checks above, so on other screens or under open settings this method
  // leaves the key alone.
  if (!TakeBackKey(engine().input())) return;
  if (mode == ScreenMode::HomePage && exitObj && exitObj->activeInHierarchy()) {
    if (auto* dialog = exitObj->GetComponent<ExitUI>()) dialog->Cancel();
  } else if (mode == ScreenMode::TitlePage) {
    // Back on the epithet page goes back to the home page, as a phone's
    // back key does everywhere else.
    StartCoroutine(ExitTitlePage());
  } else {
    ADInterface::ExitGame();
  }
}

void HomePageUI::UIActive(GameObject& button) {
  const std::string& name = button.name();
  if (name == "ToulanjiBtn") {
    engine().scenes().LoadScene("Scene1");
  } else if (name == "ThreePointBtn") {
    // Flipped before the animation starts: HomeIconRow reads it and hides its buttons while the
    // rankings button is still moving down.
    isEnter = !isEnter;
    StartCoroutine(isEnter ? EnterSub() : ExitSub());
  } else if (name == "PlayToPlayBtn") {
    // Both contest buttons start from round one and differ only in the play mode; the modes are
    // set before the scene loads so that it can find them.
    Config::CurRoundMode = RoundMode::RoundOne;
    Config::CurPlayMode = PlayMode::PlayerToPlayer;
    engine().scenes().LoadScene("Scene2");
  } else if (name == "PlayToComputerBtn") {
    Config::CurPlayMode = PlayMode::PlayerToComputer;
    Config::CurRoundMode = RoundMode::RoundOne;
    engine().scenes().LoadScene("Scene2");
  } else if (name == "HighScoreBtn") {
    OpenRankings();
  } else if (name == "TitleBtn") {
    StartCoroutine(StartTitlePage());
  } else if (name == "ExitBtn") {
    StartCoroutine(ExitTitlePage());
  } else if (name == "SoundBtn") {
    ToggleSound();
  } else if (name == "SettingsBtn") {
    if (auto* settings = settingsObj ? settingsObj->GetComponent<SettingsUI>() : nullptr)
      settings->Open();
  }
}

void HomePageUI::HomePageActiveTrue() {
  for (GameObject* o : {soundBtn, toulanjiBtn, threePointBtn, playToPlay, playToComputer})
    SetActive(o, true);
}

// The rankings button is not in this list and stays active under an open page, which is why
// OpenRankings checks the mode.
void HomePageUI::HomePageActiveFalse() {
  for (GameObject* o : {soundBtn, toulanjiBtn, threePointBtn, playToPlay, playToComputer})
    SetActive(o, false);
}

// The entrance runs in sequence: the sound button takes 0.3 s of a 0.5 s wait, then the three main
// buttons follow 0.2 s apart and settle 130 units below one another.
Routine HomePageUI::StartHomePage() {
  MoveTo(soundBtn, {336, 580, 0}, 0.3f);
  co_await Wait(0.5f);
  MoveTo(toulanjiBtn, {-60, -90, 0}, 0.2f);
  co_await Wait(0.2f);
  MoveTo(threePointBtn, {-60, -220, 0}, 0.2f);
  co_await Wait(0.2f);
  MoveTo(highScoreBtn, {-60, -350, 0}, 0.2f);
  co_await Wait(0.2f);
}

// The rankings button first drops 100 units, from -350 to -450, to clear the space; only then do
// the two sub-buttons grow, one after the other.
Routine HomePageUI::EnterSub() {
  MoveTo(highScoreBtn, {-60, -450, 0}, 0.2f);
  co_await Wait(0.2f);
  ScaleTo(playToComputer, Vector3(1), 0.2f);
  co_await Wait(0.2f);
  ScaleTo(playToPlay, Vector3(1), 0.2f);
  co_await Wait(0.2f);
}

// Undoes EnterSub in reverse order, so the rankings button rises only once both sub-buttons have
// shrunk.
Routine HomePageUI::ExitSub() {
  ScaleTo(playToPlay, Vector3(0), 0.2f);
  co_await Wait(0.2f);
  ScaleTo(playToComputer, Vector3(0), 0.2f);
  co_await Wait(0.2f);
  MoveTo(highScoreBtn, {-60, -350, 0}, 0.2f);
  co_await Wait(0.2f);
}

Routine HomePageUI::StartTitlePage() {
  Config::CurScreenMode = ScreenMode::TitlePage;
  SetActive(titleBgObj, true);
  // Rows and standing are filled anew at each opening, before the page grows, so it never comes up
  // with an old trophy count.
  FillTitleRows();
  ShowStanding();
  HomePageActiveFalse();
  ScaleTo(titleBgObj, Vector3(1), 0.3f);
  co_await Wait(0.3f);
}

Routine HomePageUI::ExitTitlePage() {
  Config::CurScreenMode = ScreenMode::HomePage;
  HomePageActiveTrue();
  ScaleTo(titleBgObj, Vector3(0.01f), 0.3f);
  co_await Wait(0.3f);
  // Waits for the shrink to finish; hiding the page earlier would cut the animation off.
  SetActive(titleBgObj, false);
}

// Returns true only for the one name it handles, and ignores the text.
bool HomePageUI::OnMessage(std::string_view method, std::string_view /*text*/) {
  if (method != "StartHighScorePage") return false;
  StartCoroutine(StartHighScorePage());
  return true;
}

Routine HomePageUI::StartHighScorePage() {
  // Set before the wait, so a second press of the rankings button finds the mode changed and
  // OpenRankings turns it away.
  Config::CurScreenMode = ScreenMode::HighScorePage;
  ScaleTo(highScoreLocal, Vector3(1), 0.3f);
  co_await Wait(0);
  HomePageActiveFalse();
  SetActive(highScoreLocal, true);
}

void HomePageUI::OpenRankings() {
  if (LeaderboardInterface::GetGameCenterLoginStatus()) {
    LeaderboardInterface::ShowGameCenter();
    return;
  }
  // Only from the home page itself: a second press while the screen opens,
  // or one reaching the button under the open epithet page, changes nothing.
  if (Config::CurScreenMode != ScreenMode::HomePage) return;
  StartCoroutine(StartHighScorePage());
}

// Scans the whole list, so the ladder need not be sorted. With steps at 1, 5 and 10 cups, 7 cups
// earn the step at 5. Of two steps with equal cups the later one wins. The result points into
// `titles` and is valid only as long as that vector lives.
const TitleModel* HomePageUI::EarnedTitle(const std::vector<TitleModel>& titles, int cups) {
  const TitleModel* earned = nullptr;
  for (const TitleModel& t : titles)
    if (t.cup <= cups && (!earned || t.cup >= earned->cup)) earned = &t;
  return earned;
}

void HomePageUI::ShowStanding() {
  using L = LanguageConfig;
  const int cups = GameData::GetInt(ToString(DataKey::CupCount));
  // Kept in a local because `earned` points into it until the name has been copied.
  const std::vector<TitleModel> titles = GetTitleData();
  const TitleModel* earned = EarnedTitle(titles, cups);
  const std::string name = earned ? (L::IsChinese() ? earned->title : earned->title_en)
                                  : std::string(L::Pick(L::cn_notitle_text, L::en_notitle_text));
  const std::string count = NumberText::FormatInt(cups);
  auto set = [](GameObject* o, std::string text) {
    if (Label* label = o ? o->GetComponent<Label>() : nullptr) label->SetText(std::move(text));
  };
  set(cupCountObj, count);
  set(titleNameObj, name);
  // Chinese text takes the full-width colon and space, other text the plain ones.
  const std::string_view colon = L::Pick("\uFF1A", ": ");
  const std::string_view gap = L::Pick("\u3000", "   ");
  set(titleStandingObj, std::string(L::Pick(L::cn_cupcount_text, L::en_cupcount_text)) +
                            std::string(colon) + count + std::string(gap) +
                            std::string(L::Pick(L::cn_titlelist_text, L::en_titlelist_text)) +
                            std::string(colon) + name);
}

std::vector<TitleModel> HomePageUI::GetTitleData() const {
  return DataManager::GetInstance().LoadTitleModel();
}

// Fills as many rows as both lists allow; rows beyond the ladder's end keep what the scene gave
// them.
void HomePageUI::FillTitleRows() {
  const std::vector<TitleModel> titles = GetTitleData();
  const bool chinese = LanguageConfig::IsChinese();
  const int cups = GameData::GetInt(ToString(DataKey::CupCount));
  for (size_t i = 0; i < titleItemObjs.size() && i < titles.size(); ++i) {
    GameObject* row = titleItemObjs[i];
    if (!row) continue;
    // An epithet already earned shows its star lit.
    if (Transform* icon = row->transform().Find("Icon"))
      if (auto* star = icon->gameObject().GetComponent<Sprite>())
        star->alpha = titles[i].cup <= cups ? 1.0f : 0.3f;
    if (Label* name = ChildLabel(*row, "name"))
      name->SetText(chinese ? titles[i].title : titles[i].title_en);
    if (Label* count = ChildLabel(*row, "count"))
      count->SetText(NumberText::FormatInt(titles[i].cup));
  }
}

// Sets the listener, the camera's own source and the button's icon together, but saves nothing, so
// Start can use it to apply the stored setting and ToggleSound to apply a new one.
void HomePageUI::ApplySound(bool on) {
  const float volume = on ? 1.0f : 0.0f;
  engine().audio().SetListenerVolume(volume);
  if (mCamera)
    if (auto* source = mCamera->GetComponent<AudioSource>()) source->volume = volume;
  if (soundBtn && soundBtn->transform().childCount() > 0)
    if (auto* icon = soundBtn->transform().GetChild(0)->gameObject().GetComponent<Sprite>())
      icon->spriteName = std::string(on ? SOUND_ON_SPRITE : SOUND_OFF_SPRITE);
}

void HomePageUI::ToggleSound() {
  const std::string_view key = ToString(DataKey::Sound);
  // The saved value, not the icon or the volume, decides which way the toggle goes.
  const bool wasOn = GameData::GetBool(key);
  ApplySound(!wasOn);
  GameData::SetBool(key, !wasOn);
  // ApplySound changes only volumes; the music player itself is stopped or started here.
  if (auto* music = initObj ? initObj->GetComponent<AudioSource>() : nullptr) {
    if (wasOn)
      music->Stop();
    else
      music->Play();
  }
  GameData::Flush();
}

// This and the two tween helpers below skip null objects, so a scene may leave such fields unset
// without breaking a sequence. The waits in the coroutines still run.
void HomePageUI::SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void HomePageUI::MoveTo(GameObject* object, Vector3 to, float seconds) {
  if (object) scene().tweens().TweenPosition(*object, to, seconds);
}

void HomePageUI::ScaleTo(GameObject* object, Vector3 to, float seconds) {
  if (object) scene().tweens().TweenScale(*object, to, seconds);
}

}  // namespace swish
