// Cuts a failing script down to a short one that still breaks the same
// invariant: first everything after the failure goes, then lines are taken
// out by delta debugging (halves, quarters, ... single lines), then what is
// left is made plainer (long pauses between lines shortened, coordinates and
// durations rounded), each step kept only if the script still fails.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace swish::monkey {

// Plays a script (its lines, for `seconds`): the game time at which it broke
// the invariant, or nothing if it did not.
using FailsTest =
    std::function<std::optional<double>(const std::vector<std::string>& lines, double seconds)>;

// The same for several scripts at once (they may be played side by side).
struct Candidate {
  std::vector<std::string> lines;
  double seconds = 0;
};
using FailsBatch =
    std::function<std::vector<std::optional<double>>(const std::vector<Candidate>& candidates)>;

struct ShrinkResult {
  std::vector<std::string> lines;
  double seconds = 0;
  int tests = 0;  // scripts played
};

// `lines` fails at `failTime` when played for `seconds`. The result plays
// until half a second after its own failure.
ShrinkResult Shrink(std::vector<std::string> lines, double seconds, double failTime,
                    const FailsTest& fails);
// As above, trying up to `width` scripts of a step at once; the result is the
// same whatever the width.
ShrinkResult Shrink(std::vector<std::string> lines, double seconds, double failTime,
                    const FailsBatch& fails, int width);

// The TIME of a script line ("12.345 press 1 2" gives 12.345); -1 for none.
double LineTime(const std::string& line);

}  // namespace swish::monkey
