/*
 * Converts numbers to and from text with from_chars and to_chars, which ignore the locale. The
 * parsers trim the text, drop one leading plus sign and demand that the whole rest is used, so "
 * +42 " gives 42 and "42x" gives nothing.
 */
#include "game/persistence/NumberText.h"

#include <charconv>
#include <cmath>

namespace swish::NumberText {

// Returns a view into the same characters, empty if there was nothing but white space.
std::string_view TrimAsciiSpace(std::string_view text) {
  auto isSpace = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
  };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  text = TrimAsciiSpace(text);
  // from_chars does not accept a plus sign itself.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = TrimAsciiSpace(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan"; the isfinite test turns them away.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The longest int64 text has 20 characters, so the buffer suffices and ec needs no check.
std::string FormatInt(int64_t value) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

std::string FormatFloat(float value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

// Plain notation needs more room than FormatFloat: the largest float has 39 digits before the
// point.
std::string FormatFloatFixed(float value) {
  char buffer[128];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) return FormatFloat(value);
  return std::string(buffer, end);
}

}  // namespace swish::NumberText
