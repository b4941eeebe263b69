// A recorded run of the game: what it started from and every input it read,
// frame by frame, so that playing it back steps exactly as the run did.
//
//   recording := version setting* body end result* sum
//   version   := "swish-recording" FORMAT GAMEVERSION
//   setting   := "scene" NAME | "seed" N | "size" WxH | "dt" SECONDS | "seconds" SECONDS
//              | "host" NAME | "lang" cn|en|default | "script" NAME|none
//              | "prefs" "swipeSensitivity="F "leftHanded="0|1 "reduceMotion="0|1
//              | "host-setting" KEY=VALUE
//              | "daily" YYYY-MM-DD counted|practice | "data" FOLDER
//   body      := (frames event*)*
//   frames    := "frames" SECONDS COUNT      COUNT frames of SECONDS each
//              | "ticks" DIGITS             a frame of N/240 s per digit, N = 1..61
//                                           written 1-9, a-z, A-Z
//   event     := a script line (TIME VERB ARGS), read by the frame before it,
//                with "#L" N when its line in the script it came from is not
//                its place among the recording's events
//   end       := "end" time|quit|stopped
//   result    := "result" contest|arcade SCORE   the run's best game of a mode
//   sum       := "sum" HEX16                 SHA-256 of every byte above it
//
// Numbers are written so that reading them back gives the same bits: a frame
// time as the shortest text of its float, an event time as that of its double.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Script.h"

namespace swish {

// Raised whenever a change to the game could make an old recording play
// differently, together with the game's version.
inline constexpr int RECORDING_FORMAT = 2;
std::string_view GameVersion();

// The window's frame times lie on this grid; a frame is 1 to 61 ticks long.
inline constexpr int RECORDING_TICKS_PER_SECOND = 240;
inline constexpr int RECORDING_MAX_TICKS = 61;
float TickSeconds(int ticks);

struct RecordedSettings {
  std::string scene = "HomePage";
  uint64_t seed = 1;
  int width = 480, height = 800;
  float dt = 1.0f / 60.0f;
  double seconds = 86400;
  std::string host = "none";
  std::map<std::string, std::string> hostSettings;
  std::string lang;    // empty: the cover's choice
  std::string script;  // the run line's name of the script; empty: none
  float swipeSensitivity = 1;
  bool leftHanded = false;
  bool reduceMotion = false;
  // The sound levels (they show on the trace's sound lines) and the language
  // the run played in, the saved settings' when no --lang was given.
  float musicVolume = 1, effectsVolume = 1;
  std::string language;
  std::string daily;           // the challenge's date, empty when the run was no challenge
  bool dailyPractice = false;  // a try after the day's counted one
  // The run's data folder: a replay plays in a fresh one and writes this in
  // its place in the trace, so that the trace is the recorded run's.
  std::string dataDir;
};

struct RecordedEvent {
  size_t frame = 0;  // 0-based index of the frame that read it
  std::string text;  // its line, as written
};

struct Recording {
  RecordedSettings settings;
  std::vector<float> frames;
  std::vector<RecordedEvent> events;
  std::string endReason = "time";
  int bestContest = -1, bestArcade = -1;  // -1: no game of that mode ended

  // The settings and the first `frameCount` frames with their events: what
  // a run that has played that far has recorded. The check value of a daily
  // result is taken over it.
  std::string Prefix(size_t frameCount) const;
  // The whole file, with its end, results and sum.
  std::string Text() const;
};

// The shortest decimal time in (after, upTo]: the time written for an event
// read by the frame that ends at upTo, whose exact time plays no part (all but
// a swipe, whose moves follow its own time).
double ShortTime(double after, double upTo);

// An event's line: "TIME VERB ARGS", plus "#L" N when `line` differs from `ordinal`.
std::string FormatEventLine(const ScriptEvent& e, int ordinal);

struct RecordingRead {
  Recording recording;
  std::vector<ScriptEvent> events;  // the body's events, parsed, in order
  std::string error;                // why the recording is refused; empty when read
  bool ok() const { return error.empty(); }
};

// Refuses a recording of another format or game version, and one whose sum
// does not match or that cannot be read, with a message that says which.
RecordingRead ReadRecording(std::string_view bytes);
RecordingRead ReadRecordingFile(const std::string& path);

// The first `hexDigits` hexadecimal digits of the SHA-256 of `bytes`.
std::string Sha256Hex(std::string_view bytes, size_t hexDigits);

}  // namespace swish
