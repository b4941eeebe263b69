/*
 * Turns a calendar date into a day's challenge and keeps a small text table of the dates played.
 * DayNumber is the gate: dates from table lines, result codes and callers pass through it, and
 * mode and seed are plain arithmetic on the number it yields. Begin or Resume fills the static
 * `active`, which Finish later reads to build the code and, for a counted try, to store the score.
 * Begin and Finish each read the table anew, change one row and write it all back, so `tableFile`
 * has to be set before Begin.
 */
#include "game/core/DailyChallenge.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace swish {

std::string DailyChallenge::today;
std::string DailyChallenge::tableFile;
std::optional<DailyChallenge::Active> DailyChallenge::active;
std::function<std::string()> DailyChallenge::recordingCheck;
bool DailyChallenge::runRequested = false;
std::optional<DailyCode> DailyChallenge::result;

namespace {

constexpr std::string_view TABLE_HEADER = "swish-daily 1";
constexpr size_t CHECK_LENGTH = 12;

// Succeeds only if the whole text is one number that fits an int: "12x", "", "+5" and an overflow
// all fail. A leading minus is accepted, so callers check the range themselves.
bool ParseInt(std::string_view text, int& out) {
  if (text.empty() || text.front() == '+') return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must already be 1 to 12, as it indexes the array; DayNumber tests the month before calling.
int DaysInMonth(int y, int m) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : DAYS[m - 1];
}

// Days from 1970-01-01 of a proleptic Gregorian date (the usual civil-day count).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969, era
  // 4, yoe 369, doy 306, doe 135080; 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::optional<int64_t> DailyChallenge::DayNumber(std::string_view date) {
  int y = 0, m = 0, d = 0;
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  if (!ParseInt(date.substr(0, 4), y) || !ParseInt(date.substr(5, 2), m) ||
      !ParseInt(date.substr(8, 2), d))
    return std::nullopt;
  // The month is tested before DaysInMonth runs. This line also stops fields such as "-5", which
  // ParseInt accepts.
  if (y < 1970 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
  return DaysFromCivil(y, m, d);
}

std::string DailyChallenge::DateOfDay(int64_t day) {
  // The inverse of DaysFromCivil.
  const int64_t z = day + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year of the era. Day 0 has doe
  // 135080: (135080 - 92 + 3 - 0) / 365 = 369, then doy 306 and mp 10, which is January 1.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d", static_cast<long long>(y), m, d);
  return buf;
}

DailyMode DailyChallenge::ModeOfDay(int64_t day) {
  return day % 2 == 0 ? DailyMode::Contest : DailyMode::Arcade;
}

// Unsigned arithmetic wraps by definition, so a day has the same seed on every machine. Changing a
// constant changes the run of every date.
uint64_t DailyChallenge::SeedOfDay(int64_t day) {
  // splitmix64: neighbouring days get unrelated seeds.
  uint64_t z = static_cast<uint64_t>(day) + 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

const char* DailyChallenge::SceneOf(DailyMode mode) {
  return mode == DailyMode::Contest ? "Scene2" : "Scene1";
}

std::string DailyChallenge::FormatCode(const DailyCode& code) {
  std::string date = code.date;
  std::erase(date, '-');
  return date + "-" + (code.mode == DailyMode::Contest ? "C" : "A") + "-" +
         std::to_string(code.score) + "-" + code.check;
}

// "20240105-A-42-0123456789ab" gives 2024-01-05, Arcade, score 42. Splitting at each dash means a
// negative score makes a fifth part and is refused.
std::optional<DailyCode> DailyChallenge::ParseCode(std::string_view text) {
  // YYYYMMDD-M-SCORE-CHECK
  std::vector<std::string_view> parts;
  for (size_t at = 0;;) {
    const size_t dash = text.find('-', at);
    parts.push_back(text.substr(at, dash == std::string_view::npos ? dash : dash - at));
    if (dash == std::string_view::npos) break;
    at = dash + 1;
  }
  if (parts.size() != 4 || parts[0].size() != 8 || (parts[1] != "C" && parts[1] != "A") ||
      parts[3].size() != CHECK_LENGTH || !IsHex(parts[3]))
    return std::nullopt;
  DailyCode code;
  code.date = std::string(parts[0].substr(0, 4)) + "-" + std::string(parts[0].substr(4, 2)) + "-" +
              std::string(parts[0].substr(6, 2));
  if (!DayNumber(code.date)) return std::nullopt;
  code.mode = parts[1] == "C" ? DailyMode::Contest : DailyMode::Arcade;
  if (!ParseInt(parts[2], code.score) || code.score < 0) return std::nullopt;
  code.check = parts[3];
  return code;
}

std::vector<DailyDay> DailyChallenge::ReadTable(const std::string& file) {
  std::vector<DailyDay> days;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  // A missing file, an empty one and one with another header all read as an empty table.
  if (!in || !std::getline(in, line) || line != TABLE_HEADER) return days;
  std::set<std::string> seen;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string date, best, tries, rest;
    DailyDay day;
    // The insert comes last, so only a line that is valid otherwise claims its date; of two valid
    // lines for a date the first wins.
    if (!(words >> date >> best >> tries) || (words >> rest) || !DayNumber(date) ||
        !ParseInt(best, day.best) || !ParseInt(tries, day.tries) || day.best < -1 ||
        day.tries < 1 || !seen.insert(date).second)
      continue;
    day.date = date;
    days.push_back(day);
  }
  return days;
}

bool DailyChallenge::WriteTable(const std::string& file, const std::vector<DailyDay>& days) {
  std::string text = std::string(TABLE_HEADER) + "\n";
  for (const DailyDay& d : days)
    text += d.date + " " + std::to_string(d.best) + " " + std::to_string(d.tries) + "\n";
  // Replaced whole, never left half-written.
  const std::string temp = file + ".tmp";
  {
    // The inner block closes the stream before the rename, and the flush makes a failed write show
    // here, while the old table is still in place.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())).flush())
      return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

// The pointer points into `days` and is good only while that vector lives unchanged.
const DailyDay* DailyChallenge::Find(const std::vector<DailyDay>& days, std::string_view date) {
  for (const DailyDay& d : days)
    if (d.date == date) return &d;
  return nullptr;
}

int DailyChallenge::Streak(const std::vector<DailyDay>& days, std::string_view today) {
  const std::optional<int64_t> t = DayNumber(today);
  if (!t) return 0;
  std::set<int64_t> played;
  for (const DailyDay& d : days)
    if (auto n = DayNumber(d.date)) played.insert(*n);
  // With days 10 and 11 played and today 12, counting starts at 11 and gives 2; once 12 is played
  // it gives 3. A started but unfinished day counts, since `best` is not looked at.
  int64_t day = played.count(*t) ? *t : *t - 1;
  int streak = 0;
  while (played.count(day)) {
    ++streak;
    --day;
  }
  return streak;
}

void DailyChallenge::ResetStatics() {
  today.clear();
  tableFile.clear();
  active.reset();
  recordingCheck = nullptr;
  runRequested = false;
  result.reset();
}

void DailyChallenge::Begin(const std::string& date) {
  const std::optional<int64_t> day = DayNumber(date);
  if (!day) return;
  Active a{date, ModeOfDay(*day), false};
  if (!tableFile.empty()) {
    std::vector<DailyDay> days = ReadTable(tableFile);
    auto it =
        std::find_if(days.begin(), days.end(), [&](const DailyDay& d) { return d.date == date; });
    // A row for the date, finished or not, makes this run practice. A new row carries best -1
    // until Finish replaces it.
    if (it == days.end()) {
      days.push_back({date, -1, 1});
    } else {
      a.practice = true;
      ++it->tries;
    }
    WriteTable(tableFile, days);
  }
  active = a;
}

void DailyChallenge::Resume(const std::string& date, bool practice) {
  const std::optional<int64_t> day = DayNumber(date);
  if (!day) return;
  active = Active{date, ModeOfDay(*day), practice};
}

// Without an active challenge the code has an empty date and the default mode. The reference is to
// the static `result`: the next Finish overwrites it and ResetStatics ends its life.
const DailyCode& DailyChallenge::Finish(int score) {
  DailyCode code;
  if (active) {
    code.date = active->date;
    code.mode = active->mode;
  }
  code.score = score;
  code.check = recordingCheck ? recordingCheck() : std::string(CHECK_LENGTH, '0');
  if (active && !active->practice && !tableFile.empty()) {
    std::vector<DailyDay> days = ReadTable(tableFile);
    auto it = std::find_if(days.begin(), days.end(),
                           [&](const DailyDay& d) { return d.date == active->date; });
    // Begin normally wrote the row already; if it is not in the table now, the score is kept in a
    // new one.
    if (it == days.end())
      days.push_back({active->date, score, 1});
    else
      it->best = score;
    WriteTable(tableFile, days);
  }
  result = code;
  return *result;
}

}  // namespace swish
