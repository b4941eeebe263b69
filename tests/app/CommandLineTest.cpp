#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

// Keeps results independent of the computer running the tests: both data folders are fixed and the
// machine id path names no file, which is why Defaults can expect an empty deviceId. A test that
// needs another environment changes the returned copy or builds its own OptionDefaults.
OptionDefaults NoMachine() {
  OptionDefaults d;
  d.xdgDataHome = "/xdg";
  d.home = "/home/me";
  d.machineIdPath = "/nonexistent/machine-id";
  return d;
}

// The list starts at the first real argument, with no program name in front. The default for `d`
// is built afresh on each call, so no state passes between cases.
CommandLineResult Parse(std::vector<std::string> args, const OptionDefaults& d = NoMachine()) {
  return ParseCommandLine(args, d);
}

TEST(CommandLine, Defaults) {
  CommandLineResult r = Parse({});
  ASSERT_TRUE(r.ok()) << r.error;
  const AppOptions& o = r.options;
  EXPECT_FALSE(o.headless);
  EXPECT_FLOAT_EQ(o.dt, 1.0f / 60.0f);
  EXPECT_EQ(o.scene, "HomePage");
  EXPECT_EQ(o.host, "none");
  EXPECT_EQ(o.width, 480);
  EXPECT_EQ(o.height, 800);
  EXPECT_FALSE(o.seconds.has_value());
  // NoMachine sets both xdgDataHome and home, so this also shows that the XDG folder wins, with
  // "/swish" appended.
  EXPECT_EQ(o.dataDir, "/xdg/swish");
  EXPECT_EQ(o.deviceId, "");
  EXPECT_TRUE(o.trace.empty());
  EXPECT_TRUE(o.bare) << "nothing was given";
  // A single option is enough to clear `bare`, even one that leaves the scene and window size
  // alone.
  EXPECT_FALSE(Parse({"--seed", "1"}).options.bare);
}

TEST(CommandLine, DataFolderFallsBackToHomeAndDeviceIdIsTrimmed) {
  const TestFolder folder("cl");
  const std::filesystem::path& dir = folder.path();
  // The temporary stream closes at the end of this statement, so the text is on disk before Parse
  // reads it. It has blanks in front and two newlines behind, to exercise trimming at both ends.
  std::ofstream(dir / "machine-id") << "  0123abcd\n\n";
  // Starts from an empty OptionDefaults rather than NoMachine(), because a set xdgDataHome would
  // win and the fallback to home would not be reached.
  OptionDefaults d;
  d.home = "/home/me";
  d.machineIdPath = (dir / "machine-id").string();
  CommandLineResult r = Parse({}, d);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.options.dataDir, "/home/me/.local/share/swish");
  EXPECT_EQ(r.options.deviceId, "0123abcd");
}

TEST(CommandLine, EveryOption) {
  // Mixes the two spellings, `--dt=0.02` in one argument and the others with their value in the
  // next, and gives --host-setting twice to show that the settings accumulate.
  CommandLineResult r =
      Parse({"--headless",     "--script",  "a.swish",        "--seconds",
             "12.5",           "--dt=0.02", "--seed",         "18446744073709551615",
             "--data-dir",     "/tmp/d",    "--device-id",    "dev 1",
             "--scene",        "Scene2",    "--lang",         "en",
             "--host",         "simulated", "--host-setting", "isVip=true",
             "--host-setting", "note=a=b",  "--size",         "720x1280",
             "--trace",        "-",         "--screenshot",   "s.png",
             "--autoplay",     "--help",    "--render-scale", "0.5"});
  ASSERT_TRUE(r.ok()) << r.error;
  const AppOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.autoplay);
  EXPECT_TRUE(o.help);
  EXPECT_EQ(o.scriptPath, "a.swish");
  // Dereferencing is valid only because `seconds` was given; without the option it stays empty, as
  // Defaults checks.
  EXPECT_DOUBLE_EQ(*o.seconds, 12.5);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  // This is 2^64 - 1, the largest seed 64 bits can hold. Reading it through a double or a signed
  // type would not give it back exactly.
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.deviceId, "dev 1");
  EXPECT_EQ(o.scene, "Scene2");
  EXPECT_EQ(o.lang, "en");
  EXPECT_EQ(o.host, "simulated");
  EXPECT_EQ(o.hostSettings.at("isVip"), "true");
  // The split is at the first '=', so "note=a=b" gives the key "note" and keeps "a=b" whole as its
  // value.
  EXPECT_EQ(o.hostSettings.at("note"), "a=b");
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_EQ(o.trace, "-");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_FLOAT_EQ(o.renderScale, 0.5f);
}

TEST(CommandLine, RefusesWithAMessageNamingTheProblem) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // The numeric rows sit on both sides of what is accepted: a --dt of 0 or 1 is refused while
  // EveryOption passes 0.02, and a --render-scale of 0.2 or 1.5 is refused while 0.5 passes. "nan"
  // and "inf" need their own rows because common number parsers accept them.
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"stray"}, "unknown option 'stray'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--script"}, "--script needs a value"},
      {{"--seconds", "0"}, "'0' for --seconds"},
      {{"--seconds", "-3"}, "'-3' for --seconds"},
      {{"--seconds", "nan"}, "'nan' for --seconds"},
      {{"--seconds", "inf"}, "'inf' for --seconds"},
      {{"--seconds", "1e9"}, "'1e9' for --seconds"},
      {{"--seconds", "5s"}, "'5s' for --seconds"},
      {{"--dt", "0"}, "'0' for --dt"},
      {{"--dt", "1"}, "'1' for --dt"},
      {{"--dt", ""}, "'' for --dt"},
      {{"--seed", "-1"}, "'-1' for --seed"},
      {{"--seed", "99999999999999999999"}, "for --seed"},
      {{"--seed", "1.5"}, "for --seed"},
      {{"--lang", "fr"}, "'fr' for --lang"},
      {{"--host", "android"}, "'android' for --host"},
      {{"--host-setting", "novalue"}, "for --host-setting"},
      {{"--host-setting", "=x"}, "for --host-setting"},
      {{"--size", "480"}, "'480' for --size"},
      {{"--size", "0x800"}, "'0x800' for --size"},
      {{"--size", "480x-1"}, "for --size"},
      {{"--size", "99999x800"}, "for --size"},
      {{"--scene", ""}, "for --scene"},
      {{"--trace", ""}, "for --trace"},
      {{"--record", ""}, "for --record"},
      {{"--replay"}, "--replay needs a value"},
      {{"--date", "2026-02-30"}, "'2026-02-30' for --date"},
      {{"--date", "25.12.2026"}, "for --date"},
      {{"--verify", "CODE"}, "--verify needs a CODE and a FILE"},
      {{"--verify"}, "--verify needs a CODE and a FILE"},
      {{"--daily=1"}, "--daily takes no value"},
      {{"--render-scale", "0"}, "'0' for --render-scale"},
      {{"--render-scale", "0.2"}, "for --render-scale"},
      {{"--render-scale", "1.5"}, "for --render-scale"},
      {{"--render-scale", "half"}, "for --render-scale"},
  };
  for (const Case& c : cases) {
    CommandLineResult r = Parse(c.args);
    EXPECT_FALSE(r.ok()) << c.args[0];
    // Only a fragment is compared, so the rest of the wording may change as long as the message
    // still names the option or the offending value.
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}

TEST(CommandLine, RecordingAndDailyOptions) {
  // --verify takes two arguments, the code and then the file. 2024-02-29 is a real leap day and
  // passes, whereas the refusal table has 2026-02-30, which has the right shape but is no date.
  CommandLineResult r = Parse({"--record", "a.rec", "--replay=b.rec", "--daily", "--date",
                               "2024-02-29", "--verify", "20240229-C-3-0123456789ab", "c.rec"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.record, "a.rec");
  EXPECT_EQ(r.options.replay, "b.rec");
  EXPECT_TRUE(r.options.daily);
  EXPECT_EQ(r.options.date, "2024-02-29");
  EXPECT_EQ(r.options.verifyCode, "20240229-C-3-0123456789ab");
  EXPECT_EQ(r.options.verifyFile, "c.rec");
}

TEST(CommandLine, HelpListsEveryOption) {
  std::string help = CommandLineHelp();
  // "--host " ends in a blank because a plain "--host" would also be found inside "--host-setting"
  // and so prove nothing.
  for (const char* option :
       {"--headless",     "--script",    "--seconds",       "--dt",          "--seed",
        "--data-dir",     "--device-id", "--scene",         "--lang",        "--host ",
        "--host-setting", "--size",      "--trace",         "--screenshot",  "--autoplay",
        "--help",         "--record",    "--replay",        "--daily",       "--date",
        "--verify",       "--safe-area", "--layout-report", "--render-scale"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

// The game starts in the language saved in the settings, English when none is
// saved; --lang is for one run. The help and the README say so.
TEST(CommandLine, HelpAndReadmeGiveTheLanguageTheGameStartsIn) {
  const std::string help = CommandLineHelp();
  const size_t lang = help.find("--lang");
  ASSERT_NE(lang, std::string::npos);
  // Cuts out the text from --lang up to the next --host, so the phrases below must stand in that
  // entry. This relies on --host following --lang in the help; if it did not, the slice would run
  // to the end of the text.
  const std::string entry = help.substr(lang, help.find("--host", lang) - lang);
  EXPECT_NE(entry.find("saved in the settings, else en"), std::string::npos) << entry;
  EXPECT_NE(entry.find("for this run"), std::string::npos) << entry;

  std::ifstream in(SWISH_SOURCE_DIR "/README.md");
  std::string readme((std::istreambuf_iterator<char>(in)), {});
  const size_t row = readme.find("| `--lang cn");
  // An unreadable README leaves the string empty, so it fails here too.
  ASSERT_NE(row, std::string::npos);
  const std::string line = readme.substr(row, readme.find('\n', row) - row);
  EXPECT_NE(line.find("saved in the settings, else `en`"), std::string::npos) << line;
}

// Unset lets the window decide from the display; the last of the two wins.
TEST(CommandLine, FullscreenOrWindowedOrAsTheDisplaySuits) {
  struct Case {
    std::vector<std::string> args;
    std::optional<bool> fullscreen;
  };
  const std::vector<Case> cases = {
      {{}, std::nullopt},
      {{"--fullscreen"}, true},
      {{"--windowed"}, false},
      {{"--fullscreen", "--windowed"}, false},
      {{"--windowed", "--fullscreen"}, true},
  };
  for (const Case& c : cases) {
    CommandLineResult r = Parse(c.args);
    ASSERT_TRUE(r.ok()) << r.error;
    // Compares optionals, so an unset choice is distinct from an explicit false.
    EXPECT_EQ(r.options.fullscreen, c.fullscreen) << ::testing::PrintToString(c.args);
  }
  for (const char* flag : {"--fullscreen=1", "--windowed=yes"}) {
    CommandLineResult r = Parse({flag});
    EXPECT_NE(r.error.find("takes no value"), std::string::npos) << flag << ": " << r.error;
  }
  // HelpListsEveryOption does not list these two flags, so their help is checked here.
  const std::string help = CommandLineHelp();
  EXPECT_NE(help.find("--fullscreen"), std::string::npos);
  EXPECT_NE(help.find("--windowed"), std::string::npos);
}

// The option wins over the environment; a bad value of either is refused.
TEST(CommandLine, SafeAreaFromTheOptionElseTheEnvironment) {
  struct Case {
    std::vector<std::string> args;
    std::string env;
    SafeArea want;
    std::string error;  // a fragment, empty when the line is read
  };
  // In the row with "junk", the environment's value would be refused by itself, but the option is
  // given and it goes unreported.
  const std::vector<Case> cases = {
      {{}, "", {0, 0, 0, 0}, ""},
      {{"--safe-area", "10,80,20,40"}, "", {10, 80, 20, 40}, ""},
      {{"--safe-area=0,0,0,0"}, "", {0, 0, 0, 0}, ""},
      {{}, "5,6,7,8", {5, 6, 7, 8}, ""},
      {{"--safe-area", "1,2,3,4"}, "5,6,7,8", {1, 2, 3, 4}, ""},
      {{"--safe-area", "1,2,3,4"}, "junk", {1, 2, 3, 4}, ""},
      {{"--safe-area", "1,2,3"}, "", {}, "'1,2,3' for --safe-area"},
      {{"--safe-area", "1,2,3,4,5"}, "", {}, "for --safe-area"},
      {{"--safe-area", "1,-2,3,4"}, "", {}, "for --safe-area"},
      {{"--safe-area", "1,,3,4"}, "", {}, "for --safe-area"},
      {{}, "1,2", {}, "'1,2' for SWISH_SAFE_AREA"},
  };
  for (const Case& c : cases) {
    OptionDefaults d = NoMachine();
    // The environment's value is handed in through the defaults, so the test process's own
    // variables stay untouched.
    d.safeArea = c.env;
    CommandLineResult r = Parse(c.args, d);
    SCOPED_TRACE(::testing::PrintToString(c.args) + " env=" + c.env);
    if (!c.error.empty()) {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
      // A refused row has no area to compare, and its `want` is just a filler.
      continue;
    }
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.safeArea, c.want);
  }
}

}  // namespace
}  // namespace swish::testing
