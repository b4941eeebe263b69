/*
 * Splits one event's text into a map of fields up front; lookups then read the map and give a
 * default when a field is missing.
 */
#include "monkey/TraceNote.h"

#include <algorithm>
#include <charconv>

namespace swish::monkey {

const std::string& TraceNote::Get(std::string_view key) const {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  auto it = fields.find(key);
  return it == fields.end() ? none : it->second;
}

long long TraceNote::Int(std::string_view key, long long fallback) const {
  const std::string& text = Get(key);
  long long value = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12" gives 12, while "12a" and an empty text give the
  // fallback.
  return ec == std::errc() && p == text.data() + text.size() ? value : fallback;
}

TraceNote TraceNote::Parse(double time, std::string_view kind, std::string_view text) {
  TraceNote note;
  note.time = time;
  note.kind = std::string(kind);
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t eq = text.find('=', i);
    // Trailing text without '=' is dropped.
    if (eq == std::string_view::npos) break;
    std::string key(text.substr(i, eq - i));
    std::string value;
    i = eq + 1;
    if (i < text.size() && text[i] == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // An escaped quote lands here, so it does not end the value.
        if (text[i] == '\\' && i + 1 < text.size()) {
          ++i;
          value += text[i] == 'n' ? '\n' : text[i] == 'r' ? '\r' : text[i];
        } else {
          value += text[i];
        }
      }
      ++i;  // the closing quote
    } else {
      const size_t end = std::min(text.find(' ', i), text.size());
      value = std::string(text.substr(i, end - i));
      i = end;
    }
    // A repeated key keeps its last value.
    note.fields.insert_or_assign(std::move(key), std::move(value));
  }
  return note;
}

}  // namespace swish::monkey
