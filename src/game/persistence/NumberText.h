// Numbers in stored text, always in the classic "C" form (a decimal point, no
// grouping) whatever the process locale: a decimal comma would break the ","
// separator of the score history.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace swish::NumberText {

// Surrounding ASCII white space is allowed; anything else that is not the number
// (or a number out of range) gives nothing.
std::optional<int32_t> ParseInt32(std::string_view text);
// Finite numbers only.
std::optional<float> ParseFloat(std::string_view text);

std::string FormatInt(int64_t value);
// The shortest text that reads back as the same float ("0.5", "1e+20").
std::string FormatFloat(float value);
// The shortest text in plain decimal notation ("0.00001", never "1e-05").
std::string FormatFloatFixed(float value);

std::string_view TrimAsciiSpace(std::string_view text);

}  // namespace swish::NumberText
