// The runs built on recordings and the daily challenge: where a run's
// recording is kept, a challenge's run, a headless replay, and the check of a
// result code.
#pragma once

#include <iosfwd>
#include <string>

#include "app/CommandLine.h"
#include "app/Recording.h"

namespace swish {

// How many recordings the data folder keeps besides each mode's best.
inline constexpr int KEPT_RECORDINGS = 20;

// The options of a run of today's challenge (`options.date`, else today in
// UTC): its mode's scene and the date's seed, and a data folder of its own,
// emptied first, so that the player's save plays no part in a game every
// player must get alike; the table stays in the player's data folder.
AppOptions DailyRunOptions(const AppOptions& options);

// Keeps a window run's recording in DATA/recordings: as one of the last
// KEPT_RECORDINGS games (the oldest goes), and as best-contest.swishrec or
// best-arcade.swishrec when it holds a better game of that mode than the one
// kept. A run that read no input at all is not kept. Returns the file, or
// empty when none was written.
std::string KeepRecording(const std::string& dataDir, const Recording& recording);

// --headless --replay FILE: the recorded run's trace.
int RunHeadlessReplay(const AppOptions& options);
// --verify CODE FILE: replays FILE without a window and compares the result
// code it comes to with CODE. Prints "verified" (exit 0) or why not (exit 1).
int RunVerify(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace swish
