// The arcade's "ScoreHistory" text ("name,shots,ratio,score#..."): parsed from
// anything, and what was read is written and read back to the same records.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "game/persistence/SaveRecords.h"

// Parses the fuzzed bytes, then takes what was kept through one full write and read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swish;
  std::vector<ToulanjiModel> records =
      SaveRecords::ParseScoreHistory(fuzz::Bytes(data, size), &fuzz::QuietLog());
  fuzz::Check(records.size() <= size, "no more records than bytes");
  const std::string text = SaveRecords::FormatScoreHistory(records);
  std::vector<ToulanjiModel> again = SaveRecords::ParseScoreHistory(text, &fuzz::QuietLog());
  // Records past MAX_HISTORY_RECORDS don't survive the trip, so the smaller count is expected. The
  // loop below compares by index, so the leading records must be the ones kept.
  fuzz::Check(again.size() == std::min(records.size(), SaveRecords::MAX_HISTORY_RECORDS),
              "every written record reads back");
  for (size_t i = 0; i < again.size(); ++i) {
    fuzz::Check(again[i].shootCount == records[i].shootCount, "shots read back");
    fuzz::Check(again[i].highScore == records[i].highScore, "score reads back");
    // The ratio need not equal the first reading; the text comparison below holds it steady.
    fuzz::Check(std::isfinite(again[i].hitRatio), "ratio reads back finite");
  }
  fuzz::Check(SaveRecords::FormatScoreHistory(again) == text, "the written text is stable");
  return 0;
}
