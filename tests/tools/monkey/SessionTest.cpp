// The monkey as a whole: it finds a fault in a scene that has one, shrinks it
// to the lines that matter, and the script it prints plays back to the same
// failure; on the real game, what it played is a script the swish binary
// plays to the very same trace.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MonkeyFixture.h"
#include "engine/Engine.h"
#include "monkey/Monkey.h"
#include "monkey/Session.h"
#include "monkey/Shrinker.h"
#include "support/TestFolder.h"

namespace swish::monkey {
namespace {

SessionOptions Monkey(uint64_t seed) {
  SessionOptions o;
  o.monkeySeed = seed;
  o.prepare = testing::RegisterFaultyScenes;
  return o;
}

SessionResult Replay(const LaunchSpec& setup, const std::vector<std::string>& lines,
                     const std::string& stopAt = "") {
  SessionOptions o;
  o.prepare = testing::RegisterFaultyScenes;
  for (const std::string& l : lines) o.script += l + '\n';
  o.stopAt = stopAt;
  return RunSession(setup, o);
}

TEST(MonkeySession, FindsAFaultShrinksItAndThePrintedScriptReplaysToIt) {
  const LaunchSpec setup = testing::FixtureLaunch("Results", 60);
  const SessionResult run = RunSession(setup, Monkey(3));
  const Finding* found = run.Find("contest.one-result");
  ASSERT_NE(found, nullptr) << "the monkey never clicked Finish twice in 60 s";
  ASSERT_GT(found->lines, 2u);

  // The whole script up to the failure replays to it, at the same frame.
  std::vector<std::string> lines(run.script.begin(),
                                 run.script.begin() + static_cast<long>(found->lines));
  const SessionResult again = Replay(setup, lines);
  const Finding* replayed = again.Find("contest.one-result");
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->violation.frame, found->violation.frame);

  FailsTest fails = [&](const std::vector<std::string>& candidate,
                        double seconds) -> std::optional<double> {
    LaunchSpec s = setup;
    s.seconds = seconds;
    const SessionResult r = Replay(s, candidate, "contest.one-result");
    if (const Finding* f = r.Find("contest.one-result")) return f->violation.time;
    return std::nullopt;
  };
  const ShrinkResult small = Shrink(lines, 60, found->violation.time, fails);
  // Two presses of Finish: two clicks by name, or taps on it.
  ASSERT_GE(small.lines.size(), 2u);
  EXPECT_LE(small.lines.size(), 4u) << small.lines[0];
  LaunchSpec shrunk = setup;
  shrunk.seconds = small.seconds;
  EXPECT_NE(Replay(shrunk, small.lines).Find("contest.one-result"), nullptr);
}

TEST(MonkeySession, AScreenWithNoWayOutIsFoundByTryingEveryWayInACopyOfTheGame) {
  SessionOptions o = Monkey(5);
  o.wayOutSeconds = 3;
  const LaunchSpec setup = testing::FixtureLaunch("Trap", 40);
  const SessionResult run = RunSession(setup, o);
  const Finding* stuck = run.Find("screen.way-out");
  ASSERT_NE(stuck, nullptr) << "the trap was never sprung or never seen";
  // A replay probes the same way: before the trap, a button left the screen.
  SessionOptions replay;
  replay.prepare = testing::RegisterFaultyScenes;
  replay.wayOutSeconds = 3;
  for (const std::string& l : run.script) replay.script += l + '\n';
  const SessionResult again = RunSession(setup, replay);
  ASSERT_EQ(again.findings.size(), 1u);
  EXPECT_EQ(again.findings[0].violation.id, "screen.way-out");
  EXPECT_EQ(again.findings[0].violation.frame, stuck->violation.frame);
  // Found after the trap took the buttons away; before, one of them left the
  // screen (the trap itself), so the probes found a way out then.
  EXPECT_NE(stuck->violation.message.find("no button (none shown)"), std::string::npos)
      << stuck->violation.message;
  EXPECT_EQ(run.Find("crash"), nullptr);
}

TEST(MonkeySession, ACrashOfTheGameIsAFindingWithWhatItPrinted) {
  SessionOptions o;
  o.script = "0.5 click Nothing\n";
  o.prepare = [](Engine& engine) {
    testing::RegisterFaultyScenes(engine);
    engine.trace().AddSink([](const TraceEvent& e) {
      if (e.kind == "input") {
        std::fprintf(stderr, "the game fell over\n");
        std::abort();
      }
    });
  };
  const SessionResult run = RunSession(testing::FixtureLaunch("Results", 2), o);
  const Finding* crash = run.Find("crash");
  ASSERT_NE(crash, nullptr);
  EXPECT_NE(crash->violation.message.find("signal"), std::string::npos);
  EXPECT_NE(run.crash.find("the game fell over"), std::string::npos) << run.crash;
}

TEST(MonkeySession, AFindingsFileNamesItsLaunchExactly) {
  SeedFinding f;
  f.seed = 9;
  f.setup = LaunchFor(9, 2, 300);
  f.setup.startSave = "saved bytes\n";
  f.finding.violation = {"contest.balls", "ball 26 of one turn thrown", 12.5, 750};
  f.scriptFile = "/nowhere/x.swish";
  const std::string text = ScriptFileText(f, {"1.000 key F12"}, 13, "");
  LaunchSpec read;
  ASSERT_TRUE(ReadLaunch(text, "/nowhere/x.swish", read));
  EXPECT_EQ(read.gameSeed, f.setup.gameSeed);
  EXPECT_EQ(read.width, f.setup.width);
  EXPECT_EQ(read.height, f.setup.height);
  EXPECT_EQ(read.lang, f.setup.lang);
  EXPECT_EQ(read.dt, f.setup.dt) << "another frame time plays another game";
  EXPECT_EQ(read.hostSettings, f.setup.hostSettings);
  EXPECT_DOUBLE_EQ(read.seconds, 13);
  EXPECT_NE(text.find("--dt 0.0166666675"), std::string::npos) << text;
  EXPECT_NE(text.find("\n1.000 key F12\n"), std::string::npos);
}

// Trace lines as the two runs both print them: the monkey's own notes, the
// file paths of the data folders and the script's line numbers set aside.
std::vector<std::string> Comparable(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (l.empty() || l[0] == '#' || l.find(" run ") != std::string::npos ||
        l.find("path==>") != std::string::npos || l.find(" flush ") != std::string::npos)
      continue;
    const size_t at = l.find(" line=");
    if (at != std::string::npos) l = l.substr(0, at);
    out.push_back(l);
  }
  return out;
}

TEST(MonkeySession, WhatTheMonkeyPlayedTheSwishBinaryReplaysToTheSameTrace) {
  const std::filesystem::path folder = testing::MakeTestFolder("monkey_replay");
  LaunchSpec setup = LaunchFor(4, 0, 45);
  SessionOptions o;
  o.monkeySeed = 12;
  o.traceFile = (folder / "monkey.trace").string();
  const SessionResult run = RunSession(setup, o);
  ASSERT_EQ(run.endReason, "time") << run.crash;
  ASSERT_GT(run.script.size(), 40u);

  // The same seed plays the same game.
  EXPECT_EQ(RunSession(setup, o).script, run.script);

  const std::string script = (folder / "run.swish").string();
  {
    std::ofstream out(script);
    for (const std::string& l : run.script) out << l << '\n';
  }
  std::filesystem::create_directories(folder / "data");
  const std::string command = std::string(SWISH_BINARY_DIR) + "/" +
                              setup.CommandLine((folder / "data").string(), script) + " > " +
                              (folder / "swish.trace").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::vector<std::string> monkey = Comparable(ReadWholeFile(o.traceFile).value_or(""));
  const std::vector<std::string> swish =
      Comparable(ReadWholeFile((folder / "swish.trace").string()).value_or(""));
  ASSERT_GT(monkey.size(), 100u);
  EXPECT_EQ(monkey, swish);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace swish::monkey
