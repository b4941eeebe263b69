/*
 * Files a run's recording under the data folder, prepares the daily challenge's run, and plays
 * recordings back without a window, for their trace or to check a claimed result code. Keeping a
 * game writes it, then trims the oldest games, then offers the same text to each mode's best file.
 * Verifying replays the recording through a HeadlessRunner and only then reads
 * DailyChallenge::result, shared state the replay leaves behind.
 */
#include "app/RecordingRuns.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/WindowApp.h"
#include "game/core/DailyChallenge.h"
#include "game/persistence/AtomicFile.h"

namespace swish {

namespace {

namespace fs = std::filesystem;

// DropOldest filters on this prefix, which keeps the best-contest and best-arcade files of the
// same folder from being counted or deleted as old games.
constexpr const char* LAST_PREFIX = "game-";
constexpr const char* EXTENSION = ".swishrec";

std::string TodayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &utc);
  return buf;
}

// A name that sorts after every game kept (and so in the order they were played).
std::string NextGameName(const fs::path& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  // Zero-padded fields from year down to second make text order the same as time order: 070501
  // sorts before 120000.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string prefix = std::string(LAST_PREFIX) + stamp + "-";
  // Games kept within one second share the prefix. The count goes one past the highest found, not
  // into a gap: with 0000 and 0002 present the next is 0003, so it still sorts last.
  int next = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix))
      next = std::max(next, std::atoi(name.c_str() + prefix.size()) + 1);
  }
  char count[16];
  std::snprintf(count, sizeof count, "%04d", next);
  return prefix + count + EXTENSION;
}

void DropOldest(const fs::path& folder) {
  std::vector<fs::path> games;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(LAST_PREFIX) && name.ends_with(EXTENSION)) games.push_back(entry.path());
  }
  // A directory is listed in no particular order; sorting the names puts the oldest first.
  std::sort(games.begin(), games.end());
  // With 23 games and 20 to keep, i stops after 2, so three go. The sum avoids size() -
  // KEPT_RECORDINGS, which would wrap around when fewer games are there.
  for (size_t i = 0; i + KEPT_RECORDINGS < games.size(); ++i) fs::remove(games[i], ec);
}

// Replaces the kept best of a mode when `score` beats it.
void KeepBest(const fs::path& file, int score, bool contest, const std::string& text) {
  // A negative score never becomes a best, not even while the mode has no file yet.
  if (score < 0) return;
  std::error_code ec;
  if (fs::exists(file, ec)) {
    const RecordingRead kept = ReadRecordingFile(file.string());
    // One from an older version cannot be watched any more: any game beats it.
    if (kept.ok() && (contest ? kept.recording.bestContest : kept.recording.bestArcade) >= score)
      return;
  }
  WriteFileAtomically(file.string(), text);
}

}  // namespace

AppOptions DailyRunOptions(const AppOptions& options) {
  AppOptions o = options;
  o.daily = true;
  if (o.date.empty()) o.date = TodayUtc();
  // A date without a day number falls back to day 0, so scene and seed still come from one and the
  // same day.
  const int64_t day = DailyChallenge::DayNumber(o.date).value_or(0);
  o.scene = DailyChallenge::SceneOf(DailyChallenge::ModeOfDay(day));
  o.seed = DailyChallenge::SeedOfDay(day);
  o.dailyTableDir = options.dataDir;
  o.dataDir = options.dataDir + "/daily-run";
  std::error_code ec;
  // Clears only the daily-run subfolder; without that suffix this would delete the player's own
  // data.
  fs::remove_all(o.dataDir, ec);
  fs::create_directories(o.dataDir, ec);
  return o;
}

std::string KeepRecording(const std::string& dataDir, const Recording& recording) {
  if (recording.events.empty()) return {};
  const fs::path folder = fs::path(dataDir) / "recordings";
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string text = recording.Text();
  const fs::path file = folder / NextGameName(folder);
  if (!WriteFileAtomically(file.string(), text)) return {};
  // Runs only once the new game is on disk, so a failed write costs no older game.
  DropOldest(folder);
  KeepBest(folder / (std::string("best-contest") + EXTENSION), recording.bestContest, true, text);
  KeepBest(folder / (std::string("best-arcade") + EXTENSION), recording.bestArcade, false, text);
  return file.string();
}

int RunHeadlessReplay(const AppOptions& options) {
  const RecordingRead read = ReadRecordingFile(options.replay);
  // Declared before the runner and so destroyed after it, since the runner's hooks are made from
  // it.
  ScreenshotRenderer shots;
  HeadlessRunner runner(options, std::cout, std::cerr);
  runner.SetHooks(ScreenshotHooks(shots));
  if (!read.ok()) std::cerr << "swish: " << options.replay << ": " << read.error << '\n';
  return read.ok() ? runner.Replay(read) : EXIT_BAD_INPUT;
}

int RunVerify(const AppOptions& options, std::ostream& out, std::ostream& err) {
  const std::optional<DailyCode> claimed = DailyChallenge::ParseCode(options.verifyCode);
  if (!claimed) {
    err << "swish: '" << options.verifyCode
        << "' is not a result code (YYYYMMDD-C|A-SCORE-CHECK)\n";
    return EXIT_BAD_INPUT;
  }
  auto no = [&](const std::string& why) {
    out << "not verified: " << why << '\n';
    return 1;
  };
  const RecordingRead read = ReadRecordingFile(options.verifyFile);
  if (!read.ok()) return no(options.verifyFile + ": " + read.error);
  if (read.recording.settings.daily.empty())
    return no(options.verifyFile + " is not the recording of a daily challenge");
  AppOptions quiet = options;
  quiet.trace = "-";
  quiet.screenshot.clear();
  // A stream without a buffer discards what the runner prints, leaving only the verdict on `out`.
  std::ostream nowhere(nullptr);
  HeadlessRunner runner(quiet, nowhere, err);
  if (runner.Replay(read) != 0) return no("the recording could not be replayed");
  const std::optional<DailyCode> got = DailyChallenge::result;
  if (!got) return no("the replayed game never came to the challenge's result");
  if (runner.recording().Text() != read.recording.Text())
    return no("the replay did not read the recording's input as recorded");
  if (got->date != claimed->date)
    return no("the code is for " + claimed->date + ", the recording for " + got->date);
  if (got->mode != claimed->mode) return no("the code's mode is not the recording's");
  if (got->score != claimed->score)
    return no("the code says " + std::to_string(claimed->score) + " points, the replay made " +
              std::to_string(got->score));
  // Reached only when date, mode and score agree, so this message means that the check value alone
  // differs.
  if (got->check != claimed->check)
    return no("the code's check value does not match the recording's (" + got->check + ")");
  out << "verified: " << DailyChallenge::FormatCode(*got)
      << (read.recording.settings.dailyPractice ? " (a practice try)" : "") << '\n';
  return 0;
}

}  // namespace swish
