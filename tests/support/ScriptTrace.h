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

// A run of a script given as text, with what the plain run leaves at its
// defaults.
struct ScriptOptions {
  std::string scene = "Scene1";
  std::string deviceId = "script";
  // A data folder that the caller owns and that outlives the run (to start
  // the game again on the same save, or to read it afterwards); when empty,
  // a fresh folder is used and removed.
  std::string dataDir;
  // Further options, each word on its own: {"--seconds", "71"}.
  std::vector<std::string> args;
};
ScriptRun RunSwishScriptText(const std::string& binary, const std::string& scriptText,
                             const ScriptOptions& options);

std::vector<TraceLine> ParseTrace(const std::string& text);

// The first line at or after `from` of this kind whose fields hold `part`;
// `from` moves past it.
const TraceLine* NextLine(const std::vector<TraceLine>& lines, size_t& from,
                          const std::string& kind, const std::string& part = "");

// The lines in [from, to) of this kind whose fields hold `part`.
int CountLines(const std::vector<TraceLine>& lines, size_t from, size_t to, const std::string& kind,
               const std::string& part = "");

// The value of `name` in a line's fields ("mode=Play ..."), empty when absent.
std::string FieldOf(const TraceLine& line, const std::string& name);

}  // namespace swish::testing
