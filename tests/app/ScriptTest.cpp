/*
 * Checks the reader that turns script text into timed events, from memory and from files. Text
 * goes through ReadScript and files through ReadScriptFile, and both give a result that holds
 * either the events in time order or one error with its line and message. The tests cover the
 * grammar first, then refused input, then the line and size limits. The last ones hold the file
 * path to the answers of the in-memory one, using folders made for the purpose and removed
 * afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

using namespace std::literals;

// Reads a script of exactly one event. The checks are EXPECT because a gtest ASSERT cannot be used
// in a function that returns a value. On failure the caller gets a default event, so its own
// checks fail too instead of indexing an empty vector.
ScriptEvent Only(std::string_view text) {
  ScriptResult r = ReadScript(text);
  EXPECT_TRUE(r.ok()) << text << ": " << (r.error ? r.error->message : "");
  EXPECT_EQ(r.events.size(), 1u) << text;
  return r.events.empty() ? ScriptEvent{} : r.events[0];
}

TEST(Script, ReadsEveryVerb) {
  ScriptEvent e = Only("0.5 press 10 20");
  EXPECT_EQ(e.verb, ScriptVerb::Press);
  EXPECT_DOUBLE_EQ(e.time, 0.5);
  EXPECT_FLOAT_EQ(e.x0, 10);
  EXPECT_FLOAT_EQ(e.y0, 20);
  EXPECT_EQ(e.line, 1);

  // Coordinates may be negative and may use an exponent: 3e2 reads as 300.
  EXPECT_EQ(Only("1 move -5.5 3e2").verb, ScriptVerb::Move);
  EXPECT_FLOAT_EQ(Only("1 move -5.5 3e2").y0, 300);
  EXPECT_EQ(Only("1 release 0 0").verb, ScriptVerb::Release);

  e = Only("2 swipe 1 2 3 4 0.25");
  EXPECT_EQ(e.verb, ScriptVerb::Swipe);
  EXPECT_FLOAT_EQ(e.x1, 3);
  EXPECT_FLOAT_EQ(e.y1, 4);
  EXPECT_DOUBLE_EQ(e.duration, 0.25);

  EXPECT_EQ(Only("0 touches 2").touches, 2);
  EXPECT_EQ(Only("0 key Escape").key, Key::Escape);
  EXPECT_EQ(Only("0 key F12").key, Key::F12);
  EXPECT_EQ(Only("0 click Sumbit").name, "Sumbit");
  EXPECT_EQ(Only("0 background").verb, ScriptVerb::Background);
  EXPECT_EQ(Only("0 foreground").verb, ScriptVerb::Foreground);
  EXPECT_EQ(Only("0 focus-lost").verb, ScriptVerb::FocusLost);
  EXPECT_EQ(Only("0 focus-gained").verb, ScriptVerb::FocusGained);
  EXPECT_EQ(Only("0 screenshot out/a.png").name, "out/a.png");
  e = Only("4 resize 1080 2340");
  EXPECT_EQ(e.verb, ScriptVerb::Resize);
  EXPECT_EQ(e.width, 1080);
  EXPECT_EQ(e.height, 2340);

  // The text of a message is the rest of the line after the method: the spaces around it are
  // dropped, but the double spaces inside it stay. It is the one part of a message that may be
  // left out, as the next check shows.
  e = Only("3 message ContinuePanel ContinueCallback  OK  then  more  ");
  EXPECT_EQ(e.verb, ScriptVerb::Message);
  EXPECT_EQ(e.name, "ContinuePanel");
  EXPECT_EQ(e.method, "ContinueCallback");
  EXPECT_EQ(e.text, "OK  then  more");
  EXPECT_EQ(Only("3 message A B").text, "");
  EXPECT_EQ(Only("3 message A B 中文").text, "中文");
}

TEST(Script, CommentsBlankLinesCrlfAndLineNumbers) {
  ScriptResult r = ReadScript(
      "# a whole-line comment\n"
      "\n"
      "   \t  \n"
      "1.0 press 1 2   # the rest of the line\r\n"
      "\t2.0\tclick\tBtn#right after\n"
      "3 message Obj M text # not part of the text\n"
      "4 background");  // no final newline
  ASSERT_TRUE(r.ok()) << r.error->message;
  ASSERT_EQ(r.events.size(), 4u);
  EXPECT_EQ(r.events[0].line, 4);
  // A # ends the token even with no space before it.
  EXPECT_EQ(r.events[1].name, "Btn");
  EXPECT_EQ(r.events[1].line, 5);
  EXPECT_EQ(r.events[2].text, "text");
  EXPECT_EQ(r.events[3].line, 7);
}

TEST(Script, SortsByTimeKeepingTheOrderOfEqualTimes) {
  // The three events at time 2 must stay in file order: Z at 0, A at 1, then B, C, D. An unstable
  // sort could swap them and change what a script does.
  ScriptResult r = ReadScript("2 click B\n1 click A\n2 click C\n0 click Z\n2 click D\n");
  ASSERT_TRUE(r.ok());
  std::string order;
  for (const ScriptEvent& e : r.events) order += e.name;
  EXPECT_EQ(order, "ZABCD");
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNoEvents) {
  // A script with nothing to do is a success with no events, not an error.
  for (std::string_view text : {""sv, "\n\n\n"sv, "# nothing\n"sv, "\r\n"sv}) {
    ScriptResult r = ReadScript(text);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.events.empty());
  }
}

TEST(Script, RefusesTheFirstBadLineWithItsNumberAndNoEvents) {
  struct Case {
    // Text to refuse, the line that must be blamed and a part of the message. The part is enough
    // to tell which rule refused the text without fixing the full wording.
    std::string text;
    int line;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {"1 press 1 2\n2 jump 1 2\n3 press x y\n", 2, "unknown verb 'jump'"},
      {"\n\nabc press 1 2\n", 3, "bad time 'abc'"},
      {"-1 press 1 2\n", 1, "bad time '-1'"},
      {"nan press 1 2\n", 1, "bad time 'nan'"},
      {"inf press 1 2\n", 1, "bad time 'inf'"},
      {"1e300 press 1 2\n", 1, "bad time"},
      {"0x10 press 1 2\n", 1, "bad time"},
      {"1.5\n", 1, "expected TIME VERB"},
      {"1 press 1\n", 1, "press needs X Y"},
      {"1 press 1 2 3\n", 1, "not also '3'"},
      {"1 press 1 nan\n", 1, "bad Y 'nan'"},
      {"1 move inf 0\n", 1, "bad X 'inf'"},
      {"1 release 1e7 0\n", 1, "bad X '1e7'"},
      {"1 press 1,5 2\n", 1, "bad X '1,5'"},
      {"1 swipe 1 2 3 4\n", 1, "swipe needs X0 Y0 X1 Y1 DURATION"},
      {"1 swipe 1 2 3 4 0\n", 1, "bad DURATION '0'"},
      {"1 swipe 1 2 3 4 -1\n", 1, "bad DURATION"},
      {"1 swipe 1 2 3 4 nan\n", 1, "bad DURATION"},
      {"1 touches -1\n", 1, "bad N '-1'"},
      {"1 touches 2.5\n", 1, "bad N"},
      {"1 touches 11\n", 1, "bad N"},
      {"1 key Enter\n", 1, "unknown key 'Enter'"},
      {"1 key\n", 1, "key needs"},
      {"1 click\n", 1, "click needs OBJECTNAME"},
      {"1 click A B\n", 1, "not also 'B'"},
      {"1 message Obj\n", 1, "message needs OBJECT METHOD"},
      {"1 background now\n", 1, "background takes no arguments"},
      {"1 focus-lost 2\n", 1, "focus-lost takes no arguments"},
      {"1 screenshot\n", 1, "screenshot needs FILE"},
      {"1 resize 480\n", 1, "resize needs WIDTH HEIGHT"},
      {"1 resize 480 800 2\n", 1, "not also '2'"},
      {"1 resize 0 800\n", 1, "bad WIDTH '0'"},
      {"1 resize 480 16385\n", 1, "bad HEIGHT '16385'"},
      {"1 resize 480.5 800\n", 1, "expected whole pixels"},
      {"1 Press 1 2\n", 1, "unknown verb 'Press'"},
      {"1 press 1 2\n2 click A\x01\n", 2, "unreadable byte 0x01 at column 10"},
      {"1 click A\r B\n", 1, "unreadable byte 0x0D"},
      {"1 click A\x7f\n", 1, "unreadable byte 0x7F"},
      {"\x89PNG\r\n\x1a\n", 1, "expected TIME VERB"},
      {"# png\n\x1a\n", 2, "unreadable byte 0x1A"},
  };
  for (const Case& c : cases) {
    ScriptResult r = ReadScript(c.text);
    ASSERT_FALSE(r.ok()) << c.text;
    // Nothing is kept from the good lines before the bad one: the first case starts with a valid
    // press, and it must not come back as a partial script.
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(r.error->line, c.line) << c.text;
    EXPECT_NE(r.error->message.find(c.fragment), std::string::npos)
        << c.text << " -> " << r.error->message;
  }
}

TEST(Script, NulBytesAndBinaryAreRefusedNotMisread) {
  // The s suffix keeps the zero byte in the string. As a plain literal the text would end at "1
  // click A" and read without an error.
  ScriptResult r = ReadScript("1 press 1 2\n1 click A\0B\n"s);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error->line, 2);
  EXPECT_NE(r.error->message.find("0x00"), std::string::npos);

  std::string binary;
  // 131 is odd, so each run of 256 steps goes through every byte value once. The bytes look random
  // but are the same on every run.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
  r = ReadScript(binary);
  EXPECT_FALSE(r.ok());
  EXPECT_GE(r.error->line, 1);
}

TEST(Script, ATokenQuotedInAMessageIsShortened) {
  ScriptResult r = ReadScript("1 " + std::string(5000, 'v') + "\n");
  ASSERT_FALSE(r.ok());
  // The bad token is 5000 characters long, so a message under 100 can only hold a piece of it.
  EXPECT_LT(r.error->message.size(), 100u);
}

TEST(Script, RefusesHugeLinesAndHugeScripts) {
  // This line breaks both limits, as 10 MiB is also more than a whole script may have. The error
  // must be the line's, with its number.
  std::string huge = "1 click " + std::string(10 * 1024 * 1024, 'A');
  ScriptResult r = ReadScript("# fine\n" + huge + "\n");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error->line, 2);
  EXPECT_NE(r.error->message.find("longer than 65536"), std::string::npos);

  // A line just at the limit is fine; one byte more is not.
  std::string atLimit = "1 click " + std::string(MAX_SCRIPT_LINE - 8, 'A');
  // The prefix "1 click " is 8 bytes, so this line is exactly MAX_SCRIPT_LINE long. The line
  // ending added in the next check does not count towards the limit.
  EXPECT_TRUE(ReadScript(atLimit).ok());
  EXPECT_TRUE(ReadScript(atLimit + "\r\n").ok());
  EXPECT_FALSE(ReadScript(atLimit + "A").ok());

  std::string many;
  while (many.size() <= MAX_SCRIPT_BYTES) many += "# ................................\n";
  // Every line here is short and valid, which leaves the total size as the only reason to refuse
  // the script.
  many += "1 background\n";
  r = ReadScript(many);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error->message.find("larger than 8 MiB"), std::string::npos);
}

// A script of exactly the limit reads; one byte more is refused, whether the
// last line ends in a newline or not, and whether it started below the limit.
TEST(Script, TheSizeLimitCountsEveryByte) {
  const std::string comment = "# " + std::string(1000, '.') + "\n";
  std::string body;
  while (body.size() + comment.size() < MAX_SCRIPT_BYTES - 100) body += comment;
  const std::string last = "1 background";
  // The loop leaves between 101 and 1103 bytes free. Taking off the 12 of the last line and one
  // newline gives 88 to 1090 for the fill, so the subtraction cannot wrap and the fill stays a
  // short comment line.
  const std::string fill(MAX_SCRIPT_BYTES - body.size() - last.size() - 1, '#');
  const std::string exact = body + fill + "\n" + last;  // MAX_SCRIPT_BYTES bytes
  ASSERT_EQ(exact.size(), MAX_SCRIPT_BYTES);
  const std::filesystem::path dir = MakeTestFolder("script-size");
  // The added newline or space would change nothing in the events, so only the byte count can
  // refuse the second and third texts.
  for (const std::string& text : {exact, exact + "\n", exact + " "}) {
    const bool fits = text.size() <= MAX_SCRIPT_BYTES;
    const std::string file = (dir / "s.swish").string();
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before it is read back. Each round overwrites the same file.
    std::ofstream(file, std::ios::binary) << text;
    for (const ScriptResult& r : {ReadScript(text), ReadScriptFile(file)}) {
      SCOPED_TRACE(text.size());
      EXPECT_EQ(r.ok(), fits) << (r.error ? r.error->message : "");
      if (!fits && r.error) {
        EXPECT_NE(r.error->message.find("larger than 8 MiB"), std::string::npos);
      }
    }
  }
  std::filesystem::remove_all(dir);
}

class ScriptFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override { dir = MakeTestFolder("script"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Binary mode keeps CRLF and zero bytes as given. The file is closed before its path is
  // returned, so it can be read at once.
  std::string Write(const std::string& name, const std::string& bytes) {
    auto path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
};

TEST_F(ScriptFileTest, ReadsFilesAsTheBytesWouldRead) {
  const std::vector<std::string> texts = {
      "",
      "0.5 press 240 400\n0.6 release 240 400\n1 message A B c d\n",
      "1 press 1 2\r\n2 swipe 1 2 3 4 0.5",
      "1 press 1 2\n2 click A\0B\n"s,
      "1 click " + std::string(200 * 1024, 'A') + "\n",  // spans chunks and the limit
      std::string(70000, '\n') + "abc",                  // line numbers across chunks
  };
  for (size_t i = 0; i < texts.size(); ++i) {
    ScriptResult fromBytes = ReadScript(texts[i]);
    ScriptResult fromFile = ReadScriptFile(Write("s" + std::to_string(i), texts[i]));
    ASSERT_EQ(fromBytes.ok(), fromFile.ok()) << i;
    if (!fromBytes.ok()) {
      EXPECT_EQ(fromBytes.error->line, fromFile.error->line) << i;
      EXPECT_EQ(fromBytes.error->message, fromFile.error->message) << i;
    }
    ASSERT_EQ(fromBytes.events.size(), fromFile.events.size()) << i;
  }
}

TEST_F(ScriptFileTest, MissingFileAndErrorFormat) {
  ScriptResult r = ReadScriptFile((dir / "absent.swish").string());
  ASSERT_FALSE(r.ok());
  // A file that cannot be opened has no line to blame, so the number is left out. The name printed
  // is the one passed in, not the path that was tried.
  EXPECT_EQ(FormatScriptError("absent.swish", *r.error), "absent.swish: cannot open the script");
  EXPECT_EQ(FormatScriptError("a.swish", ScriptError{7, "unknown verb 'x'"}),
            "a.swish:7: unknown verb 'x'");
}

TEST(Script, TheDemoScriptReads) {
  // Reads the script in the source tree, so a change to the grammar that breaks it fails here.
  ScriptResult r = ReadScriptFile(SWISH_SOURCE_DIR "/scripts/demo.swish");
  ASSERT_TRUE(r.ok()) << r.error->message;
  EXPECT_FALSE(r.events.empty());
}

}  // namespace
}  // namespace swish::testing
