// The headless runner's input scripts: any bytes are read to events or to one
// error naming a line, never more events than the limit, always in time order.
#include "app/Script.h"

#include <cmath>

#include "FuzzSupport.h"

// A read ends in one of two ways, and each has its own checks: an error with no events, or a list
// of events that all keep the same rules.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swish;
  ScriptResult result = ReadScript(fuzz::Bytes(data, size));
  if (!result.ok()) {
    fuzz::Check(result.events.empty(), "a failed read returns no events");
    // Zero passes here, while an event's line must be at least 1.
    fuzz::Check(result.error->line >= 0, "error line is not negative");
    fuzz::Check(!FormatScriptError("fuzz.swish", *result.error).empty(), "error formats");
    return 0;
  }
  fuzz::Check(result.events.size() <= MAX_SCRIPT_EVENTS, "event count within the limit");
  for (size_t i = 0; i < result.events.size(); ++i) {
    const ScriptEvent& e = result.events[i];
    // Finite times also give the order check below real numbers to compare.
    fuzz::Check(std::isfinite(e.time) && e.time >= 0, "event time is finite and not negative");
    fuzz::Check(std::isfinite(e.duration) && e.duration >= 0, "duration is finite");
    fuzz::Check(
        std::isfinite(e.x0) && std::isfinite(e.y0) && std::isfinite(e.x1) && std::isfinite(e.y1),
        "coordinates are finite");
    fuzz::Check(e.line >= 1, "event line is 1-based");
    // Equal times are in order too; the first event has no predecessor to compare with.
    if (i > 0) fuzz::Check(result.events[i - 1].time <= e.time, "events are in time order");
    fuzz::Check(ScriptVerbName(e.verb) != nullptr, "verb has a name");
    // Width and height are checked just for this verb.
    if (e.verb == ScriptVerb::Resize)
      fuzz::Check(e.width >= 1 && e.width <= MAX_SCRIPT_SCREEN_SIDE && e.height >= 1 &&
                      e.height <= MAX_SCRIPT_SCREEN_SIDE,
                  "a resize asks for a screen that can exist");
  }
  return 0;
}
