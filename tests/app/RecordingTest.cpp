/*
 * Writes recordings to text, reads them back and checks that nothing changes on the way, down to
 * the last bit of a float. Sample supplies a recording with varied settings, frame times and
 * events, which the round-trip, prefix and refusal tests share. The refusal test damages that text
 * in one place at a time and expects an error that names the problem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Recording.h"

namespace swish::testing {
namespace {

// One event of every verb a run can feed, over grid and off-grid frames.
Recording Sample() {
  Recording r;
  r.settings.scene = "Scene2";
  // The largest 64-bit unsigned value, which a reader going through a signed integer or a double
  // would not return intact.
  r.settings.seed = 18446744073709551615ULL;
  r.settings.width = 1080;
  r.settings.height = 2340;
  r.settings.seconds = 86400;
  r.settings.lang = "cn";
  r.settings.host = "simulated";
  // The second value holds a space and an equals sign, so it comes back whole only if the reader
  // splits at the right places.
  r.settings.hostSettings = {{"IsVideoAD", "true"}, {"ContinueReply", "O K=1"}};
  r.settings.swipeSensitivity = 1.15f;
  r.settings.leftHanded = true;
  r.settings.dataDir = "/tmp/a folder/swish";
  r.settings.script = "/tmp/my scripts/a run.swish";
  r.settings.daily = "2026-12-25";
  r.settings.dailyPractice = true;
  r.frames = {1.0f / 60.0f,   TickSeconds(4), TickSeconds(4), TickSeconds(61),
              TickSeconds(5), 0.0123f,        0.0123f,        TickSeconds(1)};
  // The #L7 mark carries the line number the event had in its own script, for when that differs
  // from its place in this list.
  const std::vector<std::string> lines = {"0.01 press 240.5 150", "0.02 move -3 99999",
                                          "0.02 release 1 2",     "0.05 swipe 1 2 3 4 0.25 #L7",
                                          "0.06 touches 2",       "0.06 key F12",
                                          "0.06 click ExitBtn",   "0.07 message Obj Meth a b",
                                          "0.08 resize 800 600",  "0.08 background",
                                          "0.09 foreground"};
  // The index into r.frames of the frame that read each event. The numbers never go down, several
  // events may share a frame, and frames 1 and 4 read none.
  const std::vector<size_t> frames = {0, 2, 2, 3, 5, 5, 5, 6, 7, 7, 7};
  for (size_t i = 0; i < lines.size(); ++i) r.events.push_back({frames[i], lines[i]});
  r.endReason = "quit";
  r.bestContest = 17;
  return r;
}

TEST(Recording, ReadsBackWhatItWrites) {
  const Recording r = Sample();
  const std::string text = r.Text();
  const RecordingRead read = ReadRecording(text);
  ASSERT_TRUE(read.ok()) << read.error << "\n" << text;
  // Writing the parsed recording again must give the same text, which covers every written setting
  // at once; the checks below then pin single values.
  EXPECT_EQ(read.recording.Text(), text);
  EXPECT_EQ(read.recording.frames, r.frames);
  ASSERT_EQ(read.events.size(), r.events.size());
  for (size_t i = 0; i < r.events.size(); ++i) {
    EXPECT_EQ(read.recording.events[i].frame, r.events[i].frame) << i;
    EXPECT_EQ(FormatEventLine(read.events[i], static_cast<int>(i) + 1), r.events[i].text);
  }
  EXPECT_EQ(read.events[3].line, 7) << "a script's own line number is kept";
  EXPECT_EQ(read.events[4].line, 5);
  const RecordedSettings& s = read.recording.settings;
  EXPECT_EQ(s.seed, r.settings.seed);
  EXPECT_EQ(s.swipeSensitivity, 1.15f);
  EXPECT_TRUE(s.leftHanded);
  EXPECT_FALSE(s.reduceMotion);
  EXPECT_EQ(s.dataDir, "/tmp/a folder/swish");
  EXPECT_EQ(s.script, "/tmp/my scripts/a run.swish");
  EXPECT_EQ(s.hostSettings, r.settings.hostSettings);
  EXPECT_TRUE(s.dailyPractice);
  EXPECT_EQ(read.recording.endReason, "quit");
  EXPECT_EQ(read.recording.bestContest, 17);
  // Sample leaves the arcade score unset, and that must read back as -1, not as a score of 0.
  EXPECT_EQ(read.recording.bestArcade, -1);
}

TEST(Recording, ExactTimesSurviveTheText) {
  ScriptEvent e;
  e.verb = ScriptVerb::Press;
  // Takes more digits than a default number format prints, so a shortened time would fail the
  // exact comparison below.
  e.time = 2.0000000959262252;  // a sum of float frame times
  e.x0 = 0.1f;
  // The nearest float below 800, which rounding to a few digits would turn into 800 itself.
  e.y0 = 799.99994f;
  e.line = 1;
  Recording r;
  r.frames = {TickSeconds(4)};
  r.events.push_back({0, FormatEventLine(e, 1)});
  const RecordingRead read = ReadRecording(r.Text());
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.events[0].time, e.time);
  EXPECT_EQ(read.events[0].x0, e.x0);
  EXPECT_EQ(read.events[0].y0, e.y0);
}

TEST(Recording, PrefixIsWhatARunThatFarHasRecorded) {
  const Recording whole = Sample();
  for (size_t n = 0; n <= whole.frames.size(); ++n) {
    // Cuts a copy down to its first n frames and drops the events of later ones. With n = 2 only
    // the press in frame 0 is left, because the next two events belong to frame 2.
    Recording part = whole;
    part.frames.resize(n);
    std::erase_if(part.events, [n](const RecordedEvent& e) { return e.frame >= n; });
    EXPECT_EQ(whole.Prefix(n), part.Prefix(n)) << n;
  }
  EXPECT_TRUE(whole.Text().starts_with(whole.Prefix(whole.frames.size())));
}

TEST(Recording, RefusesWhatItCannotPlayAsRecorded) {
  const std::string good = Sample().Text();
  // Replaces the first match and leaves the checksum line alone, so an edit made with this alone
  // no longer agrees with its sum.
  auto changed = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return t.replace(at, from.size(), to);
  };
  // Cuts the text at its last sum line and adds a fresh one, so an edited recording passes the
  // checksum and reaches the check its case is about.
  auto resummed = [](std::string text) {
    text.resize(text.rfind("sum "));
    return text + "sum " + Sha256Hex(text, 16) + "\n";
  };
  struct Case {
    std::string name, text, says;
  };
  const std::string format = std::to_string(RECORDING_FORMAT);
  const std::string version = "swish-recording " + format + " " + std::string(GameVersion());
  // The version and format rows keep the old sum yet expect their own message and not "damaged",
  // so the header has to be judged before the checksum.
  const std::vector<Case> cases = {
      {"empty", "", "not a Swish recording"},
      {"a script", "1.0 press 1 2\n", "not a Swish recording"},
      {"another game version", changed(version, "swish-recording " + format + " 0.0.9"),
       "recorded by Swish 0.0.9"},
      {"another format",
       changed(version, "swish-recording " + std::to_string(RECORDING_FORMAT + 1) + " " +
                            std::string(GameVersion())),
       "recording format " + std::to_string(RECORDING_FORMAT + 1)},
      {"a setting written another way", resummed(changed("size 1080x", "size 01080x")),
       "not written"},
      {"one byte changed", changed("240.5", "240.6"), "damaged"},
      {"cut short", good.substr(0, good.size() / 2), "damaged"},
      {"no newline at the end", good.substr(0, good.size() - 1), "damaged"},
      {"an unknown setting", resummed(changed("seed ", "sed ")), "not a setting"},
      {"an event not as written", resummed(changed("240.5 150", "240.50 150")), "not written"},
      {"an off-grid tick", resummed(changed("ticks ", "ticks !")), "ticks DIGITS"},
      {"no end", resummed(changed("end quit\n", "")), "expected"},
  };
  for (const Case& c : cases) {
    const RecordingRead read = ReadRecording(c.text);
    EXPECT_FALSE(read.ok()) << c.name;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << c.name << ": " << read.error;
    EXPECT_TRUE(read.events.empty()) << c.name << ": nothing half-read";
  }
}

}  // namespace
}  // namespace swish::testing
