// Each invariant against a fixture that breaks it, and against the nearest
// correct play that must not (the game's rules allow it).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/persistence/StringEncryption.h"
#include "monkey/Invariants.h"

namespace swish::monkey {
namespace {

// One moment of a run: a trace line, or the end of a frame.
struct Step {
  std::string trace;                       // "KIND key=value ...", or empty
  std::function<void(FrameFacts&)> frame;  // set: a frame ends, after these changes
};

// The null function marks a trace step: Play looks at the function first and hands a step without
// one to OnTrace.
Step T(std::string line) {
  return {std::move(line), nullptr};
}
// The default change does nothing, yet it still fills the function, so a bare F() counts as the
// end of a frame.
Step F(std::function<void(FrameFacts&)> change = [](FrameFacts&) {}) {
  return {"", std::move(change)};
}

// The name goes only into failure messages. The expected id is compared with the first violation
// found, so a row cannot ask for a second one.
struct Case {
  const char* name;
  std::vector<Step> steps;
  const char* fires;  // the invariant that must break; "" for none
};

// Plays the steps: frames keep the facts of the frame before, as a run does.
std::vector<Violation> Play(const std::vector<Step>& steps) {
  // Each call starts from fresh checks and facts, so rows may reuse ball and round numbers without
  // meeting those of another row.
  Invariants checks;
  FrameFacts facts;
  facts.scene = "Scene2";
  double time = 0;
  for (const Step& s : steps) {
    if (s.frame) {
      // Time moves only at the end of a frame: trace lines before the first frame carry time 0,
      // and lines between two frames carry the time of the earlier one.
      time += 1.0 / 60;
      ++facts.frame;
      facts.time = time;
      // The change sees the new frame number and time already set, and whatever it leaves alone
      // stays as the last frame had it.
      s.frame(facts);
      checks.OnFrame(facts);
    } else {
      // "turn round=1" splits into the kind "turn" and the fields "round=1". A bare "turn" has no
      // space, so substr takes the whole line and the fields are empty.
      const size_t space = s.trace.find(' ');
      checks.OnTrace(TraceNote::Parse(time, s.trace.substr(0, space),
                                      space == std::string::npos ? "" : s.trace.substr(space + 1)));
    }
  }
  return checks.TakeNew();
}

auto Contest(int score, int normal, int color, std::string hud) {
  // Captures by value because the change is stored in a step and runs after this call has
  // returned. Other changes also call it directly on their facts, to set up a contest frame before
  // altering single facts.
  return [=](FrameFacts& f) {
    f.scene = "Scene2";
    f.contest = true;
    f.data.scoreNum = score;
    f.data.shootNormalNum = normal;
    f.data.shootColorNum = color;
    f.hudShown = true;
    f.hudScore = hud;
  };
}

// Five balls go to a station: i = 0 is ball 100 at station 1, index 1, and i = 24 is ball 124 at
// station 5, index 5. A 26th throw comes out as station 6, index 1, so its index stays within a
// rack while the turn's total goes over.
std::vector<Step> Throws(int n) {
  std::vector<Step> steps = {T("turn mode=computer round=1 shooter=1")};
  for (int i = 0; i < n; ++i)
    steps.push_back(T("throw mode=contest ball=" + std::to_string(100 + i) + " station=" +
                      std::to_string(i / 5 + 1) + " index=" + std::to_string(i % 5 + 1)));
  return steps;
}

TEST(Invariants, EachFiresOnTheFixtureThatBreaksItAndHoldsOnCorrectPlay) {
  std::vector<Case> cases = {
      {"two results in one round",
       {T("turn mode=computer round=1"), T("result round=1"), T("result round=1")},
       "contest.one-result"},
      {"a result for each round",
       {T("turn"), T("result round=1"), T("turn"), T("result round=2")},
       ""},
      {"twenty-six balls in a turn", Throws(26), "contest.balls"},
      {"twenty-five balls in a turn", Throws(25), ""},
      {"a sixth ball of a rack",
       {T("turn"), T("throw mode=contest ball=1 station=1 index=6")},
       "contest.balls"},
      {"the score is the baskets' points and the HUD shows it",
       {T("turn"), T("throw mode=contest ball=7 station=1 index=1"),
        T("goal mode=contest ball=7 points=1"), F(Contest(1, 1, 0, "1")), F(Contest(1, 1, 0, "1"))},
       ""},
      {"the HUD lags two frames behind the score",
       {T("turn"), T("throw mode=contest ball=7 station=1 index=1"),
        T("goal mode=contest ball=7 points=1"), F(Contest(1, 1, 0, "0")), F(Contest(1, 1, 0, "0"))},
       "contest.score"},
      {"the HUD catches up in the next frame",
       {T("turn"), T("throw mode=contest ball=7 station=1 index=1"),
        T("goal mode=contest ball=7 points=1"), F(Contest(1, 1, 0, "0")), F(Contest(1, 1, 0, "1"))},
       ""},
      {"a score without its basket", {T("turn"), F(Contest(2, 0, 1, "2"))}, "contest.score"},
      {"a basket by a ball of the last turn",
       {T("turn"), T("throw mode=contest ball=7 station=1 index=1"), T("turn"),
        T("goal mode=contest ball=7 points=1")},
       "contest.goal-thrown"},
      {"play during an end sequence",
       {T("turn"), F([](FrameFacts& f) {
          // The score of 0 matches the HUD's "0", which leaves Play during the game over as the
          // contradiction to be found.
          Contest(0, 0, 0, "0")(f);
          f.state = GameStatusMode::Play;
          f.isGameOver = true;
        })},
       "contest.play-in-end-sequence"},
      {"the waiting ball off the screen through half a second of play",
       [] {
         std::vector<Step> s = {T("turn")};
         // From the first to the last of 31 frames there are 30 steps of 1/60 s, the half second
         // in the row's name.
         for (int i = 0; i < 31; ++i)
           s.push_back(F([](FrameFacts& f) {
             Contest(0, 0, 0, "0")(f);
             f.state = GameStatusMode::Play;
             f.ballWaiting = true;
             f.ballInView = false;
           }));
         return s;
       }(),
       "contest.ball-unseen"},
      {"the waiting ball off the screen while the camera glides",
       [] {
         std::vector<Step> s = {T("turn")};
         for (int i = 0; i < 31; ++i)
           s.push_back(F([](FrameFacts& f) {
             Contest(0, 0, 0, "0")(f);
             f.state = GameStatusMode::Play;
             f.gliding = true;
             f.ballWaiting = true;
           }));
         return s;
       }(),
       ""},
      {"an arcade basket by a ball thrown before the restart",
       {T("level level=1 reason=start"), T("throw mode=arcade ball=9"),
        T("level level=1 reason=start"), T("goal mode=arcade ball=9")},
       "arcade.goals"},
      {"an arcade ball back into the goal volume on its flight",
       {T("level level=1 reason=start"), T("throw mode=arcade ball=9"),
        T("goal mode=arcade ball=9"), T("goal mode=arcade ball=9"), F([](FrameFacts& f) {
          f.scene = "Scene1";
          f.arcade = true;
          f.data.curNum = 1;
          // Two goal lines for one throw and a goal count of 2 agree: a second goal by the same
          // ball counts again and must raise nothing.
          f.data.goalsNum = 2;
        })},
       ""},
      {"a pause that resumes itself",
       {T("input verb=key key=F12"), T("state mode=Pause"), T("state mode=Play")},
       "pause.self-resume"},
      // A tap on the pause button and a back key in one frame: the tap opens
      // the panel and the panel reads the key as its resume.
      {"a pause tapped open while the back key was pressed",
       {T("input verb=key key=F12"), T("click button=ToulanjiPause"), T("state mode=Pause"),
        T("state mode=Play")},
       ""},
      {"a pause resumed by the back key",
       {T("input verb=key key=F12"), T("state mode=Pause"), T("input verb=key key=F12"),
        T("state mode=Play")},
       ""},
      {"a pause resumed by its button",
       {T("state mode=Pause"), T("click button=Resume"), T("state mode=Play")},
       ""},
      {"a pause left for another scene",
       {T("state mode=Pause"), T("scene"), T("state mode=Play")},
       ""},
      {"play with the pause panel open",
       {F([](FrameFacts& f) {
         f.state = GameStatusMode::Play;
         f.pauseOpen = true;
       })},
       "pause.play-with-panel"},
      {"the level clock runs while paused",
       {F([](FrameFacts& f) {
          f.scene = "Scene1";
          f.arcade = true;
          // The next frame changes only the clock, so Pause still holds when it reads 29.9; a
          // tenth of a second lost is enough to fire.
          f.state = GameStatusMode::Pause;
          f.arcadeSecond = 30;
        }),
        F([](FrameFacts& f) { f.arcadeSecond = 29.9f; })},
       "clock.paused"},
      {"the level clock runs in play",
       {F([](FrameFacts& f) {
          f.scene = "Scene1";
          f.arcade = true;
          // The same two clock values as in the row before, with Play instead of Pause.
          f.state = GameStatusMode::Play;
          f.arcadeSecond = 30;
        }),
        F([](FrameFacts& f) { f.arcadeSecond = 29.9f; })},
       ""},
      {"a pause that costs the turn a second",
       {T("turn"), F([](FrameFacts& f) {
          Contest(0, 0, 0, "0")(f);
          f.state = GameStatusMode::Play;
          f.contestClock = 30.0;
        }),
        F([](FrameFacts& f) { f.state = GameStatusMode::Pause; }),
        F([](FrameFacts& f) { f.contestClock = 20.0; }), F([](FrameFacts& f) {
          f.state = GameStatusMode::Play;
          f.contestClock = 29.0;
        })},
       "clock.paused"},
      {"a pause that costs nothing",
       {T("turn"), F([](FrameFacts& f) {
          Contest(0, 0, 0, "0")(f);
          f.state = GameStatusMode::Play;
          f.contestClock = 30.0;
        }),
        F([](FrameFacts& f) { f.state = GameStatusMode::Pause; }),
        F([](FrameFacts& f) { f.contestClock = 20.0; }), F([](FrameFacts& f) {
          f.state = GameStatusMode::Play;
          f.contestClock = 30.0;
        })},
       ""},
      {"objects pile up in a scene",
       {F([](FrameFacts& f) { f.objects = 100; }),
        F([](FrameFacts& f) { f.objects = 100 + CountLimits{}.objects + 1; })},
       "counts.bounded"},
      {"an error in the log", {T("log level=error text=oops")}, "game.error"},
      {"a warning in the log", {T("log level=warning text=fine")}, ""},
  };
  for (const Case& c : cases) {
    const std::vector<Violation> found = Play(c.steps);
    std::string ids;
    for (const Violation& v : found) ids += v.id + " ";
    // An empty id means that the row must raise nothing.
    if (*c.fires) {
      // ASSERT leaves the whole test, so later rows do not run after this failure; it also keeps
      // front() below from an empty vector.
      ASSERT_FALSE(found.empty()) << c.name;
      EXPECT_EQ(found.front().id, c.fires) << c.name << ": " << found.front().message;
    } else {
      // The message is built only when the check fails, that is when there is a violation, so
      // front() has one to read.
      EXPECT_TRUE(found.empty()) << c.name << ": " << ids << found.front().message;
    }
  }
}

TEST(Invariants, TheSaveFileMustDecryptParseAndKeepRatiosAtMostAHundred) {
  const std::string key = "dev-1";
  // Encrypts with the key the checks are given below, so a row built with this can fail only over
  // its plain text. The rows that are to be unreadable as a whole give their bytes directly.
  auto sealed = [&](const std::string& plain) {
    return StringEncryption::TryEncrypt(plain, key).text + "\n";
  };
  struct SaveCase {
    const char* name;
    std::string bytes;
    const char* fires;
  };
  // The sealed entries read "name : value : type", with " ; " between entries; the damaged one
  // lacks its type. A file of no bytes at all counts as correct, unlike text that does not
  // decrypt.
  const SaveCase cases[] = {
      {"a clean save", sealed("HitRatio : 75 : System.Int32 ; Sound : True : System.Boolean"), ""},
      {"an empty save", "", ""},
      {"not cipher text", "this is no save\n", "save.readable"},
      {"another device's save",
       StringEncryption::TryEncrypt("Sound : True : System.Boolean", "dev-2").text,
       "save.readable"},
      {"a damaged entry", sealed("HitRatio : 75"), "save.readable"},
      {"a number that is none", sealed("HitRatio : lots : System.Int32"), "save.readable"},
      {"a ratio of 200 %", sealed("HitRatio : 200 : System.Int32"), "ratio"},
      {"a history record of 200 %", sealed("ScoreHistory : Player,10,2,20 : System.String"),
       "ratio"},
  };
  for (const SaveCase& c : cases) {
    // Made anew for each row, so violations of one save do not show up in the next.
    Invariants checks;
    checks.OnSaveFile(c.bytes, key, 1, 60);
    const std::vector<Violation> found = checks.TakeNew();
    if (*c.fires) {
      ASSERT_FALSE(found.empty()) << c.name;
      EXPECT_EQ(found.front().id, c.fires) << c.name << ": " << found.front().message;
    } else {
      EXPECT_TRUE(found.empty()) << c.name << ": " << found.front().message;
    }
  }
}

}  // namespace
}  // namespace swish::monkey
