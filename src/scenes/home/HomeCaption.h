// A scene text in both languages: the label on its object shows the Chinese
// or the English text, chosen when the object wakes, so that it follows the
// language the cover screen (which wakes first) has set.
#pragma once

#include <string>

#include "engine/Component.h"

namespace swish {

class HomeCaption : public Component {
 public:
  std::string cn;
  std::string en;
  void Awake() override;
};

}  // namespace swish
