/*
 * Checks the game's rules from two streams: trace notes, which tell of single events, and frame
 * records, which hold the game's own figures. OnTrace keeps independent tallies of throws,
 * baskets, turns and pauses, and OnFrame compares the record with them, so the notes of a frame
 * have to arrive before its record. The previous frame and the first frame of each scene load are
 * kept for the checks on clocks and counts. OnSaveFile stands apart and judges the bytes of the
 * save. Violations from all of them collect in one list until TakeNew empties it.
 */
#include "monkey/Invariants.h"

#include <cmath>
#include <cstdio>

#include "game/core/Config.h"
#include "game/persistence/NumberText.h"
#include "game/persistence/SaveRecords.h"
#include "game/persistence/StringEncryption.h"

namespace swish::monkey {

namespace {

// The three figures belong together: 5 stations with a rack of 5 balls make the 25 of a turn.
constexpr int BALLS_PER_TURN = 25;
constexpr int BALLS_PER_RACK = 5;
constexpr int STATIONS = 5;
// A label is rewritten once per frame at most: a mismatch that outlives the
// next frame is one the player sees.
constexpr int HUD_FRAMES = 2;
// Half a second of play with the waiting ball off the screen.
constexpr int UNSEEN_FRAMES = 30;
// The countdown works in float seconds of game time.
constexpr double CLOCK_TOLERANCE = 0.02;

// Text beyond 511 characters is cut, as the buffer also holds the terminator. The arguments go
// through C varargs, so a std::string has to be passed as c_str() and each type must match its
// format mark.
std::string Format(const char* format, auto... args) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, args...);
  return buf;
}

// Keeps empty pieces, so n separators give n + 1 parts, and an empty text gives one empty part.
// The parts point into the given text, which must outlive them. The separator must not be empty,
// or the search would never advance.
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

// Only a backslash before a colon or semicolon is dropped; any other stays in the text, including
// one at the very end.
std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == ':' || text[i + 1] == ';')) ++i;
    out += text[i];
  }
  return out;
}

// Why the save's plaintext cannot be read back, or nothing. `values` gets the
// entries.
std::optional<std::string> ParseSave(std::string_view plain,
                                     std::map<std::string, std::string>& values,
                                     std::map<std::string, std::string>& types) {
  // An empty plaintext is a valid save with no entries. Without this line Split would return one
  // empty piece, and that would fail the field count.
  if (plain.empty()) return std::nullopt;
  for (std::string_view piece : Split(plain, " ; ")) {
    std::vector<std::string_view> f = Split(piece, " : ");
    // An entry reads as key, value and type, such as "Level : 3 : System.Int32". Splitting comes
    // before unescaping: an escaped colon has a backslash in front of it, so it does not match the
    // separator.
    if (f.size() != 3)
      return Format("an entry has %zu fields, not 3: \"%.60s\"", f.size(),
                    std::string(piece).c_str());
    std::string key = Unescape(f[0]), value = Unescape(f[1]), type(f[2]);
    // The value must parse as its declared type, and a type outside these four is refused. A
    // string accepts any value.
    bool ok = type == "System.String" ||
              (type == "System.Int32" && NumberText::ParseInt32(value)) ||
              (type == "System.Single" && NumberText::ParseFloat(value)) ||
              (type == "System.Boolean" && (value == "True" || value == "False"));
    if (!ok)
      return Format("\"%s\" holds \"%.40s\", not a %s", key.c_str(), value.c_str(), type.c_str());
    // Compares unescaped keys, so two spellings of one key count as the same. On this or any other
    // failure the maps keep the entries read before it.
    if (values.count(key)) return Format("\"%s\" is stored twice", key.c_str());
    values[key] = value;
    types[key] = type;
  }
  return std::nullopt;
}

}  // namespace

// The ids are plain strings that the checks below repeat as literals, so a renamed id must be
// changed in both places. The list is built on the first call, and the reference stays valid
// afterwards.
const std::vector<InvariantInfo>& AllInvariants() {
  static const std::vector<InvariantInfo> all = {
      {"contest.score", "the turn's score is the points of its baskets, and the HUD shows it"},
      {"contest.one-result", "at most one result per contest round"},
      {"contest.balls", "at most 25 balls per contest turn, 5 per rack, stations 1 to 5"},
      {"contest.goal-thrown", "a contest basket is made by a ball thrown in that turn"},
      {"contest.play-in-end-sequence", "no play while a turn's end sequence runs"},
      {"contest.ball-unseen", "in play, the ball waiting at the station is on the screen"},
      {"arcade.goals", "arcade baskets are made by balls thrown in that game, at most one a throw"},
      {"arcade.score", "the arcade HUD shows the game's score"},
      {"ratio", "no stored or listed hit ratio above 100 %"},
      {"pause.play-with-panel",
       "the play state is never Play while a pause or results panel is open"},
      {"pause.self-resume",
       "a pause ends in play only after a Resume or back-key input given during it"},
      {"clock.paused",
       "the turn or level clock never runs outside play, and a pause costs no time"},
      {"save.readable", "the save file always decrypts and parses"},
      {"counts.bounded", "no object, routine, tween or body count grows without bound"},
      {"screen.way-out", "no screen is left for more than 10 s without a way out"},
      {"ui.click-through", "a tap only clicks a button the player can see at that point"},
      {"game.error", "the game logs no error"},
      {"crash", "the game does not crash or trip a sanitizer"},
  };
  return all;
}

// Stamps the violation with the current time and frame. During OnTrace the time is the note's own,
// while the frame is still the last one given to OnFrame.
void Invariants::Fail(std::string id, std::string message) {
  found_.push_back({std::move(id), std::move(message), now_, frame_});
}

// For findings that bring their own time and frame; it leaves the current stamps alone.
void Invariants::Report(std::string id, std::string message, double time, uint64_t frame) {
  found_.push_back({std::move(id), std::move(message), time, frame});
}

std::vector<Violation> Invariants::TakeNew() {
  std::vector<Violation> out;
  // The swap hands over the findings and leaves the list empty, so each one is returned once.
  out.swap(found_);
  return out;
}

// A note goes to the first branch that fits it. The order of notes matters, because a basket is
// judged by the throws noted before it and a resume by the inputs noted before it.
void Invariants::OnTrace(const TraceNote& n) {
  now_ = n.time;
  if (n.kind == "scene") {
    contest_ = Contest{};
    arcade_ = Arcade{};
    // The play state outlives the scene; the new scene's opening sets it anew.
    traceState_ = "(scene)";
  } else if (n.kind == "turn") {
    // Starts the turn with fresh tallies but carries the serial on. CheckClocks compares serials
    // to tell a turn set-up from a clock that ran while play was stopped.
    Contest next;
    next.turnSerial = contest_.turnSerial + 1;
    next.turnSeen = true;
    contest_ = next;
  } else if (n.kind == "result") {
    // Counted per turn set-up: the first result passes, and each further one before the next turn
    // note is reported.
    if (++contest_.resultsSinceTurn > 1)
      Fail("contest.one-result",
           Format("a second result of round %s at %.3f s (the first at %.3f s) with no turn set "
                  "up between",
                  n.Get("round").c_str(), n.time, contest_.lastResultTime));
    contest_.lastResultTime = n.time;
  } else if (n.kind == "throw" && n.Is("mode", "contest")) {
    contest_.thrown.insert(n.Int("ball", -1));
    const long long index = n.Int("index"), station = n.Int("station");
    // The 25th throw passes, the 26th is reported. The count covers the turn, while the test below
    // looks at the place each ball claims.
    if (++contest_.throwsSinceTurn > BALLS_PER_TURN)
      Fail("contest.balls", Format("ball %d of one turn thrown", contest_.throwsSinceTurn));
    if (index < 1 || index > BALLS_PER_RACK || station < 1 || station > STATIONS)
      Fail("contest.balls", Format("a throw as ball %lld of station %lld", index, station));
  } else if (n.kind == "goal" && n.Is("mode", "contest")) {
    // An own sum of the points, which CheckContest holds against the game's score.
    contest_.goalPoints += static_cast<int>(n.Int("points"));
    // Before the first turn note the set of thrown balls may be incomplete, so a basket is not
    // judged then.
    if (contest_.turnSeen && !contest_.thrown.count(n.Int("ball", -1)))
      Fail("contest.goal-thrown", Format("ball %s scored %s in a turn it was not thrown in",
                                         n.Get("ball").c_str(), n.Get("points").c_str()));
  } else if (n.kind == "level" && n.Is("reason", "start")) {
    arcade_ = Arcade{};
    arcade_.gameSeen = true;
  } else if (n.kind == "throw" && n.Is("mode", "arcade")) {
    const long long ball = n.Int("ball", -1);
    arcade_.thrown.insert(ball);
    // A new throw of the same ball starts its basket count again, so that its next basket is not
    // taken for a repeat.
    arcade_.goalsSince[ball] = 0;
    ++arcade_.throws;
  } else if (n.kind == "goal" && n.Is("mode", "arcade")) {
    const long long ball = n.Int("ball", -1);
    // Counted before the basket is judged, so foreign and repeated ones are included, just as
    // CheckArcade expects when it compares this with goalsNum.
    ++arcade_.goals;
    if (arcade_.gameSeen && !arcade_.thrown.count(ball)) {
      ++arcade_.foreign;
      // The old count is tested, then raised: the first basket after a throw sees 0 and passes,
      // the second sees 1 and is noted as a repeat. A repeat is only tallied, and CheckArcade
      // allows for it.
      Fail("arcade.goals", Format("ball %lld scored in a game it was not thrown in", ball));
    } else if (arcade_.goalsSince[ball]++ > 0) {
      // Back into the goal volume on the same flight: the rules count it again.
      ++arcade_.repeats;
    }
  } else if (n.kind == "state") {
    const std::string& mode = n.Get("mode");
    if (mode == "Pause") {
      // A pause opened in the frame of a back key (by a tap, or by the app
      // being away as the game comes into play) is resumed by that key.
      resumeAsked_ = lastKeyAt_ == n.time && (lastPauseTapAt_ == n.time || away_);
      // Kept for the message, which names the start of the pause when it ends without an input.
      pausedAt_ = n.time;
    } else if (mode == "Play" && traceState_ == "Pause" && !resumeAsked_) {
      Fail("pause.self-resume",
           Format("the pause begun at %.3f s went back to play with no input to resume it",
                  pausedAt_));
    }
    // Stored only after the tests above, which need the state before this one. A pause that passes
    // through another state before Play is therefore not reported.
    traceState_ = mode;
  } else if ((n.kind == "input" && n.Is("verb", "key")) ||
             (n.kind == "click" && n.Is("button", "Resume"))) {
    // A back key or a Resume asks the pause to end.
    if (n.kind == "input") lastKeyAt_ = n.time;
    // An input counts only while the pause is on. A key noted earlier can still count through its
    // time, which the Pause branch compares for exact equality.
    if (traceState_ == "Pause") resumeAsked_ = true;
  } else if (n.kind == "input" && (n.Is("verb", "background") || n.Is("verb", "focus-lost"))) {
    // Stays set until a foreground or focus-gained input, so a pause that opens at some point in
    // between knows the app was away.
    away_ = true;
  } else if (n.kind == "input" && (n.Is("verb", "foreground") || n.Is("verb", "focus-gained"))) {
    away_ = false;
  } else if (n.kind == "click" && (n.Is("button", "Pause") || n.Is("button", "ToulanjiPause"))) {
    // Only the time is kept. The Pause branch uses it to see whether the pause began at the same
    // moment as the tap.
    lastPauseTapAt_ = n.time;
  } else if (n.kind == "log" && n.Is("level", "error")) {
    Fail("game.error", n.Get("text"));
  }
}

void Invariants::OnFrame(const FrameFacts& f) {
  now_ = f.time;
  frame_ = f.frame;
  // A frame of another scene load is no basis for comparison: its clocks belong to other
  // controllers, and a lower value would look like a clock that ran.
  if (prev_ && prev_->sceneLoads != f.sceneLoads) prev_.reset();
  if (f.scene == "Scene2") CheckContest(f);
  if (f.scene == "Scene1") CheckArcade(f);
  CheckPanels(f);
  CheckClocks(f);
  CheckCounts(f);
  CheckHistory(f.time, f.frame);
  // The previous frame and its turn serial move forward together, and only after all checks, since
  // CheckClocks reads both.
  prev_ = f;
  turnAtLastFrame_ = contest_.turnSerial;
}

void Invariants::CheckContest(const FrameFacts& f) {
  Contest& c = contest_;
  // Silent until the controller is there and a turn note has come, because the tallies mean
  // nothing before that.
  if (!f.contest || !c.turnSeen) return;
  const Data& d = f.data;
  // Both sums must hold. With 4 plain and 2 colour balls the score has to be 4 + 2 * 2 = 8, and
  // the points of the noted baskets must also come to 8.
  if (d.scoreNum != c.goalPoints || d.scoreNum != d.shootNormalNum + 2 * d.shootColorNum)
    Fail("contest.score",
         Format("the score is %d, the turn's baskets make %d (%d plain, %d colour balls)",
                d.scoreNum, c.goalPoints, d.shootNormalNum, d.shootColorNum));
  const std::string shown = std::to_string(d.scoreNum);
  // Counts mismatches in a row; a match or a hidden HUD sets it back to 0. The equality test below
  // reports a streak once, on its second frame, and stays quiet for the rest of it.
  c.hudMismatch = f.hudShown && f.hudScore != shown ? c.hudMismatch + 1 : 0;
  if (c.hudMismatch == HUD_FRAMES)
    Fail("contest.score",
         Format("the HUD shows %s while the score is %d", f.hudScore.c_str(), d.scoreNum));
  if (f.state == GameStatusMode::Play && f.isGameOver)
    Fail("contest.play-in-end-sequence",
         "the play state is Play while the turn's end sequence runs (isGameOver is set)");
  const bool shouldSee = f.state == GameStatusMode::Play && !f.gliding && !f.pauseOpen &&
                         f.ballWaiting && !f.ballInView;
  // A single frame in which any of the conditions fails starts the count again, so 29 unseen
  // frames, one seen and 29 more report nothing.
  c.ballUnseen = shouldSee ? c.ballUnseen + 1 : 0;
  if (c.ballUnseen == UNSEEN_FRAMES)
    Fail("contest.ball-unseen",
         Format("in play at station %d the waiting ball has been off the screen for %d frames",
                d.viewIndex, UNSEEN_FRAMES));
}

void Invariants::CheckArcade(const FrameFacts& f) {
  Arcade& a = arcade_;
  if (!f.arcade || !a.gameSeen) return;
  const Data& d = f.data;
  // The game's counters must equal the tallies exactly, in both directions, so a throw that was
  // noted but not counted is found as well.
  if (d.curNum != a.throws || d.goalsNum != a.goals)
    Fail("arcade.goals", Format("the game counts %d thrown and %d made; its throws and baskets "
                                "were %d and %d",
                                d.curNum, d.goalsNum, a.throws, a.goals));
  // Baskets already reported one by one are not counted against the throws again.
  if (d.goalsNum > d.curNum + a.repeats + a.foreign)
    Fail("arcade.goals", Format("%d baskets from %d balls thrown", d.goalsNum, d.curNum));
  const std::string shown = std::to_string(d.scoreNum);
  // The same streak rule as for the contest HUD: reported once, when the second mismatch in a row
  // is seen.
  a.hudMismatch = f.hudShown && f.hudScore != shown ? a.hudMismatch + 1 : 0;
  if (a.hudMismatch == HUD_FRAMES)
    Fail("arcade.score",
         Format("the HUD shows %s while the score is %d", f.hudScore.c_str(), d.scoreNum));
}

// Works on the frame alone, in either scene. If both panels are open, the message names the pause
// panel.
void Invariants::CheckPanels(const FrameFacts& f) {
  if (f.state == GameStatusMode::Play && (f.pauseOpen || f.resultsOpen))
    Fail("pause.play-with-panel", Format("the play state is Play with the %s panel open (%s)",
                                         f.pauseOpen ? "pause" : "results", f.screen.c_str()));
}

void Invariants::CheckClocks(const FrameFacts& f) {
  if (!prev_) return;
  const FrameFacts& p = *prev_;
  const bool wasPlaying = p.state == GameStatusMode::Play;
  // The state of the earlier frame decides, since that is where the interval began. Only a falling
  // clock is reported; a refill for a new level raises it and passes.
  if (f.arcade && p.arcade && !wasPlaying && f.arcadeSecond < p.arcadeSecond)
    Fail("clock.paused", Format("the level clock ran from %.3f to %.3f s in state %s",
                                p.arcadeSecond, f.arcadeSecond, ToString(p.state).data()));
  if (!f.contest || !p.contest) return;
  Contest& c = contest_;
  // A turn set-up puts the clock back to the limit; anything else that
  // lowers it outside play is the clock running.
  if (!wasPlaying && f.data.second < p.data.second && c.turnSerial == turnAtLastFrame_)
    Fail("clock.paused", Format("the turn clock went from %d to %d s in state %s", p.data.second,
                                f.data.second, ToString(p.state).data()));
  if (wasPlaying && f.state == GameStatusMode::Pause) {
    // Remembers the time left and the turn it belongs to, for comparison when play comes back.
    c.pausedClock = f.contestClock;
    c.pausedTurn = c.turnSerial;
  } else if (p.state == GameStatusMode::Pause && f.state == GameStatusMode::Play) {
    // Paused at 20.00 s, a return at 19.99 s is within the tolerance and one at 19.97 s is
    // reported. A turn set up during the pause has a clock of its own, so the serials must match.
    if (c.pausedClock && c.pausedTurn == c.turnSerial &&
        std::fabs(f.contestClock - *c.pausedClock) > CLOCK_TOLERANCE)
      Fail("clock.paused",
           Format("the turn had %.3f s left when paused and %.3f s when play resumed",
                  *c.pausedClock, f.contestClock));
    c.pausedClock.reset();
  } else if (f.state != GameStatusMode::Pause) {
    // The pause led somewhere other than play, so its reading is dropped and cannot be compared
    // with a later resume. While the pause lasts the reading is kept.
    c.pausedClock.reset();
  }
}

void Invariants::CheckCounts(const FrameFacts& f) {
  // The first frame after a scene load becomes the base and is not checked itself. Growth is
  // measured from there, so a scene that is large from the start is no violation.
  if (baseFor_ != f.sceneLoads) {
    baseFor_ = f.sceneLoads;
    base_ = f;
    return;
  }
  struct Item {
    const char* what;
    int now, base, limit;
  };
  // The limit is the growth allowed above the base, not a total: with a base of 120 and a limit of
  // 50, 170 passes and 171 is reported. Objects of other scenes are measured from 0, since none
  // are expected to remain.
  const Item items[] = {
      {"objects", f.objects, base_.objects, limits_.objects},
      {"timed routines", f.routines, base_.routines, limits_.routines},
      {"delayed calls", f.invokes, base_.invokes, limits_.invokes},
      {"tweens", f.tweens, base_.tweens, limits_.tweens},
      {"physics bodies", f.bodies, base_.bodies, limits_.bodies},
      {"objects of other scenes", f.liveObjects - f.objects, 0, limits_.leftover},
  };
  for (const Item& i : items)
    if (i.now > i.base + i.limit) {
      Fail("counts.bounded",
           Format("%d %s in %s, %d when it was loaded", i.now, i.what, f.scene.c_str(), i.base));
      // One report per scene load and kind: raise the base past this count.
      base_ = f;
      return;
    }
}

void Invariants::CheckHistory(double time, uint64_t frame) {
  for (const ToulanjiModel& m : Config::toulanjiList)
    if (!(m.hitRatio >= 0 && m.hitRatio <= 1.0f)) {
      Report("ratio",
             Format("the score history lists %s with a hit ratio of %.0f %%", m.name.c_str(),
                    static_cast<double>(m.hitRatio) * 100),
             time, frame);
      return;
    }
}

void Invariants::OnSaveFile(const std::optional<std::string>& bytes, const std::string& key,
                            double time, uint64_t frame) {
  // No file is not a violation, and neither is one whose first line is blank. Only that line is
  // examined, with its trailing white space removed.
  if (!bytes) return;
  std::string line = bytes->substr(0, bytes->find('\n'));
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  if (line.empty()) return;
  // The steps build on each other: text that does not decrypt cannot be parsed, and values are
  // looked up only after a full parse. Each failure is therefore reported once, at its own step.
  CipherResult plain = StringEncryption::TryDecrypt(line, key);
  if (!plain.ok) {
    Report("save.readable", "the save file does not decrypt: " + plain.error, time, frame);
    return;
  }
  std::map<std::string, std::string> values, types;
  if (auto problem = ParseSave(plain.text, values, types)) {
    Report("save.readable", "the save file does not parse: " + *problem, time, frame);
    return;
  }
  // Stored as a whole percentage, unlike the fractions in the history: 100 passes and 101 is
  // reported. A missing entry, or one that is not an integer, is passed over here.
  if (auto it = values.find("HitRatio"); it != values.end()) {
    const auto percent = NumberText::ParseInt32(it->second);
    if (percent && (*percent < 0 || *percent > 100))
      Report("ratio", Format("the save stores HitRatio %d", *percent), time, frame);
  }
  if (auto it = values.find("ScoreHistory"); it != values.end()) {
    const std::vector<ToulanjiModel> list = SaveRecords::ParseScoreHistory(it->second, nullptr);
    // A ratio over the whole is the fault to name; it also cannot read back,
    // as the history is written with its ratios capped.
    bool ratioOver = false;
    for (const ToulanjiModel& m : list)
      if (!(m.hitRatio >= 0 && m.hitRatio <= 1.0f)) {
        Report("ratio",
               Format("the stored score history keeps %s at %.0f %%", m.name.c_str(),
                      static_cast<double>(m.hitRatio) * 100),
               time, frame);
        ratioOver = true;
        break;
      }
    // Writing the parsed list out again must give the stored text character for character, so
    // anything lost or altered in reading shows up as a difference.
    if (!ratioOver && SaveRecords::FormatScoreHistory(list) != it->second)
      Report("save.readable",
             Format("the stored score history does not read back: \"%.80s\"", it->second.c_str()),
             time, frame);
  }
}

}  // namespace swish::monkey
