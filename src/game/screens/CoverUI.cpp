#include "game/screens/CoverUI.h"

#include "game/core/Config.h"
#include "game/persistence/SaveRecords.h"

namespace swish {

std::string CoverUI::languageOverride;

void CoverUI::Awake() {
  JudgeLanguage(languageOverride.empty() ? "en" : languageOverride);
  // The cover wakes on every load of the home page, but the history is loaded
  // once per run: a list that holds records already has the stored ones (the
  // arcade results only ever add to it, and clearing it also empties the
  // store), so loading again would repeat them.
  if (Config::toulanjiList.empty()) InitHistory();
}

void CoverUI::JudgeLanguage(const std::string& language) {
  Config::Language = language;
}

void CoverUI::InitHistory() {
  SaveRecords::LoadScoreHistory(Config::toulanjiList);
}

}  // namespace swish
