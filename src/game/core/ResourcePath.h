#pragma once

#include <string_view>

namespace swish {

struct ResourcePath {
  // The contest ball's template.
  static constexpr std::string_view basketball = "ball";
};

}  // namespace swish
