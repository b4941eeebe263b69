#include "game/screens/CoverUI.h"

#include "game/core/Config.h"

namespace swish {

std::string CoverUI::languageOverride;

void CoverUI::Awake() {
  JudgeLanguage(languageOverride.empty() ? "en" : languageOverride);
  InitHistory();
}

void CoverUI::JudgeLanguage(const std::string& language) {
  Config::Language = language;
}

void CoverUI::InitHistory() {
  // The cover wakes on every load of the home page, and a run may start in
  // a game scene, whose configuration component loads the history first.
  Config::LoadHistoryOnce();
}

}  // namespace swish
