// What the fuzz targets share: a quiet log, and checks that stop the run with a
// message when a reader breaks one of its promises (libFuzzer saves the input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace swish {
class Log;
}

namespace swish::fuzz {

// A log that keeps nothing and writes nowhere, so the readers' warnings cost
// little and do not flood the fuzzer's output.
Log& QuietLog();

std::string_view Bytes(const uint8_t* data, size_t size);

// Aborts with `what` unless `condition` holds.
void Check(bool condition, const char* what);

}  // namespace swish::fuzz
