// The headless runner's input scripts: one timed event per line,
//   TIME VERB ARGS...   # comment
// TIME in seconds of game time from the start; X and Y in pixels from the
// bottom-left corner. Reading is a pure function of the bytes, so it can be
// fed anything, and a fuzz target can call ReadScript directly.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"

namespace swish {

enum class ScriptVerb {
  Press,
  Move,
  Release,
  Swipe,
  Touches,
  Key,
  Click,
  Message,
  Background,
  Foreground,
  Screenshot,
  Resize,
  // The window loses or regains the player's focus (as its focus, minimise
  // and background events do).
  FocusLost,
  FocusGained,
};

const char* ScriptVerbName(ScriptVerb verb);

struct ScriptEvent {
  double time = 0;
  ScriptVerb verb = ScriptVerb::Press;
  int line = 0;  // 1-based line of the script it came from
  // press/move/release: (x0, y0). swipe: from (x0, y0) to (x1, y1) over duration.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double duration = 0;
  int touches = 0;
  int width = 0, height = 0;  // resize: the new screen size in pixels
  swish::Key key = swish::Key::Escape;
  std::string name;    // click: object; message: object; screenshot: file
  std::string method;  // message
  std::string text;    // message: the rest of the line, may be empty
};

struct ScriptError {
  int line = 0;  // 1-based; 0 for the file as a whole
  std::string message;
};

struct ScriptResult {
  std::vector<ScriptEvent> events;  // sorted by time; equal times keep their order
  std::optional<ScriptError> error;
  bool ok() const { return !error; }
};

inline constexpr size_t MAX_SCRIPT_LINE = size_t{64} * 1024;
inline constexpr size_t MAX_SCRIPT_BYTES = size_t{8} * 1024 * 1024;
inline constexpr size_t MAX_SCRIPT_EVENTS = 250000;
// The largest screen side a resize (or --size) may ask for.
inline constexpr int MAX_SCRIPT_SCREEN_SIDE = 16384;

// Reads a whole script. On the first line that cannot be read, returns that
// error and no events.
ScriptResult ReadScript(std::string_view bytes);

// Reads a script file without ever holding more than one line beyond the limit;
// errors are as ReadScript's (line 0 for a file that cannot be opened).
ScriptResult ReadScriptFile(const std::string& path);

// "FILE:LINE: message" (or "FILE: message" for line 0).
std::string FormatScriptError(std::string_view file, const ScriptError& error);

}  // namespace swish
