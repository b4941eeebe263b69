// A scene text in both languages: the label (or 3D text) on its object shows
// the Chinese or the English text, chosen when the object wakes. On the home
// page the cover screen wakes first, so every caption follows the language it
// sets; code that sets the text later (a banner's round, a result row) wins.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace swish {

class Caption : public Component {
 public:
  std::string cn;
  std::string en;
  void Awake() override;
};

}  // namespace swish
