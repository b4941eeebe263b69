/*
 * Drives the key-value save store through its static calls and checks the file it leaves on disk.
 * A Set call changes a table in memory; Flush turns that table into one line of text, encrypts it
 * with the device id and writes it, and after Restart the next access loads the file afresh.
 * Loading happens at first use, so the tests for damaged files write their bytes before they touch
 * the store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SaveFixture.h"
#include "engine/Log.h"
#include "game/persistence/GameData.h"

namespace swish::testing {
namespace {

namespace fs = std::filesystem;

class GameDataTest : public SaveFixture {};

TEST_F(GameDataTest, FirstRunReadsDefaultsAndStoresOnlyWhatIsAskedWithADefault) {
  LogCapture capture(log_);
  EXPECT_EQ(GameData::GetInt("HighScore"), 0);
  EXPECT_EQ(GameData::GetFloat("Ratio"), 0.0f);
  EXPECT_FALSE(GameData::GetBool("Sound"));
  EXPECT_FALSE(GameData::GetString("ScoreHistory").has_value());
  // Reads without a default store nothing, so the table counts as unchanged and Flush returns
  // false without creating a file.
  EXPECT_FALSE(GameData::hashTableChanged());
  EXPECT_FALSE(GameData::Flush());
  EXPECT_FALSE(fs::exists(SavePath()));
  EXPECT_TRUE(capture.Contains("path==> " + SavePath().string()));

  // Passing a default stores it when the key is absent, which gives the next Flush something to
  // write.
  EXPECT_TRUE(GameData::GetBool("isFirst", true));
  EXPECT_TRUE(GameData::HasKey("isFirst"));
  EXPECT_TRUE(GameData::Flush());
  EXPECT_TRUE(fs::exists(SavePath()));
  EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0);
}

// Keys in ordinal order, each as "key : value : type", joined by " ; ", with
// the separators inside texts escaped; the file is that line encrypted.
TEST_F(GameDataTest, WritesSortedKeyValueTypeEntriesWithEscapedSeparators) {
  GameData::SetBool("Sound", true);
  GameData::SetInt("HighScore", 35);
  GameData::SetInt("CupCount", -2);
  GameData::SetString("name", "a:b;c");
  GameData::SetString("ScoreHistory", "");
  GameData::SetFloat("f", 0.5f);
  ASSERT_TRUE(GameData::Flush());

  // Capitals sort before small letters, so "Sound" precedes "f". An empty text keeps its field,
  // which leaves two blanks between the colons.
  const std::string expected =
      "CupCount : -2 : System.Int32 ; HighScore : 35 : System.Int32 ; "
      "ScoreHistory :  : System.String ; Sound : True : System.Boolean ; "
      "f : 0.5 : System.Single ; name : a\\:b\\;c : System.String";
  EXPECT_EQ(SavedPlaintext(), expected);
  const std::string file = ReadFile(SavePath());
  // This comparison relies on encryption being repeatable: the same text and key must give the
  // same bytes.
  EXPECT_EQ(file, Encrypt(expected) + "\n");
}

TEST_F(GameDataTest, EveryKindAndAwkwardTextSurvivesARestart) {
  GameData::SetString("a:b;c", "a:b;c");
  GameData::SetString("spaced", "x : y ; z");
  // Blank, backslash, blank: the load must neither trim the ends nor take the backslash for the
  // start of an escape.
  GameData::SetString("edges", " \\ ");
  GameData::SetString("玩家1", "中文");
  GameData::SetInt("玩家2", 7);
  GameData::SetInt("min", INT32_MIN);
  GameData::SetFloat("ratio", 0.1f);
  GameData::SetBool("Review", false);
  GameData::SetString("empty", "");
  ASSERT_TRUE(GameData::Flush());

  Restart();
  LogCapture capture(log_);
  EXPECT_EQ(GameData::GetString("a:b;c"), "a:b;c");
  EXPECT_EQ(GameData::GetString("spaced"), "x : y ; z");
  EXPECT_EQ(GameData::GetString("edges"), " \\ ");
  EXPECT_EQ(GameData::GetString("玩家1"), "中文");
  EXPECT_EQ(GameData::GetInt("玩家2"), 7);
  EXPECT_FALSE(GameData::HasKey("玩家"));
  EXPECT_EQ(GameData::GetInt("min"), INT32_MIN);
  // The comparison is exact, so the written text must carry enough digits to give back the same
  // float.
  EXPECT_EQ(GameData::GetFloat("ratio"), 0.1f);
  EXPECT_TRUE(GameData::HasKey("Review"));
  // The default is the opposite of the stored value, so false can only have come from the file.
  EXPECT_FALSE(GameData::GetBool("Review", true));
  EXPECT_EQ(GameData::GetString("empty", "default"), "");
  EXPECT_FALSE(GameData::hashTableChanged());
  EXPECT_FALSE(GameData::pendingKeepAside());
  EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0);
}

TEST_F(GameDataTest, EveryFlushOfARunRewritesTheFileOnceChanged) {
  GameData::SetInt("HighScore", 3);
  ASSERT_TRUE(GameData::Flush());
  // With the file gone, its return shows that Flush writes again although nothing was set since
  // the last one.
  fs::remove(SavePath());
  EXPECT_TRUE(GameData::Flush());
  EXPECT_TRUE(fs::exists(SavePath()));

  Restart();
  EXPECT_EQ(GameData::GetInt("HighScore"), 3);
  fs::remove(SavePath());
  EXPECT_FALSE(GameData::Flush());  // loaded, nothing set: the file is not touched
  EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(GameDataTest, SettingAnotherKindReplacesTheKind) {
  GameData::SetInt("k", 5);
  GameData::SetString("k", "five");
  EXPECT_EQ(GameData::GetString("k"), "five");
  // The entry now holds text, and "five" does not read as a number, so the int getter gives 0.
  EXPECT_EQ(GameData::GetInt("k"), 0);
  GameData::Flush();
  EXPECT_EQ(SavedPlaintext(), "k : five : System.String");
  GameData::SetBool("b", true);
  EXPECT_EQ(GameData::GetString("b"), "True");
  GameData::DeleteKey("b");
  EXPECT_FALSE(GameData::HasKey("b"));
  GameData::DeleteAll();
  EXPECT_FALSE(GameData::HasKey("k"));
  GameData::Flush();
  // An emptied table is still written, as the encryption of an empty text, and the load after
  // Restart must accept that as a valid save.
  EXPECT_EQ(SavedPlaintext(), "");
  Restart();
  EXPECT_FALSE(GameData::HasKey("k"));
  EXPECT_FALSE(GameData::pendingKeepAside());
}

TEST_F(GameDataTest, OnlyTheFirstLineIsReadAndTheNextWriteLeavesOne) {
  WriteFile(SavePath(), Encrypt("HighScore : 9 : System.Int32") + "\n" +
                            Encrypt("HighScore : 1 : System.Int32") + "\njunk\n");
  EXPECT_EQ(GameData::GetInt("HighScore"), 9);
  GameData::SetInt("CurNum", 4);
  ASSERT_TRUE(GameData::Flush());
  const std::string file = ReadFile(SavePath());
  // The first newline is also the last byte, so the file holds exactly one line.
  EXPECT_EQ(file.find('\n'), file.size() - 1);
  // Extra lines do not count as damage, so no copy is kept aside.
  EXPECT_FALSE(fs::exists(UnreadablePath()));
}

TEST_F(GameDataTest, TheFolderIsCreatedAndNoTemporaryFileIsLeft) {
  fs::path nested = folder_ / "a" / "b";
  platform_.SetDataFolder(nested.string());
  // Makes the store start over with the folder just set.
  Restart();
  GameData::SetBool("Sound", true);
  ASSERT_TRUE(GameData::Flush());
  EXPECT_TRUE(fs::exists(nested / "GameStatus.txt"));
  int files = 0;
  for (auto& entry : fs::directory_iterator(nested)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

struct DamagedCase {
  const char* what;
  // A plain function pointer, so the lambdas in DAMAGED convert to it only as long as they capture
  // nothing.
  std::string (*line)(const SaveFixture&);  // the file's bytes
  bool unreadable;                          // kept aside before the first flush
  const char* key;                          // an entry that still loads, or null
  // Compared with GetInt(key); ignored when key is null.
  int value;
};

// GoogleTest finds this by argument-dependent lookup and prints it for the parameter in place of
// its raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.what << (c.unreadable ? ", kept aside" : ", readable");
  if (c.key) *os << ", " << c.key << " = " << c.value;
}

class DamagedSaveTest : public SaveFixture, public ::testing::WithParamInterface<DamagedCase> {
 public:
  // Public and static because the lambdas in DAMAGED call it from outside the class.
  static std::string Enc(const std::string& plain) {
    return StringEncryption::Encrypt(plain, DEVICE_ID);
  }
};

// A file is unreadable as soon as one entry is lost or repeated, even if others load; stray
// blanks, line ends or an empty line are not damage. So a row can expect both a kept copy and
// HighScore = 8.
const DamagedCase DAMAGED[] = {
    {"empty file", [](const SaveFixture&) { return std::string(); }, false, nullptr, 0},
    {"empty line", [](const SaveFixture&) { return std::string("\n"); }, false, nullptr, 0},
    {"CRLF and trailing blanks",
     [](const SaveFixture&) {
       return DamagedSaveTest::Enc("HighScore : 8 : System.Int32") + " \t\r\n";
     },
     false, "HighScore", 8},
    {"a lone CR before a second line",
     [](const SaveFixture&) {
       return DamagedSaveTest::Enc("HighScore : 8 : System.Int32") + "\rjunk\n";
     },
     false, "HighScore", 8},
    {"truncated cipher text",
     [](const SaveFixture&) {
       std::string c = DamagedSaveTest::Enc(
           "HighScore : 8 : System.Int32 ; Sound : True : "
           "System.Boolean");
       return c.substr(0, c.size() - 5) + "\n";
     },
     true, nullptr, 0},
    {"another device's key",
     [](const SaveFixture&) {
       return StringEncryption::Encrypt("HighScore : 8 : System.Int32", "other-device") + "\n";
     },
     true, nullptr, 0},
    {"binary junk",
     [](const SaveFixture&) {
       std::string junk;
       // The third byte is (2 * 131 + 7) & 0xFF = 13, a carriage return, so the junk holds an
       // early line end; the kept copy must still contain all 4096 bytes.
       for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 131 + 7) & 0xFF);
       return junk;
     },
     true, nullptr, 0},
    {"a line of many megabytes",
     [](const SaveFixture&) { return std::string(12u << 20, 'A') + "\n"; }, true, nullptr, 0},
    {"a line longer than any save",
     [](const SaveFixture&) { return std::string(GameData::MAX_LINE_BYTES + 10, 'A'); }, true,
     nullptr, 0},
    {"the text a failed decryption used to give",
     [](const SaveFixture&) { return DamagedSaveTest::Enc("Wrong Input. bad") + "\n"; }, true,
     nullptr, 0},
    {"too few and too many fields",
     [](const SaveFixture&) {
       // The first entry has two fields and the last has four; only the middle one has the three
       // that are needed.
       return DamagedSaveTest::Enc("a : 1 ; HighScore : 8 : System.Int32 ; b : 1 : 2 : x") + "\n";
     },
     true, "HighScore", 8},
    {"numbers that do not parse",
     [](const SaveFixture&) {
       // A fraction and an oversized number as ints, "yes" as a boolean and a decimal comma are
       // each dropped without stopping the entries after them.
       return DamagedSaveTest::Enc(
                  "a : 1.5 : System.Int32 ; b : 99999999999 : System.Int32 ; c : yes : "
                  "System.Boolean ; d : 1,5 : System.Single ; HighScore : 8 : System.Int32") +
              "\n";
     },
     true, "HighScore", 8},
    {"unknown type name",
     [](const SaveFixture&) {
       return DamagedSaveTest::Enc("a : 1 : System.Int64 ; HighScore : 8 : System.Int32") + "\n";
     },
     true, "HighScore", 8},
    {"a key twice keeps the last value",
     [](const SaveFixture&) {
       return DamagedSaveTest::Enc("HighScore : 1 : System.Int32 ; HighScore : 8 : System.Int32") +
              "\n";
     },
     true, "HighScore", 8},
};

TEST_P(DamagedSaveTest, LoadsWhatItCanAndKeepsTheFileAsideOnce) {
  const DamagedCase& c = GetParam();
  const std::string original = c.line(*this);
  WriteFile(SavePath(), original);
  LogCapture capture(log_);

  if (c.key) {
    EXPECT_EQ(GameData::GetInt(c.key), c.value);
  }
  // For rows without a key this is the first access, so the file is loaded here.
  EXPECT_EQ(GameData::pendingKeepAside(), c.unreadable);
  EXPECT_EQ(capture.Count(LogLevel::Error) > 0, c.unreadable);
  // Loading a damaged file is not a change by itself; the Set below is what lets Flush write.
  EXPECT_FALSE(GameData::hashTableChanged());

  // The store stays usable and its first flush keeps the damaged file aside.
  GameData::SetBool("Sound", true);
  ASSERT_TRUE(GameData::Flush());
  EXPECT_EQ(fs::exists(UnreadablePath()), c.unreadable);
  if (c.unreadable) {
    // Compared inside EXPECT_TRUE, so a failure does not print contents that may run to megabytes.
    EXPECT_TRUE(ReadFile(UnreadablePath()) == original);
  }
  EXPECT_EQ(SavedPlaintext().find("Wrong Input"), std::string::npos);

  // Once: a later flush leaves the kept file alone.
  if (c.unreadable) WriteFile(UnreadablePath(), "kept");
  GameData::SetInt("CurNum", 1);
  ASSERT_TRUE(GameData::Flush());
  if (c.unreadable) {
    EXPECT_EQ(ReadFile(UnreadablePath()), "kept");
  }

  Restart();
  EXPECT_TRUE(GameData::GetBool("Sound"));
  if (c.key) {
    // The entry that survived the damage was written back together with the new values.
    EXPECT_EQ(GameData::GetInt(c.key), c.value);
  }
  EXPECT_FALSE(GameData::pendingKeepAside());
}

INSTANTIATE_TEST_SUITE_P(Inputs, DamagedSaveTest, ::testing::ValuesIn(DAMAGED),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p) {
                             // Test names may hold only letters, digits and underscores, so
                             // "another device's key" becomes "another_device_s_key". The cast
                             // matters because isalnum is undefined for negative char values.
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST_F(GameDataTest, MalformedEntryLogsItsFieldCountAndUnsupportedTypeLogsOneError) {
  WriteFile(SavePath(), Encrypt("a : b : c : d") + "\n");
  LogCapture capture(log_);
  // Called only to trigger the load; its result does not matter.
  GameData::HasKey("a");
  EXPECT_TRUE(capture.Contains("PlayerGameStatus::Deserialize() parameterContent has 4 elements"));
  Restart();
  WriteFile(SavePath(), Encrypt("a : 1 : System.Decimal") + "\n");
  LogCapture second(log_);
  GameData::HasKey("a");
  EXPECT_EQ(second.Count(LogLevel::Error, "Unsupported type: System.Decimal"), 1);
}

// A flush that cannot write leaves the old save whole and tries again next time.
TEST_F(GameDataTest, AFailedFlushLeavesTheOldFileAndStaysPending) {
  GameData::SetInt("HighScore", 10);
  ASSERT_TRUE(GameData::Flush());
  const std::string before = ReadFile(SavePath());

  GameData::SetInt("HighScore", 20);
  // A directory under the temporary name blocks the write before the real save is touched.
  fs::create_directory(folder_ / "GameStatus.txt.tmp");  // the temporary file cannot be made
  LogCapture capture(log_);
  EXPECT_FALSE(GameData::Flush());
  EXPECT_TRUE(capture.Contains("PlayerGameStatus::Flush() opening file for writing failed: " +
                               SavePath().string()));
  EXPECT_EQ(ReadFile(SavePath()), before);
  EXPECT_TRUE(GameData::hashTableChanged());

  fs::remove(folder_ / "GameStatus.txt.tmp");
  // Writes 20 without another Set, because the failed flush left the change pending.
  EXPECT_TRUE(GameData::Flush());
  Restart();
  EXPECT_EQ(GameData::GetInt("HighScore"), 20);
}

TEST_F(GameDataTest, AFailedEncryptionNeverReplacesAGoodSave) {
  GameData::SetInt("HighScore", 10);
  ASSERT_TRUE(GameData::Flush());
  const std::string before = ReadFile(SavePath());

  // Stands in for the cipher and reports failure with an empty text, which must not reach the
  // file.
  GameData::SetEncryptorForTests([](std::string_view) {
    return CipherResult{false, "", "cipher unavailable"};
  });
  int flushes = 0, written = 0;
  GameData::SetFlushListener([&](const std::string&, bool ok) {
    ++flushes;
    written += ok;
  });
  GameData::SetInt("HighScore", 20);
  LogCapture capture(log_);
  EXPECT_FALSE(GameData::Flush());
  EXPECT_EQ(ReadFile(SavePath()), before);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "cipher unavailable"), 1);
  EXPECT_TRUE(GameData::hashTableChanged());

  // Null brings the normal encryption back.
  GameData::SetEncryptorForTests(nullptr);
  EXPECT_TRUE(GameData::Flush());
  // The listener hears of the failed flush too, with ok false, so two calls add up to one write.
  EXPECT_EQ(flushes, 2);
  EXPECT_EQ(written, 1);
}

TEST_F(GameDataTest, WithoutADataFolderTheStoreWorksInMemory) {
  platform_.SetDataFolder("");
  Restart();
  LogCapture capture(log_);
  GameData::SetInt("HighScore", 4);
  EXPECT_EQ(GameData::GetInt("HighScore"), 4);
  // With nowhere to write, Flush fails and a warning is logged, while the value stays readable in
  // memory.
  EXPECT_FALSE(GameData::Flush());
  EXPECT_GT(capture.Count(LogLevel::Warning), 0);
}

TEST_F(GameDataTest, ALargeValidSaveLoads) {
  // 3 MiB of text must still fit GameData::MAX_LINE_BYTES once encrypted; too low a limit would
  // turn this valid save into an unreadable one.
  const std::string big(3u << 20, 'n');
  GameData::SetString("big", big);
  ASSERT_TRUE(GameData::Flush());
  Restart();
  EXPECT_EQ(GameData::GetString("big"), big);
  EXPECT_FALSE(GameData::pendingKeepAside());
}

}  // namespace
}  // namespace swish::testing
