// The cover screen's controller: when it wakes it chooses the interface
// language and loads the stored arcade history.
#pragma once

#include <string>

#include "engine/Component.h"

namespace swish {

class CoverUI : public Component {
 public:
  // The language of this run ("cn", "en"), which wins over the cover's own
  // choice: the command line's, else the one the player's settings saved;
  // empty when neither gave one. The app sets it before the first scene loads.
  static std::string languageOverride;

  void Awake() override;

  static void JudgeLanguage(const std::string& language);
  // Appends the stored history to Config::toulanjiList (does not clear it),
  // unless this run has already done so.
  static void InitHistory();
};

}  // namespace swish
