// One epithet of the ladder earned with contest trophies.
#pragma once

#include <cstdint>
#include <string>

namespace swish {

struct TitleModel {
  std::string title;     // Chinese
  std::string title_en;  // English
  int32_t cup = 0;       // trophies needed
};

}  // namespace swish
