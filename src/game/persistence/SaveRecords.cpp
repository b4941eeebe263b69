/*
 * Turns the arcade score history into one line of text and back, and decides which names may be
 * used in it. Loading takes the text from GameData, parses it and appends the records to the
 * caller's list; saving formats the list and hands the text to GameData. Parsing drops a damaged
 * record and goes on with the next, while formatting blanks the separators inside names, so that a
 * name cannot add a field or a record.
 */
#include "game/persistence/SaveRecords.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "game/core/LanguageConfig.h"
#include "game/persistence/GameData.h"
#include "game/persistence/NumberText.h"

namespace swish {
namespace {

// Keeps a damaged record from flooding the log: a piece of 70 bytes gives its first 64 and "...
// (70 bytes)".
std::string Excerpt(std::string_view text) {
  constexpr size_t LIMIT = 64;
  if (text.size() <= LIMIT) return std::string(text);
  return std::string(text.substr(0, LIMIT)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Names are written as they are, but a "," or "#" would split the record.
std::string RecordName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c == SaveRecords::FIELD_SEPARATOR || c == SaveRecords::RECORD_SEPARATOR) c = ' ';
  }
  return out;
}

}  // namespace

bool SaveRecords::IsFixedKey(std::string_view name) {
  // Walks the enum's values from 0 up to Review, so it relies on DataKey being contiguous with
  // Review last; a member placed after it would not be recognised as a fixed key.
  for (int k = 0; k <= static_cast<int>(DataKey::Review); ++k) {
    if (name == ToString(static_cast<DataKey>(k))) return true;
  }
  return false;
}

bool SaveRecords::IsUsableParticipantName(std::string_view name) {
  if (name.empty() || IsFixedKey(name)) return false;
  if (name.find(FIELD_SEPARATOR) != std::string_view::npos ||
      name.find(RECORD_SEPARATOR) != std::string_view::npos) {
    return false;
  }
  // The match is exact, case included, and covers the names in both languages.
  for (std::string_view player : {std::string_view("Player"), LanguageConfig::en_player1_text,
                                  LanguageConfig::en_player2_text, LanguageConfig::cn_player1_text,
                                  LanguageConfig::cn_player2_text}) {
    if (name == player) return false;
  }
  return true;
}

std::vector<ToulanjiModel> SaveRecords::ParseScoreHistory(std::string_view text, Log* log) {
  std::vector<ToulanjiModel> list;
  size_t start = 0;
  // For "a#b" the pieces start at 0 and 2, then start becomes 4 and ends the loop. An empty text
  // passes once, as an empty piece.
  while (start <= text.size()) {
    size_t end = text.find(RECORD_SEPARATOR, start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;

    std::vector<std::string_view> fields;
    size_t fieldStart = 0;
    // Stops at four fields, so whatever follows a fourth comma is ignored: "A,1,0.5,9,x" reads as
    // "A,1,0.5,9".
    while (fields.size() < 4) {
      size_t fieldEnd = piece.find(FIELD_SEPARATOR, fieldStart);
      if (fieldEnd == std::string_view::npos) {
        fields.push_back(piece.substr(fieldStart));
        break;
      }
      fields.push_back(piece.substr(fieldStart, fieldEnd - fieldStart));
      fieldStart = fieldEnd + 1;
    }
    if (fields.size() < 4) {
      if (log)
        log->Warning("ScoreHistory: a record of fewer than four fields was skipped: " +
                     Excerpt(piece));
      continue;
    }
    auto shootCount = NumberText::ParseInt32(fields[1]);
    auto hitRatio = NumberText::ParseFloat(fields[2]);
    auto highScore = NumberText::ParseInt32(fields[3]);
    if (!shootCount || !hitRatio || !highScore) {
      if (log)
        log->Warning("ScoreHistory: a record with a field that is no number was skipped: " +
                     Excerpt(piece));
      continue;
    }
    list.push_back(ToulanjiModel{std::string(fields[0]), *shootCount, *hitRatio, *highScore});
  }
  return list;
}

std::string SaveRecords::FormatScoreHistory(const std::vector<ToulanjiModel>& list) {
  std::string text;
  const size_t count = std::min(list.size(), MAX_HISTORY_RECORDS);
  for (size_t i = 0; i < count; ++i) {
    const ToulanjiModel& record = list[i];
    if (i > 0) text += RECORD_SEPARATOR;
    // A share of the balls thrown: never stored above the whole.
    float ratio = std::isfinite(record.hitRatio) ? std::min(record.hitRatio, 1.0f) : 0.0f;
    text += RecordName(record.name);
    text += FIELD_SEPARATOR;
    text += NumberText::FormatInt(record.shootCount);
    text += FIELD_SEPARATOR;
    text += NumberText::FormatFloatFixed(ratio);
    text += FIELD_SEPARATOR;
    text += NumberText::FormatInt(record.highScore);
  }
  return text;
}

void SaveRecords::LoadScoreHistory(std::vector<ToulanjiModel>& list) {
  std::string text = GameData::GetString(Key(DataKey::ScoreHistory), "");
  // With no history the caller's list stays as it was.
  if (text.empty()) return;
  for (ToulanjiModel& record : ParseScoreHistory(text, GameData::log())) {
    list.push_back(std::move(record));
  }
}

void SaveRecords::SaveScoreHistory(const std::vector<ToulanjiModel>& list) {
  GameData::SetString(Key(DataKey::ScoreHistory), FormatScoreHistory(list));
}

}  // namespace swish
