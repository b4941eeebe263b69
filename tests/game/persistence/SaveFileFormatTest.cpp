// The save file as other tools and other locales see it.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

#include "SaveFixture.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveRecords.h"

namespace swish::testing {
namespace {

// The shell's lookup exits with 0 only if it finds the tool.
bool HaveOpenssl() {
  return std::system("command -v openssl >/dev/null 2>&1") == 0;
}

// Collects all the command prints to standard output. The exit status is not looked at, and a pipe
// that can't be opened gives an empty string, so a failure shows up only when the caller compares
// the text.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class SaveFileFormatTest : public SaveFixture {};

TEST_F(SaveFileFormatTest, TheOpensslToolOpensTheSaveAndWritesOneWeRead) {
  if (!HaveOpenssl()) GTEST_SKIP() << "no openssl on PATH";
  GameData::SetBool("isFirst", false);
  GameData::SetBool("Sound", true);
  GameData::SetInt("玩家1", 12);
  ASSERT_TRUE(GameData::Flush());

  // The tool takes the raw key in hex, so the key derived from the device id is handed over in
  // that form.
  const std::string key = StringEncryption::KeyHex(DEVICE_ID);
  const std::string plain = RunCommand("openssl enc -des-ede3 -d -a -A -nosalt -K " + key +
                                       " -in '" + SavePath().string() + "' 2>&1");
  // Keys are expected in byte order, not in the order they were set: capital S, then small i, then
  // the high bytes of the Chinese name. An error message from the tool would land in this text too
  // and fail the comparison.
  EXPECT_EQ(plain,
            "Sound : True : System.Boolean ; isFirst : False : System.Boolean ; "
            "玩家1 : 12 : System.Int32");

  const auto input = folder_ / "plain.txt";
  WriteFile(input, "HighScore : 77 : System.Int32 ; Sound : False : System.Boolean");
  const std::string cipher = RunCommand("openssl enc -des-ede3 -e -a -A -nosalt -K " + key +
                                        " -in '" + input.string() + "'");
  // The tool is told to put its base64 on one line; the line end added here must not disturb
  // reading.
  WriteFile(SavePath(), cipher + "\n");
  // Drops the table in memory, so the values below can only come from the file.
  Restart();
  EXPECT_EQ(GameData::GetInt("HighScore"), 77);
  // A missing key also reads as false, so its presence is checked separately.
  EXPECT_TRUE(GameData::HasKey("Sound"));
  EXPECT_FALSE(GameData::GetBool("Sound"));
  EXPECT_FALSE(GameData::pendingKeepAside());
}

// A decimal comma in the process locale must not reach the stored text.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The byte 3 means groups of three digits: under this facet a plain stream would print 1234567
  // as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

// Puts both the C++ and the C locale back when the test ends, also when it ends early. The C
// locale's name is copied into a string because later setlocale calls may overwrite the returned
// buffer.
class LocaleGuard {
 public:
  LocaleGuard() : cpp_(std::locale()), c_(std::setlocale(LC_ALL, nullptr)) {}
  ~LocaleGuard() {
    // The C++ locale goes first: setting a named one globally also sets the C locale, which the
    // next line then puts right.
    std::locale::global(cpp_);
    std::setlocale(LC_ALL, c_.c_str());
    if (setLocPath_) unsetenv("LOCPATH");
  }
  // Tries the usual names of a German locale, then compiles one into `scratch`
  // when the system has the locale sources; false if neither works.
  bool SetGerman(const std::filesystem::path& scratch) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German"}) {
      if (std::setlocale(LC_ALL, name)) return true;
    }
    // A LOCPATH that is already set is left alone, so the destructor only has to unset one made
    // here.
    if (std::getenv("LOCPATH") || std::system("command -v localedef >/dev/null 2>&1") != 0) {
      return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(scratch, ec);
    const auto target = scratch / "de_DE.UTF-8";
    // A failing exit status is accepted if the compiled locale exists all the same.
    if (std::system(
            ("localedef -i de_DE -f UTF-8 '" + target.string() + "' >/dev/null 2>&1").c_str()) !=
            0 &&
        !std::filesystem::exists(target)) {
      return false;
    }
    setenv("LOCPATH", scratch.c_str(), 1);
    setLocPath_ = true;
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }

 private:
  std::locale cpp_;
  std::string c_;
  bool setLocPath_ = false;
};

// The thousands in the history and the seven-digit integer would show a grouping mark, and the
// fractions a decimal comma. The flushed values are read again by the caller after a restart.
void ExpectClassicNumbers() {
  GameData::SetFloat("f", 0.25f);
  GameData::SetInt("i", 1234567);
  ASSERT_TRUE(GameData::Flush());
  std::vector<ToulanjiModel> history = {{"Player", 40, 0.5f, 52}, {"Player", 1000, 0.125f, 1500}};
  EXPECT_EQ(SaveRecords::FormatScoreHistory(history), "Player,40,0.5,52#Player,1000,0.125,1500");
  auto back = SaveRecords::ParseScoreHistory("Player,12,0.25,9", nullptr);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].hitRatio, 0.25f);
}

TEST_F(SaveFileFormatTest, NumbersAreClassicWhateverTheLocale) {
  LocaleGuard guard;
  // The new locale takes ownership of the facet and deletes it.
  std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  ExpectClassicNumbers();
  const bool german = guard.SetGerman(folder_ / "locale");
  if (german) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
    EXPECT_STREQ(buffer, "0,5");  // the locale is really in force
    ExpectClassicNumbers();
  }
  // The guard is still alive here, so the file is also read back under the foreign locale.
  Restart();
  EXPECT_EQ(GameData::GetFloat("f"), 0.25f);
  EXPECT_EQ(GameData::GetInt("i"), 1234567);
  EXPECT_NE(SavedPlaintext().find("f : 0.25 : System.Single"), std::string::npos);
  // The skip comes last, so that the C++ locale's checks have run and can still fail the test.
  if (!german) GTEST_SKIP() << "no German C locale installed; only the C++ locale was checked";
}

}  // namespace
}  // namespace swish::testing
