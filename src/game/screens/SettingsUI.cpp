/*
 * Button presses edit the shared PlayerPrefs and SavedSettings objects in place; one common path
 * then passes the values on to the audio groups and the tweens, saves them and redraws the panel.
 * The panel keeps no copy of a setting: what it shows is read back from those two objects on
 * opening and after each recognised press. Closing only hides objects, since a change was already
 * saved when it was made.
 */
#include "game/screens/SettingsUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSystem.h"
#include "game/core/Config.h"
#include "game/core/LanguageConfig.h"
#include "game/core/PlayerPrefs.h"
#include "game/persistence/SettingsFile.h"
#include "game/screens/BackKey.h"

namespace swish {

namespace {

using L = LanguageConfig;

void SetText(GameObject* object, std::string_view text) {
  if (!object) return;
  if (auto* label = object->GetComponent<Label>()) label->SetText(std::string(text));
}

// Rounded, not truncated: a product that lands just under a whole number would otherwise show one
// percent too little.
std::string PercentText(float fraction) {
  return std::to_string(static_cast<int>(std::lround(fraction * 100.0f))) + "%";
}

// Sprite and child label are updated independently, so a button that has only one of them still
// shows its state through that one.
void ShowSwitch(GameObject* button, bool on, const std::string& onSprite,
                const std::string& offSprite) {
  if (!button) return;
  if (auto* sprite = button->GetComponent<Sprite>()) sprite->spriteName = on ? onSprite : offSprite;
  if (Transform* label = button->transform().Find("Label"))
    SetText(&label->gameObject(), on ? L::Pick(L::cn_settings_on_text, L::en_settings_on_text)
                                     : L::Pick(L::cn_settings_off_text, L::en_settings_off_text));
}

}  // namespace

bool SettingsUI::IsOpen(const GameObject* panel) {
  return panel && panel->activeInHierarchy();
}

bool SettingsUI::isOpen() const {
  return gameObject().activeInHierarchy();
}

void SettingsUI::Open() {
  if (black) black->SetActive(true);
  gameObject().SetActive(true);
  // The panel appears at its size; a grow would be one more scale pop.
  transform().SetLocalScale(Vector3(1));
  // Hidden on each opening, so that a note left from an earlier visit does not suggest the button
  // was pressed this time.
  if (howToPlayNote) howToPlayNote->SetActive(false);
  Refresh();
}

void SettingsUI::Close() {
  gameObject().SetActive(false);
  if (black) black->SetActive(false);
}

void SettingsUI::Update() {
  if (TakeBackKey(engine().input())) Close();
}

// Counts in whole percent, so float error does not build up over many presses. The limits apply
// after the step: 0.95 plus 10 gives 105, cut to 100 and stored as 1.0. A value that starts
// outside the range is pulled into it by the first press.
void SettingsUI::Step(float& fraction, int stepPercent, int low, int high) {
  const int percent = static_cast<int>(std::lround(fraction * 100.0f)) + stepPercent;
  fraction = static_cast<float>(std::clamp(percent, low, high)) / 100.0f;
}

void SettingsUI::UIActive(GameObject& button) {
  PlayerPrefs& prefs = PlayerPrefs::Current();
  SavedSettings& saved = SettingsFile::Saved();
  const std::string& name = button.name();
  if (name == "MusicMinus" || name == "MusicPlus") {
    Step(prefs.musicVolume, name == "MusicPlus" ? VOLUME_STEP : -VOLUME_STEP, VOLUME_MIN,
         VOLUME_MAX);
  } else if (name == "EffectsMinus" || name == "EffectsPlus") {
    Step(prefs.effectsVolume, name == "EffectsPlus" ? VOLUME_STEP : -VOLUME_STEP, VOLUME_MIN,
         VOLUME_MAX);
  } else if (name == "SensitivityMinus" || name == "SensitivityPlus") {
    Step(prefs.swipeSensitivity, name == "SensitivityPlus" ? SENSITIVITY_STEP : -SENSITIVITY_STEP,
         SENSITIVITY_MIN, SENSITIVITY_MAX);
  } else if (name == "LanguageBtn") {
    // Any saved value other than "cn" turns into "cn". Only the saved choice changes here;
    // Config::Language, the language in use, stays as it is.
    saved.language = saved.language == "cn" ? "en" : "cn";
  } else if (name == "LeftHandedBtn") {
    prefs.leftHanded = !prefs.leftHanded;
  } else if (name == "ReduceMotionBtn") {
    prefs.reduceMotion = !prefs.reduceMotion;
  } else if (name == "HowToPlayBtn") {
    saved.contestTaught = false;
    saved.arcadeTaught = false;
    if (howToPlayNote) howToPlayNote->SetActive(true);
  } else if (name == "SettingsClose") {
    Close();
    return;
  } else {
    // An unknown button leaves before the save, so it neither writes the file nor redraws.
    return;
  }
  Changed();
  Refresh();
}

// Passes on every value whichever one changed, so the caller need not say what it touched.
// Sensitivity, handedness and language are only saved here.
void SettingsUI::Changed() {
  const PlayerPrefs& prefs = PlayerPrefs::Current();
  engine().audio().SetGroupVolume(AudioGroup::Music, prefs.musicVolume);
  engine().audio().SetGroupVolume(AudioGroup::Effects, prefs.effectsVolume);
  scene().tweens().SetMotionReduced(prefs.reduceMotion);
  SettingsFile::Save();
}

void SettingsUI::Refresh() {
  const PlayerPrefs& prefs = PlayerPrefs::Current();
  const SavedSettings& saved = SettingsFile::Saved();
  SetText(musicValue, PercentText(prefs.musicVolume));
  SetText(effectsValue, PercentText(prefs.effectsVolume));
  SetText(sensitivityValue, PercentText(prefs.swipeSensitivity));
  SetText(languageValue, saved.language == "cn"
                             ? L::Pick(L::cn_settings_chinese_text, L::en_settings_chinese_text)
                             : L::Pick(L::cn_settings_english_text, L::en_settings_english_text));
  // Compared with the language in use, so switching back to it hides the note again.
  if (languageNote) languageNote->SetActive(saved.language != Config::Language);
  ShowSwitch(leftHandedBtn, prefs.leftHanded, switchOnSprite, switchOffSprite);
  ShowSwitch(reduceMotionBtn, prefs.reduceMotion, switchOnSprite, switchOffSprite);
}

}  // namespace swish
