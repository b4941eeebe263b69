/*
 * Holds typed values in one in-memory table and carries them to and from a single encrypted line
 * on disk. The first access runs EnsureLoaded, which reads and decrypts the line and has
 * Deserialize fill the table; Put changes entries and marks the table as changed, and Flush
 * serializes, encrypts and replaces the file. This state sits in the one Store behind S(). A save
 * that could not be read in full is flagged at load and renamed by the next writing Flush. Bind
 * has to come before the first access, because the load happens once and would otherwise find no
 * data folder.
 */
#include "game/persistence/GameData.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "game/persistence/AtomicFile.h"
#include "game/persistence/NumberText.h"

namespace swish {
namespace {

// Both joins have a space on either side of the separator. Escaping puts a backslash between that
// space and the separator, so these three-character sequences cannot come from a key or a value.
constexpr std::string_view ENTRY_JOIN = " ; ";
constexpr std::string_view FIELD_JOIN = " : ";

// What the store keeps between calls, in one object so that ResetStatics can forget it by
// assigning a fresh Store. fileName is empty when there is no data folder, and pendingKeepAside
// stays true until the unreadable file has been renamed.
struct Store {
  Platform* platform = nullptr;
  Log* log = nullptr;
  bool loaded = false;
  std::map<std::string, GameData::Value, std::less<>> playerGameStatusHashtable;
  bool hashTableChanged = false;
  std::string serializedOutput;
  std::string serializedInput;
  std::string fileName;
  bool pendingKeepAside = false;
  GameData::FlushListener flushListener;
  GameData::Encryptor encryptor;
};

// Built on first use, so the store does not depend on the order of static initialisation.
Store& S() {
  static Store store;
  return store;
}

// The three log helpers stay silent while no log is bound.
void Info(const std::string& text) {
  if (S().log) S().log->Info(text);
}
void Warn(const std::string& text) {
  if (S().log) S().log->Warning(text);
}
void Error(const std::string& text) {
  if (S().log) S().log->Error(text);
}

// Damaged text can be megabytes long; the log gets a recognisable start of it.
std::string Excerpt(std::string_view text) {
  // A text of 100 bytes gives its first 64 and then "... (100 bytes)"; one of exactly 64 is shown
  // whole.
  constexpr size_t LIMIT = 64;
  if (text.size() <= LIMIT) return std::string(text);
  return std::string(text.substr(0, LIMIT)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Scans once from left to right and does not look again at text it has inserted, so replacing ":"
// with "\:" ends although the new text contains the old. `from` must not be empty: find would
// match at the same place for ever.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  while (true) {
    size_t at = text.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start));
    out.append(to);
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

// Gives one part more than there are separators, so a text without one, even an empty text, gives
// a single part. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) break;
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Folds just A to Z, so the outcome does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Missing is the normal state before the first save and needs no action; Unreadable means there
// may be a file whose contents must not be overwritten.
enum class ReadOutcome { Missing, Read, Unreadable };

// Reads up to the first line break, at most MAX_LINE_BYTES.
ReadOutcome ReadFirstLine(const std::string& path, std::string& line, std::string& problem) {
  // A failed lookup is reported through ec, which keeps a path that cannot be examined apart from
  // a file that is not there.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (ec) {
      problem = ec.message();
      return ReadOutcome::Unreadable;
    }
    return ReadOutcome::Missing;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot open it for reading";
    return ReadOutcome::Unreadable;
  }
  line.clear();
  char buffer[1 << 16];
  // A short last read sets the stream's fail state, but its gcount bytes are still used before the
  // loop ends.
  while (in) {
    in.read(buffer, sizeof buffer);
    std::string_view chunk(buffer, static_cast<size_t>(in.gcount()));
    size_t end = chunk.find_first_of("\r\n");  // a line break is CR, LF or CR LF
    // Without a line break `end` is npos, and substr takes the whole chunk.
    line.append(chunk.substr(0, end));
    // Tested after each chunk, so the line outgrows the limit by at most one 65536-byte buffer
    // before it is given up.
    if (line.size() > GameData::MAX_LINE_BYTES) {
      line.clear();
      problem =
          "its first line is longer than " + std::to_string(GameData::MAX_LINE_BYTES) + " bytes";
      return ReadOutcome::Unreadable;
    }
    if (end != std::string_view::npos) break;
  }
  // The end of the file sets eof and fail but not bad, so this catches real read errors. The
  // partial line is dropped so that it is not taken for a save.
  if (in.bad()) {
    line.clear();
    problem = "reading it failed";
    return ReadOutcome::Unreadable;
  }
  return ReadOutcome::Read;
}

void StripTrailingSpace(std::string& text) {
  while (!text.empty()) {
    char c = text.back();
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      text.pop_back();
    } else {
      break;
    }
  }
}

// The save goes through the one atomic writer; what fails is told as the save
// has always told it.
bool WriteSaveFile(const std::string& path, std::string_view contents) {
  const AtomicWrite w = WriteFileAtomically(path, contents);
  switch (w.failed) {
    case AtomicWrite::Failed::Opening:
      Warn("PlayerGameStatus::Flush() opening file for writing failed: " + path);
      return false;
    case AtomicWrite::Failed::Writing:
      Warn("PlayerGameStatus::Flush() writing file failed (" + w.reason + "): " + path);
      return false;
    case AtomicWrite::Failed::Replacing:
      Warn("PlayerGameStatus::Flush() replacing file failed (" + w.reason + "): " + path);
      return false;
    case AtomicWrite::Failed::Nothing:
      break;
  }
  // The new file is already in place here, so an unsynced folder earns a warning but does not turn
  // the save into a failure.
  if (w.folderUnsynced) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    Warn("PlayerGameStatus::Flush() syncing folder failed: " + (folder.empty() ? "." : folder));
  }
  return true;
}

// Moves a save that could not be read out of the way instead of overwriting it.
bool KeepUnreadableAside() {
  Store& s = S();
  const std::string aside = s.fileName + std::string(GameData::UNREADABLE_SUFFIX);
  // If the file has gone in the meantime there is nothing to protect, so ENOENT does not stop the
  // flush. Other errors do, and the flag stays set so that the next flush tries again.
  if (std::rename(s.fileName.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
    Error("PlayerGameStatus::Flush() keeping the unreadable save aside failed (" +
          std::string(std::strerror(errno)) + "), not replacing it: " + s.fileName);
    return false;
  }
  Warn("PlayerGameStatus: the unreadable save was kept as " + aside);
  s.pendingKeepAside = false;
  return true;
}

void NotifyFlush(bool written) {
  if (S().flushListener) S().flushListener(S().fileName, written);
}

}  // namespace

// Keeps pointers, not copies: platform and log must stay alive until ResetStatics or another Bind.
// The cipher is bound here too, so that it is ready when the first load asks for its key.
void GameData::Bind(Platform& platform, Log& log) {
  S().platform = &platform;
  S().log = &log;
  StringEncryption::Bind(platform);
}

// Also drops the flush listener and the test encryptor. Changes not yet flushed are lost, and the
// next access loads again.
void GameData::ResetStatics() {
  S() = Store{};
  StringEncryption::ResetStatics();
}

void GameData::EnsureLoaded() {
  Store& s = S();
  if (s.loaded) return;
  // Set before the work starts, so a failed load is not repeated in this run; the table then
  // simply starts empty.
  s.loaded = true;
  s.playerGameStatusHashtable.clear();
  s.hashTableChanged = false;
  s.serializedOutput.clear();
  s.serializedInput.clear();
  s.pendingKeepAside = false;
  std::string folder = s.platform ? s.platform->persistentDataPath() : std::string();
  if (folder.empty()) {
    s.fileName.clear();
    Warn("PlayerGameStatus: no persistent data folder; nothing will be saved");
    return;
  }
  s.fileName = folder + "/" + std::string(FILE_NAME);
  Info("path==> " + s.fileName);

  std::string problem;
  ReadOutcome outcome = ReadFirstLine(s.fileName, s.serializedInput, problem);
  const std::string keptAs = s.fileName + std::string(UNREADABLE_SUFFIX);
  // Nothing is renamed yet. If the run never flushes a change, the file stays where it is.
  if (outcome == ReadOutcome::Unreadable) {
    s.pendingKeepAside = true;
    Error("PlayerGameStatus: the save cannot be read (" + problem + "); it will be kept as " +
          keptAs + " before the next save: " + s.fileName);
    return;
  }
  StripTrailingSpace(s.serializedInput);
  // A line of nothing but white space counts as an empty save: no entries, and nothing to keep
  // aside.
  if (s.serializedInput.empty()) return;
  CipherResult plain = StringEncryption::TryDecrypt(s.serializedInput, StringEncryption::key());
  if (!plain.ok) {
    s.serializedInput.clear();
    s.pendingKeepAside = true;
    Error("PlayerGameStatus: the save cannot be decrypted (" + plain.error +
          "); it will be kept as " + keptAs + " before the next save: " + s.fileName);
    return;
  }
  s.serializedInput = std::move(plain.text);
  // Deserialize fills the table without setting hashTableChanged, so loading alone gives Flush
  // nothing to write. Intact entries stay usable when others were damaged.
  int damaged = Deserialize(s.serializedInput);
  if (damaged > 0) {
    s.pendingKeepAside = true;
    Error("PlayerGameStatus: " + std::to_string(damaged) +
          " damaged pieces of the save were skipped; it will be kept as " + keptAs +
          " before the next save: " + s.fileName);
  }
}

// Turns "a : b" into "a \: b", which no longer contains FIELD_JOIN. The order of the two
// replacements does not matter, since neither inserts the character the other looks for.
std::string GameData::EscapeNonSeperators(std::string_view text) {
  return ReplaceAll(ReplaceAll(text, ":", "\\:"), ";", "\\;");
}

// Has to run on single fields after splitting; earlier, the restored separators would be split on.
// Backslashes need no escape of their own, because each separator gains exactly one and loses it
// here: "\:" becomes "\\:" and then "\:" again.
std::string GameData::DeEscapeNonSeperators(std::string_view text) {
  return ReplaceAll(ReplaceAll(text, "\\:", ":"), "\\;", ";");
}

std::string GameData::TextOf(const Value& value) {
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  if (auto* number = std::get_if<int32_t>(&value)) return NumberText::FormatInt(*number);
  if (auto* real = std::get_if<float>(&value)) return NumberText::FormatFloat(*real);
  return std::get<bool>(value) ? "True" : "False";
}

// Relies on the order of the alternatives in Value: text, integer, float, boolean. The names go
// into the save and must match those GetTypeValue compares with, or stored entries are refused at
// the next load.
std::string_view GameData::TypeNameOf(const Value& value) {
  switch (value.index()) {
    case 0:
      return "System.String";
    case 1:
      return "System.Int32";
    case 2:
      return "System.Single";
    default:
      return "System.Boolean";
  }
}

// Expects a value that is already de-escaped. The type name decides alone, so "5" marked
// System.String stays text. An empty result makes Deserialize count the piece as damaged.
std::optional<GameData::Value> GameData::GetTypeValue(std::string_view typeName,
                                                      std::string_view value) {
  if (typeName == "System.String") return Value(std::string(value));
  if (typeName == "System.Int32") {
    if (auto number = NumberText::ParseInt32(value)) return Value(*number);
    Warn("PlayerGameStatus::Deserialize() not a System.Int32: " + Excerpt(value));
    return std::nullopt;
  }
  if (typeName == "System.Boolean") {
    if (EqualsIgnoreCase(value, "True")) return Value(true);
    if (EqualsIgnoreCase(value, "False")) return Value(false);
    Warn("PlayerGameStatus::Deserialize() not a System.Boolean: " + Excerpt(value));
    return std::nullopt;
  }
  if (typeName == "System.Single") {
    if (auto real = NumberText::ParseFloat(value)) return Value(*real);
    Warn("PlayerGameStatus::Deserialize() not a System.Single: " + Excerpt(value));
    return std::nullopt;
  }
  Error("Unsupported type: " + Excerpt(typeName));
  return std::nullopt;
}

// Walks the map in key order, so equal tables give equal text. With "a" true and "n" 5 the result
// is "a : True : System.Boolean ; n : 5 : System.Int32".
std::string GameData::Serialize() {
  Store& s = S();
  s.serializedOutput.clear();
  for (const auto& [key, value] : s.playerGameStatusHashtable) {
    // Works as a test for the first entry because even an empty key adds two joins and a type
    // name.
    if (!s.serializedOutput.empty()) s.serializedOutput += ENTRY_JOIN;
    s.serializedOutput += EscapeNonSeperators(key);
    s.serializedOutput += FIELD_JOIN;
    s.serializedOutput += EscapeNonSeperators(TextOf(value));
    s.serializedOutput += FIELD_JOIN;
    s.serializedOutput += TypeNameOf(value);
  }
  return s.serializedOutput;
}

// Entries already in the table stay unless the text has the same key. Without the early return,
// Split would turn the empty text into one empty piece, counted as damage.
int GameData::Deserialize(std::string_view plaintext) {
  // An empty table is written as the empty text.
  if (plaintext.empty()) return 0;
  Store& s = S();
  int damaged = 0;
  // Holds the keys of this text alone, so overwriting an entry that was in the table before is not
  // taken for a duplicate.
  std::set<std::string, std::less<>> seen;
  for (std::string_view piece : Split(plaintext, ENTRY_JOIN)) {
    std::vector<std::string_view> fields = Split(piece, FIELD_JOIN);
    if (fields.size() != 3) {
      Warn("PlayerGameStatus::Deserialize() parameterContent has " + std::to_string(fields.size()) +
           " elements");
      ++damaged;
      continue;
    }
    std::string key = DeEscapeNonSeperators(fields[0]);
    std::optional<Value> value = GetTypeValue(fields[2], DeEscapeNonSeperators(fields[1]));
    if (!value) {
      ++damaged;
      continue;
    }
    // A repeated key raises the count but is not skipped: the later value still replaces the
    // earlier one below.
    if (!seen.insert(key).second) {
      Warn("PlayerGameStatus::Deserialize() key occurs twice, the last value is kept: " +
           Excerpt(key));
      ++damaged;
    }
    s.playerGameStatusHashtable.insert_or_assign(std::move(key), std::move(*value));
  }
  return damaged;
}

// The load has to come first: it clears the table and the changed mark, so an entry stored before
// it would be lost. Storing an equal value marks the table as changed too.
void GameData::Put(std::string_view key, Value value) {
  EnsureLoaded();
  S().playerGameStatusHashtable.insert_or_assign(std::string(key), std::move(value));
  S().hashTableChanged = true;
}

// The pointer leads into the map. It survives the adding of other keys, but not the removal of its
// own entry.
const GameData::Value* GameData::Find(std::string_view key) {
  EnsureLoaded();
  auto& table = S().playerGameStatusHashtable;
  auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

bool GameData::HasKey(std::string_view key) {
  return Find(key) != nullptr;
}

void GameData::SetString(std::string_view key, std::string value) {
  Put(key, std::move(value));
}
void GameData::SetInt(std::string_view key, int32_t value) {
  Put(key, value);
}
void GameData::SetFloat(std::string_view key, float value) {
  Put(key, value);
}
void GameData::SetBool(std::string_view key, bool value) {
  Put(key, value);
}

std::optional<std::string> GameData::GetString(std::string_view key) {
  const Value* value = Find(key);
  if (!value) return std::nullopt;
  return TextOf(*value);
}

// An absent key is stored with the default, so this read can mark the table as changed and give
// the next Flush something to write. The other getters with a default do the same.
std::string GameData::GetString(std::string_view key, std::string_view defaultValue) {
  if (const Value* value = Find(key)) return TextOf(*value);
  Put(key, std::string(defaultValue));
  return std::string(defaultValue);
}

// A getter asked for another kind than the key holds answers as if it were absent.
int32_t GameData::GetInt(std::string_view key) {
  const Value* value = Find(key);
  const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr;
  return number ? *number : 0;
}

// A key of another kind gives the default but keeps its value: the text "5" read here with default
// 3 gives 3 and stays "5".
int32_t GameData::GetInt(std::string_view key, int32_t defaultValue) {
  const Value* value = Find(key);
  if (!value) {
    Put(key, defaultValue);
    return defaultValue;
  }
  const int32_t* number = std::get_if<int32_t>(value);
  return number ? *number : defaultValue;
}

float GameData::GetFloat(std::string_view key) {
  const Value* value = Find(key);
  const float* real = value ? std::get_if<float>(value) : nullptr;
  return real ? *real : 0.0f;
}

// Nothing is converted: an integer 2 under the key gives the default, not 2.0.
float GameData::GetFloat(std::string_view key, float defaultValue) {
  const Value* value = Find(key);
  if (!value) {
    Put(key, defaultValue);
    return defaultValue;
  }
  const float* real = std::get_if<float>(value);
  return real ? *real : defaultValue;
}

bool GameData::GetBool(std::string_view key) {
  const Value* value = Find(key);
  const bool* flag = value ? std::get_if<bool>(value) : nullptr;
  return flag ? *flag : false;
}

bool GameData::GetBool(std::string_view key, bool defaultValue) {
  const Value* value = Find(key);
  if (!value) {
    Put(key, defaultValue);
    return defaultValue;
  }
  const bool* flag = std::get_if<bool>(value);
  return flag ? *flag : defaultValue;
}

void GameData::DeleteKey(std::string_view key) {
  EnsureLoaded();
  auto& table = S().playerGameStatusHashtable;
  if (auto it = table.find(key); it != table.end()) table.erase(it);
}

void GameData::DeleteAll() {
  EnsureLoaded();
  S().playerGameStatusHashtable.clear();
}

// Encryption comes before anything on disk is touched, and an unreadable save is renamed before
// the write that would replace it; a failure at either step leaves the old file in place. The
// changed mark is not cleared on success, so later calls in the same run write again.
bool GameData::Flush() {
  EnsureLoaded();
  Store& s = S();
  if (!s.hashTableChanged) return false;
  Serialize();
  CipherResult cipher =
      s.encryptor ? s.encryptor(s.serializedOutput)
                  : StringEncryption::TryEncrypt(s.serializedOutput, StringEncryption::key());
  if (!cipher.ok) {
    Warn("PlayerGameStatus::Flush() encryption failed (" + cipher.error +
         "), the save file is left as it was: " + s.fileName);
    NotifyFlush(false);
    return false;
  }
  if (s.fileName.empty()) {
    Warn("PlayerGameStatus::Flush() no save file to write");
    NotifyFlush(false);
    return false;
  }
  std::error_code ec;
  // ec is not examined: if the folder cannot be made, the write below fails and reports it.
  std::filesystem::create_directories(std::filesystem::path(s.fileName).parent_path(), ec);
  if (s.pendingKeepAside && !KeepUnreadableAside()) {
    NotifyFlush(false);
    return false;
  }
  // The newline ends the line that ReadFirstLine takes. The cipher text must hold no CR or LF of
  // its own, or the next load would stop there.
  if (!WriteSaveFile(s.fileName, cipher.text + "\n")) {
    NotifyFlush(false);
    return false;
  }
  s.serializedOutput.clear();
  NotifyFlush(true);
  return true;
}

// Loads first because the load sets the path. The result is empty without a data folder, and it
// refers to the Store's own string, which ResetStatics clears.
const std::string& GameData::fileName() {
  EnsureLoaded();
  return S().fileName;
}

bool GameData::hashTableChanged() {
  EnsureLoaded();
  return S().hashTableChanged;
}

bool GameData::pendingKeepAside() {
  EnsureLoaded();
  return S().pendingKeepAside;
}

Log* GameData::log() {
  return S().log;
}

void GameData::SetFlushListener(FlushListener listener) {
  S().flushListener = std::move(listener);
}

// An empty function brings back the regular cipher.
void GameData::SetEncryptorForTests(Encryptor encryptor) {
  S().encryptor = std::move(encryptor);
}

}  // namespace swish
