// The daily challenge: one game a day, the same for every player on that date
// with no network. The date (UTC) gives everything:
//
// - the day number, whole days since 1970-01-01;
// - the mode: a contest against the computer on even days, an arcade game on
//   odd days, whose goal is to reach level ARCADE_GOAL_LEVEL;
// - the run's seed, drawn from the day number.
//
// The first try of a date counts: its score is the day's best. Later tries
// of that date are practice and change nothing in the table. The table (one
// line a date: its best and its tries) lives in its own file beside the save.
// A finished challenge shows a result code, DATE-MODE-SCORE-CHECK, whose
// check value is taken over the run's recording up to the result: another
// copy of the game replays the recording and must come to the same code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

enum class DailyMode { Contest, Arcade };

struct DailyDay {
  std::string date;  // YYYY-MM-DD
  int best = -1;     // the counted try's score; -1 while it has not finished
  int tries = 0;
};

struct DailyCode {
  std::string date;  // YYYY-MM-DD
  DailyMode mode = DailyMode::Contest;
  int score = 0;
  std::string check;
};

class DailyChallenge {
 public:
  static constexpr int ARCADE_GOAL_LEVEL = 3;
  static constexpr std::string_view TABLE_FILE = "daily.txt";

  struct Active {
    std::string date;
    DailyMode mode = DailyMode::Contest;
    bool practice = false;
  };

  // Whole days since 1970-01-01 of a YYYY-MM-DD date; none for anything else.
  static std::optional<int64_t> DayNumber(std::string_view date);
  static std::string DateOfDay(int64_t day);
  static DailyMode ModeOfDay(int64_t day);
  static uint64_t SeedOfDay(int64_t day);
  // "Scene2" for the contest, "Scene1" for the arcade.
  static const char* SceneOf(DailyMode mode);

  static std::string FormatCode(const DailyCode& code);
  static std::optional<DailyCode> ParseCode(std::string_view text);

  // The table: unreadable lines are skipped, so a damaged file loses only them.
  static std::vector<DailyDay> ReadTable(const std::string& file);
  static bool WriteTable(const std::string& file, const std::vector<DailyDay>& days);
  static const DailyDay* Find(const std::vector<DailyDay>& days, std::string_view date);
  // Days played in a row up to `today`, or up to the day before when today
  // has not been played yet.
  static int Streak(const std::vector<DailyDay>& days, std::string_view today);

  // Process-wide state of the run, reset by the game's services.
  static std::string today;             // the run's date, YYYY-MM-DD
  static std::string tableFile;         // empty: the run keeps no table (a replay)
  static std::optional<Active> active;  // the challenge this run plays
  // The recording's check value so far; set by the program that records the run.
  static std::function<std::string()> recordingCheck;
  // The home page asks for today's challenge; the program starts it as a run of its own.
  static bool runRequested;
  static std::optional<DailyCode> result;  // the finished challenge's code

  static void ResetStatics();
  // Starts `date`'s challenge: the first try counts and is written to the
  // table at once (leaving the game does not give the try back); later ones
  // are practice.
  static void Begin(const std::string& date);
  // Plays a recorded challenge again: as recorded, the table untouched.
  static void Resume(const std::string& date, bool practice);
  // The challenge has ended with `score`: its code, and the day's best for a counted try.
  static const DailyCode& Finish(int score);
};

}  // namespace swish
