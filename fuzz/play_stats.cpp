// The statistics table's file: parsed from anything, and a table that was read
// is written and read back to the same table.
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "game/persistence/PlayStats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swish;
  std::string problem;
  std::optional<PlayStats> table = PlayStats::FromText(fuzz::Bytes(data, size), &problem);
  if (!table) {
    fuzz::Check(!problem.empty(), "a refused text says why");
    return 0;
  }
  fuzz::Check(table->ArcadeGames().size() <= PlayStats::ARCADE_WINDOW, "at most the window");
  for (int s = 1; s <= PlayStats::STATIONS; ++s) {
    const PlayStats::Count c = table->Station(s);
    fuzz::Check(c.made >= 0 && c.made <= c.thrown, "never more made than thrown");
  }
  const std::string text = table->ToText();
  std::optional<PlayStats> again = PlayStats::FromText(text);
  fuzz::Check(again.has_value(), "a written table reads back");
  fuzz::Check(again && *again == *table, "to the same table");
  fuzz::Check(again && again->ToText() == text, "the written text is stable");
  return 0;
}
