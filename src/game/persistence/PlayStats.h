// The player's statistics: every contest throw by a person counted by station
// and rack position (thrown and made), and the arcade's points per level over
// the last games. Kept in "PlayStats.txt" beside the save, a plain text file of
// its own (the save's keys are fixed), written whole and atomically.
//
// The file, version 1 (lines end in "\n"; numbers are decimal, no sign):
//
//   swish-stats 1
//   contest STATION POSITION THROWN MADE     one line per cell thrown at least once
//   arcade POINTS [POINTS ...]               one line per game, oldest first:
//                                            the points of level 1, 2, ... of it
//
// STATION and POSITION are 1 to 5, MADE is at most THROWN, a game has 1 to
// MAX_LEVELS levels and there are at most ARCADE_WINDOW games. Anything else,
// a repeated cell or a file longer than MAX_FILE_BYTES is a damaged file: it
// loads as an empty table with a warning.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

class Log;

class PlayStats {
 public:
  static constexpr std::string_view FILE_NAME = "PlayStats.txt";
  static constexpr std::string_view MAGIC = "swish-stats";
  static constexpr int VERSION = 1;
  static constexpr int STATIONS = 5;
  static constexpr int RACK = 5;
  // The fifth ball of every rack is the colour ball.
  static constexpr int COLOUR_POSITION = 5;
  static constexpr size_t ARCADE_WINDOW = 20;
  static constexpr size_t MAX_LEVELS = 99;
  static constexpr size_t MAX_FILE_BYTES = size_t{64} * 1024;

  struct Count {
    int32_t thrown = 0;
    int32_t made = 0;
    bool operator==(const Count&) const = default;
  };

  // A throw or a basket at station 1..5 from rack position 1..5; others are
  // ignored and return false.
  bool AddThrow(int station, int position);
  bool AddBasket(int station, int position);
  // Appends a game's points per level (level 1 first); the oldest game goes
  // once there are more than ARCADE_WINDOW. An empty list adds nothing.
  void AddArcadeGame(std::vector<int32_t> levelPoints);

  Count Cell(int station, int position) const;
  Count Station(int station) const;
  Count Position(int position) const;
  Count Colour() const { return Position(COLOUR_POSITION); }
  // Oldest first.
  const std::deque<std::vector<int32_t>>& ArcadeGames() const { return arcade_; }
  bool Empty() const;

  std::string ToText() const;
  // The table of a text in the format above; nothing, with the reason in
  // `problem`, for a damaged text.
  static std::optional<PlayStats> FromText(std::string_view text, std::string* problem = nullptr);

  // The file of `folder`: a missing file is an empty table; a damaged or
  // unreadable one too, after a warning on `log`.
  static PlayStats Load(const std::string& folder, Log& log);
  // Writes the table to a temporary file, syncs it and renames it over the
  // file, so a crash leaves the old table or the new one. False after a
  // warning on `log`.
  bool Save(const std::string& folder, Log& log) const;
  static std::string PathIn(const std::string& folder);

  bool operator==(const PlayStats&) const = default;

 private:
  std::array<std::array<Count, RACK>, STATIONS> cells_{};
  std::deque<std::vector<int32_t>> arcade_;
};

}  // namespace swish
