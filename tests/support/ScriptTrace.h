// Plays a script in the real swish binary, headless, and reads the event
// trace it prints: one line per event, "TIME KIND FIELDS".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace swish::testing {

struct TraceLine {
  double time = 0;
  std::string kind;
  std::string fields;
};

struct ScriptRun {
  // The wait status of the binary; -1 when it could not be started.
  int status = -1;
  std::string out;
  bool Succeeded() const;
};

// Runs `binary` headless from scene `scene` on `script`, with a fresh data
// folder that is removed afterwards, and any further command-line `options`
// (such as "--seed 3"). The binary's stderr is dropped.
ScriptRun RunSwishScript(const std::string& binary, std::string_view scene,
                         const std::string& script, const std::string& deviceId,
                         const std::string& options = "");

std::vector<TraceLine> ParseTrace(const std::string& text);

// The first line at or after `from` of this kind whose fields hold `part`;
// `from` moves past it.
const TraceLine* NextLine(const std::vector<TraceLine>& lines, size_t& from,
                          const std::string& kind, const std::string& part = "");

// The lines in [from, to) of this kind whose fields hold `part`.
int CountLines(const std::vector<TraceLine>& lines, size_t from, size_t to, const std::string& kind,
               const std::string& part = "");

}  // namespace swish::testing
