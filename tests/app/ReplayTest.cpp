// Recordings played back through the real binary: a window run recorded and
// replayed headless and in the window, a damaged recording, and the daily
// challenge's draw, its one counted try and its result code.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestFolder.h"

namespace swish::testing {
namespace {

namespace fs = std::filesystem;

const std::string BINARY = std::string(SWISH_BINARY_DIR) + "/swish";
const std::string CONTEST = std::string(SWISH_SOURCE_DIR) + "/scripts/contest.swish";

// A file that cannot be opened reads as an empty string, so callers that compare two files must
// first check that one of them has content.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the next command starts.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The status is the exit code, or -1 when the command did not exit normally.
struct SwishRun {
  int status = -1;
  std::string out;  // stdout and stderr
};

// The binary with `args`, offscreen, in `folder`; output kept in `folder`/out.txt.
SwishRun Swish(const fs::path& folder, const std::string& args) {
  const fs::path out = folder / "out.txt";
  // A window run under the sanitizers keeps their checks but not the leak
  // check: Mesa's software driver is unloaded with blocks still allocated,
  // which the check cannot attribute once the driver is gone.
  const bool window =
      args.find("--headless") == std::string::npos && args.find("--verify") == std::string::npos;
  // A shell runs this line, so the leading variables apply to this one command, and paths inside
  // `args` must not contain spaces. Each run overwrites out.txt, which is why its text is read
  // back before returning.
  const std::string command = std::string(window ? "ASAN_OPTIONS=detect_leaks=0 " : "") +
                              "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + BINARY +
                              " --device-id replay-test " + args + " > " + out.string() + " 2>&1";
  // std::system returns a wait status, not an exit code, so it has to be unpacked. A binary that
  // is missing shows up as the shell's 127.
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(out)};
}

// The value after "code " in the trace's daily result line.
std::string CodeIn(const std::string& trace) {
  // The six characters of " code " are skipped and the value runs to the next space, or to the end
  // of the text if there is none. Without the marker the result is empty.
  const size_t at = trace.find(" code ");
  if (at == std::string::npos) return {};
  const size_t start = at + 6;
  return trace.substr(start, trace.find(' ', start) - start);
}

TEST(Replay, AWindowRunReplaysToItsTraceHeadlessAndInTheWindow) {
  const TestFolder folder("replay");
  // Pushed onto SDL's queue as the window's own mouse events.
  Write(folder / "input.swish",
        "2.0 swipe 240 150 250 600 0.25\n"
        "3.0 press 240 150\n3.05 move 245 300\n3.1 release 245 450\n");
  const std::string data = (folder / "data").string();
  const SwishRun window =
      Swish(folder.path(), "--scene Scene2 --script " + (folder / "input.swish").string() +
                               " --seconds 4.5 --data-dir " + data + " --record " +
                               (folder / "game.swishrec").string() + " --trace " +
                               (folder / "window.trace").string());
  ASSERT_EQ(window.status, 0) << window.out;
  const std::string recorded = Read(folder / "window.trace");
  // Later checks only compare traces with this one, and two empty traces would be equal, so it
  // must be shown to hold something first.
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), '\n') > 10, true);
  EXPECT_NE(recorded.find(" throw mode=contest"), std::string::npos) << "the swipes threw";
  const std::string recording = Read(folder / "game.swishrec");
  EXPECT_NE(recording.find(" press 240 150"), std::string::npos) << recording;
  EXPECT_NE(recording.find(" move 245 300"), std::string::npos);
  EXPECT_LT(recording.size(), size_t{4096}) << "a few seconds of play";
  // The first entry is enough, because only one run in this test has recorded into this data
  // folder.
  EXPECT_EQ(Read(fs::path(data) / "recordings" /
                 fs::directory_iterator(fs::path(data) / "recordings")->path().filename()),
            recording)
      << "the data folder keeps it too";

  // No scene, script or length is passed: the replay has to take all of them from the recording.
  const SwishRun headless =
      Swish(folder.path(), "--headless --replay " + (folder / "game.swishrec").string() +
                               " --trace " + (folder / "headless.trace").string());
  ASSERT_EQ(headless.status, 0) << headless.out;
  EXPECT_EQ(Read(folder / "headless.trace"), recorded);

  // Played twice in the window, so a result that depends on real frame timing has two chances to
  // differ.
  for (const char* name : {"replay1.trace", "replay2.trace"}) {
    const SwishRun replay = Swish(folder.path(), "--replay " + (folder / "game.swishrec").string() +
                                                     " --trace " + (folder / name).string());
    ASSERT_EQ(replay.status, 0) << replay.out;
    EXPECT_EQ(Read(folder / name), recorded) << name;
  }

  std::string damaged = recording;
  // The match starts at the space, so offset 8 is the middle digit of 240 and the press becomes
  // 230 150. The line is still well formed, so only a check of the content can notice the change.
  damaged[damaged.find(" press 240 150") + 8] = '3';
  Write(folder / "damaged.swishrec", damaged);
  const SwishRun refused =
      Swish(folder.path(), "--headless --replay " + (folder / "damaged.swishrec").string());
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.out.find("damaged"), std::string::npos) << refused.out;
  // A headless run without --trace prints its trace to the output, so a throw that was played
  // would appear here.
  EXPECT_EQ(refused.out.find(" throw "), std::string::npos) << "never half-played";
}

class Daily : public ::testing::Test {
 protected:
  // A headless run of `date`'s challenge on `script`, recorded; its trace.
  std::string Play(const std::string& date, const std::string& data, const std::string& script,
                   const std::string& record) {
    // No --trace is given, so the trace arrives in the run's output. The data folder decides
    // whether this is a first try: reusing one makes the next run of the same date a second try.
    const SwishRun run =
        Swish(folder_.path(), "--headless --daily --date " + date + " --script " + script +
                                  " --data-dir " + data + " --record " + record + " --seconds 70");
    EXPECT_EQ(run.status, 0) << run.out;
    // Erases every occurrence of the folder's path. `data` must not be empty, since an empty
    // string is always found and the loop would never end.
    std::string trace = run.out;
    // Runs in two folders differ in the folder's name only.
    for (size_t at; (at = trace.find(data)) != std::string::npos;) trace.erase(at, data.size());
    return trace;
  }
  std::string Table(const std::string& data) { return Read(fs::path(data) / "daily.txt"); }
  std::string In(const char* name) { return (folder_ / name).string(); }

  TestFolder folder_{"daily"};
};

TEST_F(Daily, ADateDrawsOneGameAndTheNextDateAnother) {
  // Cuts the daily result text up to the end of its line and keeps the newline, so two traces are
  // compared on the game that was played.
  auto withoutResult = [](std::string trace) {
    const size_t at = trace.find("text=\"daily:");
    EXPECT_NE(at, std::string::npos) << trace;
    return at == std::string::npos ? trace : trace.erase(at, trace.find('\n', at) - at);
  };
  const std::string first = Play("2026-12-25", In("a"), CONTEST, In("a.swishrec"));
  // A separate data folder makes this a first try as well, so both runs start from the same state.
  const std::string again = Play("2026-12-25", In("b"), CONTEST, In("b.swishrec"));
  EXPECT_NE(first.find("run scene=Scene2"), std::string::npos) << "an even day: the contest";
  EXPECT_EQ(withoutResult(first), withoutResult(again));
  // Two days on, because the day between is an arcade game and would differ by its scene alone.
  // The same script is used, so the difference comes from the date's draw.
  const std::string nextContest = Play("2026-12-27", In("c"), CONTEST, In("c.swishrec"));
  EXPECT_NE(withoutResult(first), withoutResult(nextContest));
  const std::string arcade = Play("2026-12-26", In("d"), CONTEST, In("d.swishrec"));
  EXPECT_NE(arcade.find("run scene=Scene1"), std::string::npos) << "an odd day: the arcade";
}

TEST_F(Daily, ASecondTryIsPracticeAndTheCodeVerifiesOnlyItsOwnGame) {
  const std::string data = In("data");
  const std::string counted = Play("2026-12-25", data, CONTEST, In("first.swishrec"));
  ASSERT_NE(counted.find(" counted\""), std::string::npos) << counted;
  const std::string code = CodeIn(counted);
  // Stops the test if the prefix is wrong, because the substr calls below start at 11 and would
  // throw on a shorter code.
  ASSERT_EQ(code.substr(0, 11), "20261225-C-") << counted;
  // The score sits between the 11-character prefix and the last dash. In a code such as
  // 20261225-C-42-XY the last dash is at 13, so 13 - 11 = 2 characters give 42, and the table line
  // reads "2026-12-25 42 1": date, score, tries.
  EXPECT_NE(Table(data).find("2026-12-25 " + code.substr(11, code.rfind('-') - 11) + " 1\n"),
            std::string::npos)
      << Table(data);

  // No throws at all: a worse game, which must not become the day's score.
  Write(folder_ / "idle.swish", "69 key F12\n");
  const std::string practice = Play("2026-12-25", data, In("idle.swish"), In("second.swishrec"));
  EXPECT_NE(practice.find("score 0 "), std::string::npos) << practice;
  EXPECT_NE(practice.find(" practice\""), std::string::npos);
  // The score is still the one from the first code; only the number of tries has moved to 2.
  EXPECT_NE(Table(data).find("2026-12-25 " + code.substr(11, code.rfind('-') - 11) + " 2\n"),
            std::string::npos)
      << Table(data);

  const SwishRun verified = Swish(folder_.path(), "--verify " + code + " " + In("first.swishrec"));
  EXPECT_EQ(verified.status, 0) << verified.out;
  EXPECT_NE(verified.out.find("verified: " + code), std::string::npos);

  // This recording is intact and from the same date, so the refusal must come from the game not
  // matching the code.
  const SwishRun otherGame =
      Swish(folder_.path(), "--verify " + code + " " + In("second.swishrec"));
  EXPECT_EQ(otherGame.status, 1);
  EXPECT_NE(otherGame.out.find("not verified"), std::string::npos) << otherGame.out;

  std::string damaged = Read(In("first.swishrec"));
  // Offset 10 from the space is the middle digit of 240, which turns the release into 250 450. It
  // relies on the contest script putting a release at 240 450 into the recording.
  damaged[damaged.find(" release 240 450") + 10] = '5';
  Write(folder_ / "damaged.swishrec", damaged);
  const SwishRun broken = Swish(folder_.path(), "--verify " + code + " " + In("damaged.swishrec"));
  // --verify exits with 1 for a damaged recording as well as for a wrong game, while --replay uses
  // 2. Only the message tells the two refusals apart.
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.out.find("not verified"), std::string::npos);
  EXPECT_NE(broken.out.find("damaged"), std::string::npos) << broken.out;
}

}  // namespace
}  // namespace swish::testing
