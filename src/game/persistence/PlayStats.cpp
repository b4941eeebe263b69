/*
 * Counts throws and baskets by station and rack position, keeps the level points of recent arcade
 * games, and stores both as a text file. The Add methods alter cells_ and arcade_ within limits
 * that FromText also enforces, so what ToText writes can be read back. Save passes that text to
 * the atomic writer; Load reads the file and falls back to an empty table if FromText refuses it.
 */
#include "game/persistence/PlayStats.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Log.h"
#include "game/persistence/AtomicFile.h"

namespace swish {

namespace {

constexpr int32_t INT32_TOP = std::numeric_limits<int32_t>::max();

// Counts stop at the top rather than wrap round to negative figures.
void Raise(int32_t& value) {
  if (value < INT32_TOP) ++value;
}

// Callers count stations and positions from 1, so 0 is refused; the arrays are indexed with one
// less.
bool InRange(int value, int count) {
  return value >= 1 && value <= count;
}

// The space alone separates, and runs of spaces give no empty words. A tab or CR stays part of its
// word and makes the later comparison or Number fail.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A decimal number of at most int32's range, digits only.
std::optional<int32_t> Number(std::string_view word) {
  // Ten digits fit easily in int64, so from_chars cannot overflow. 2147483648 passes here and is
  // refused by the comparison with INT32_TOP; a minus sign fails the digit test.
  if (word.empty() || word.size() > 10) return std::nullopt;
  for (char c : word)
    if (c < '0' || c > '9') return std::nullopt;
  int64_t value = 0;
  std::from_chars(word.data(), word.data() + word.size(), value);
  if (value > INT32_TOP) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

// False means a place outside the table. A count already at the top stays there and still gives
// true.
bool PlayStats::AddThrow(int station, int position) {
  if (!InRange(station, STATIONS) || !InRange(position, RACK)) return false;
  Raise(cells_[station - 1][position - 1].thrown);
  return true;
}

// Keeping made at or below thrown matters beyond this call: FromText refuses a whole file in which
// one cell breaks that rule.
bool PlayStats::AddBasket(int station, int position) {
  if (!InRange(station, STATIONS) || !InRange(position, RACK)) return false;
  Count& cell = cells_[station - 1][position - 1];
  // A basket is always of a ball thrown before it.
  if (cell.made >= cell.thrown) return false;
  Raise(cell.made);
  return true;
}

// Fits the game to what FromText accepts: no game without levels, at most MAX_LEVELS of them, and
// no negative points, which Number could not read. Once the window is full, the oldest game drops
// out.
void PlayStats::AddArcadeGame(std::vector<int32_t> levelPoints) {
  if (levelPoints.empty()) return;
  if (levelPoints.size() > MAX_LEVELS) levelPoints.resize(MAX_LEVELS);
  for (int32_t& p : levelPoints)
    if (p < 0) p = 0;
  arcade_.push_back(std::move(levelPoints));
  while (arcade_.size() > ARCADE_WINDOW) arcade_.pop_front();
}

PlayStats::Count PlayStats::Cell(int station, int position) const {
  if (!InRange(station, STATIONS) || !InRange(position, RACK)) return {};
  return cells_[station - 1][position - 1];
}

// Adds in 64 bits because a single cell can reach INT32_TOP: two full cells make 4294967294, cut
// to 2147483647. Both sums are cut at the same top, so made still cannot exceed thrown.
PlayStats::Count PlayStats::Station(int station) const {
  Count sum;
  int64_t thrown = 0, made = 0;
  for (int p = 1; p <= RACK; ++p) {
    thrown += Cell(station, p).thrown;
    made += Cell(station, p).made;
  }
  sum.thrown = static_cast<int32_t>(std::min<int64_t>(thrown, INT32_TOP));
  sum.made = static_cast<int32_t>(std::min<int64_t>(made, INT32_TOP));
  return sum;
}

// The same sum taken across the stations for one rack position, with the same cut at the top.
PlayStats::Count PlayStats::Position(int position) const {
  Count sum;
  int64_t thrown = 0, made = 0;
  for (int s = 1; s <= STATIONS; ++s) {
    thrown += Cell(s, position).thrown;
    made += Cell(s, position).made;
  }
  sum.thrown = static_cast<int32_t>(std::min<int64_t>(thrown, INT32_TOP));
  sum.made = static_cast<int32_t>(std::min<int64_t>(made, INT32_TOP));
  return sum;
}

// Looking at thrown is enough, as made cannot exceed it.
bool PlayStats::Empty() const {
  for (const auto& row : cells_)
    for (const Count& c : row)
      if (c.thrown > 0) return false;
  return arcade_.empty();
}

// Writes a header, a line for each cell with throws and a line for each arcade game, oldest first.
// "contest 1 1 10 4" means 10 thrown and 4 made at station 1, position 1. Cells left out read back
// as zero.
std::string PlayStats::ToText() const {
  std::string out = std::string(MAGIC) + " " + std::to_string(VERSION) + "\n";
  for (int s = 1; s <= STATIONS; ++s)
    for (int p = 1; p <= RACK; ++p) {
      const Count c = Cell(s, p);
      if (c.thrown == 0) continue;
      out += "contest " + std::to_string(s) + " " + std::to_string(p) + " " +
             std::to_string(c.thrown) + " " + std::to_string(c.made) + "\n";
    }
  for (const std::vector<int32_t>& game : arcade_) {
    out += "arcade";
    for (int32_t points : game) out += " " + std::to_string(points);
    out += "\n";
  }
  return out;
}

// All or nothing: the first bad line ends the reading with its reason in `problem`, which may be
// null, and no half-filled table is returned.
std::optional<PlayStats> PlayStats::FromText(std::string_view text, std::string* problem) {
  auto fail = [&](size_t line, const std::string& why) -> std::optional<PlayStats> {
    if (problem) *problem = "line " + std::to_string(line) + ": " + why;
    return std::nullopt;
  };
  if (text.size() > MAX_FILE_BYTES) return fail(0, "longer than the table can be");
  PlayStats table;
  // Repeats are tracked apart from the table, because a cell given as 0 thrown and 0 made would
  // look untouched there.
  std::array<std::array<bool, RACK>, STATIONS> seen{};
  size_t lineNumber = 0;
  bool headerSeen = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline; the rest of the text is then taken and the loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    const std::vector<std::string_view> words = Words(line);
    // The header must be the very first line; blank lines are skipped only after it.
    if (!headerSeen) {
      if (words.size() != 2 || words[0] != MAGIC) return fail(lineNumber, "not a statistics file");
      if (words[1] != std::to_string(VERSION))
        return fail(lineNumber,
                    "version " + std::string(words[1]) + ", not " + std::to_string(VERSION));
      headerSeen = true;
      continue;
    }
    if (words.empty()) continue;
    if (words[0] == "contest") {
      if (words.size() != 5) return fail(lineNumber, "a contest line has four numbers");
      std::optional<int32_t> n[4];
      for (int i = 0; i < 4; ++i) n[i] = Number(words[static_cast<size_t>(i) + 1]);
      if (!n[0] || !n[1] || !n[2] || !n[3]) return fail(lineNumber, "not a number");
      if (!InRange(*n[0], STATIONS) || !InRange(*n[1], RACK))
        return fail(lineNumber, "no such station or rack position");
      if (*n[3] > *n[2]) return fail(lineNumber, "more made than thrown");
      bool& cellSeen = seen[*n[0] - 1][*n[1] - 1];
      if (cellSeen) return fail(lineNumber, "the cell comes twice");
      cellSeen = true;
      table.cells_[*n[0] - 1][*n[1] - 1] = {*n[2], *n[3]};
    } else if (words[0] == "arcade") {
      if (words.size() < 2 || words.size() - 1 > MAX_LEVELS)
        return fail(lineNumber, "an arcade game has 1 to 99 levels");
      // AddArcadeGame keeps no more than this, so a longer list is refused rather than shortened.
      if (table.arcade_.size() == ARCADE_WINDOW) return fail(lineNumber, "more than 20 games");
      std::vector<int32_t> points;
      for (size_t i = 1; i < words.size(); ++i) {
        std::optional<int32_t> p = Number(words[i]);
        if (!p) return fail(lineNumber, "not a number");
        points.push_back(*p);
      }
      table.arcade_.push_back(std::move(points));
    } else {
      return fail(lineNumber, "unknown line '" + std::string(words[0]) + "'");
    }
  }
  if (!headerSeen) return fail(1, "empty");
  return table;
}

std::string PlayStats::PathIn(const std::string& folder) {
  return folder + "/" + std::string(FILE_NAME);
}

// Gives the caller a usable table in each case. A file that does not exist yet is normal and is
// not logged.
PlayStats PlayStats::Load(const std::string& folder, Log& log) {
  if (folder.empty()) return {};
  const std::string path = PathIn(folder);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (errno != ENOENT)
      log.Warning("PlayStats: cannot read " + path + " (" + std::strerror(errno) +
                  "); starting an empty table");
    return {};
  }
  // Asks for one byte more than allowed, so an oversized file reaches FromText as too long instead
  // of being cut to a length that might pass.
  std::string bytes(MAX_FILE_BYTES + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  std::string problem;
  std::optional<PlayStats> table = FromText(bytes, &problem);
  if (!table) {
    log.Warning("PlayStats: " + path + " is damaged (" + problem + "); starting an empty table");
    return {};
  }
  return *table;
}

// Without a folder it gives false and logs nothing. A failure to create the folder shows up as a
// failed write, which is logged.
bool PlayStats::Save(const std::string& folder, Log& log) const {
  if (folder.empty()) return false;
  const std::string path = PathIn(folder);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const AtomicWrite w = WriteFileAtomically(path, ToText());
  if (!w) {
    log.Warning("PlayStats: writing " + path + " failed (" + w.reason + ")");
    return false;
  }
  return true;
}

}  // namespace swish
