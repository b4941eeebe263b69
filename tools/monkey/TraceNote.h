// One event of the game's trace as the monkey reads it: the kind and the
// key=value fields taken apart (quoted values unescaped).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace swish::monkey {

struct TraceNote {
  double time = 0;
  std::string kind;
  std::map<std::string, std::string, std::less<>> fields;

  // The field's text, "" when absent.
  const std::string& Get(std::string_view key) const;
  // The field as a whole number, `fallback` when absent or not a number.
  long long Int(std::string_view key, long long fallback = 0) const;
  bool Is(std::string_view key, std::string_view value) const { return Get(key) == value; }

  static TraceNote Parse(double time, std::string_view kind, std::string_view fields);
};

}  // namespace swish::monkey
