// The catalogue of what the game keeps in the save store: the fixed keys (the
// names of the DataKey members), the participant keys (one best score under each
// shown name) and the text format of the arcade score history.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameEnums.h"
#include "game/persistence/ToulanjiModel.h"

namespace swish {

class Log;

class SaveRecords {
 public:
  static constexpr size_t MAX_HISTORY_RECORDS = 10;
  static constexpr char RECORD_SEPARATOR = '#';
  static constexpr char FIELD_SEPARATOR = ',';

  // The store key of a fixed key: the member's name ("CupCount").
  static std::string_view Key(DataKey key) { return ToString(key); }
  static bool IsFixedKey(std::string_view name);
  // A name that can serve as a participant's key and enter the history: not
  // empty, no "," or "#", none of the fixed keys and none of the player names.
  static bool IsUsableParticipantName(std::string_view name);

  // "ScoreHistory" text to records, in the order of the text. Empty pieces are
  // skipped; a damaged piece (too few fields, a field that is no number) is
  // skipped with a warning.
  static std::vector<ToulanjiModel> ParseScoreHistory(std::string_view text, Log* log);
  // The first MAX_HISTORY_RECORDS records, in list order, as "ScoreHistory" text.
  static std::string FormatScoreHistory(const std::vector<ToulanjiModel>& list);

  // Start-up's history load: reads "ScoreHistory" with the empty text as default
  // (entering it into the store if absent) and appends its records to `list`.
  static void LoadScoreHistory(std::vector<ToulanjiModel>& list);
  // Stores the history text; the caller flushes.
  static void SaveScoreHistory(const std::vector<ToulanjiModel>& list);
};

}  // namespace swish
