// The game's only persistent storage: one process-wide table from text keys to
// typed values (text, 32-bit integer, 32-bit float, boolean), loaded from the
// encrypted "GameStatus.txt" of the persistent data folder on its first use in a
// run and written back whole by Flush.
//
// The store needs the engine's platform (data folder, device identifier) and log:
// the app binds them at start-up, tests bind an engine with a temporary folder.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game/persistence/StringEncryption.h"

namespace swish {

class Log;
class Platform;

class GameData {
 public:
  using Value = std::variant<std::string, int32_t, float, bool>;

  static constexpr std::string_view PARAMETERS_SEPERATOR = ";";
  static constexpr std::string_view KEY_VALUE_SEPERATOR = ":";
  static constexpr bool isSaveToFile = true;
  static constexpr std::string_view FILE_NAME = "GameStatus.txt";
  // Where an unreadable save is kept before the first flush replaces it.
  static constexpr std::string_view UNREADABLE_SUFFIX = ".unreadable";
  // A save line longer than this cannot be one the game wrote.
  static constexpr size_t MAX_LINE_BYTES = 64u << 20;

  GameData() = delete;

  static void Bind(Platform& platform, Log& log);
  // Forgets the table, the load and the bindings.
  static void ResetStatics();

  static bool HasKey(std::string_view key);
  static void SetString(std::string_view key, std::string value);
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetBool(std::string_view key, bool value);
  // The text form of any stored value; nothing if the key is absent.
  static std::optional<std::string> GetString(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static int32_t GetInt(std::string_view key);
  static int32_t GetInt(std::string_view key, int32_t defaultValue);
  static float GetFloat(std::string_view key);
  static float GetFloat(std::string_view key, float defaultValue);
  static bool GetBool(std::string_view key);
  static bool GetBool(std::string_view key, bool defaultValue);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the whole table if it was changed in this run; true if the file was
  // written. A failed flush leaves the old file and keeps the table marked changed.
  static bool Flush();

  // Internal steps, public for tests.
  static std::string Serialize();
  // Adds the entries of `plaintext`; damaged pieces are skipped with a warning.
  // Returns the number of damaged pieces (0 for a clean text).
  static int Deserialize(std::string_view plaintext);
  static std::string EscapeNonSeperators(std::string_view text);
  static std::string DeEscapeNonSeperators(std::string_view text);
  static std::optional<Value> GetTypeValue(std::string_view typeName, std::string_view value);
  static std::string TextOf(const Value& value);
  static std::string_view TypeNameOf(const Value& value);

  static const std::string& fileName();
  static bool hashTableChanged();
  // True while the loaded file is unreadable or damaged and not yet kept aside.
  static bool pendingKeepAside();
  // The bound log, for the store's helpers; null if unbound.
  static Log* log();

  // Called after every flush that had something to write: the file and whether it
  // was written (the headless runner traces it).
  using FlushListener = std::function<void(const std::string& fileName, bool written)>;
  static void SetFlushListener(FlushListener listener);
  // Replaces the cipher of Flush, to exercise its failure path.
  using Encryptor = std::function<CipherResult(std::string_view plaintext)>;
  static void SetEncryptorForTests(Encryptor encryptor);

 private:
  static void EnsureLoaded();
  static void Put(std::string_view key, Value value);
  static const Value* Find(std::string_view key);
};

}  // namespace swish
