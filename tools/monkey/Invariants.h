// The rules the game must keep at every frame of any play, whatever the
// player does. Each has an id ("contest.one-result"); a broken rule is a
// Violation with the time and frame it was seen at. Fed by the trace events
// as they happen (OnTrace) and by what the frame left (OnFrame), so a test can
// drive it with a fixture of its own.
//
// The rules hold by the game's own rules, so correct play never breaks them:
// a ball that goes in after the buzzer counts (its turn is still being
// scored), a ball that leaves the goal volume and enters it again counts
// again, a turn restarted from a menu may lose the half second of its closing
// panel; none of these is reported.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "monkey/GameView.h"
#include "monkey/TraceNote.h"

namespace swish::monkey {

struct Violation {
  std::string id;
  std::string message;
  double time = 0;
  uint64_t frame = 0;
};

// The id and the one-line rule of every invariant, for the report.
struct InvariantInfo {
  const char* id;
  const char* rule;
};
const std::vector<InvariantInfo>& AllInvariants();

// Caps on what one scene may hold beyond what it held when it was loaded:
// several times the most that correct play reaches (a few dozen at most: the
// arcade pool's eight balls and their bodies, a contest's balls in flight, a
// handful of banner routines), low enough that a leak of one a throw trips it
// within a game.
struct CountLimits {
  int objects = 100;
  int routines = 60;
  int invokes = 60;
  int tweens = 100;
  int bodies = 120;
  // Objects alive beyond those of the active scene (left over from old scenes).
  int leftover = 20;
};

class Invariants {
 public:
  explicit Invariants(CountLimits limits = {}) : limits_(limits) {}

  void OnTrace(const TraceNote& note);
  void OnFrame(const FrameFacts& facts);
  // The save file as it is on disk now (nothing: there is none); `key` is the
  // device identifier it is encrypted under.
  void OnSaveFile(const std::optional<std::string>& bytes, const std::string& key, double time,
                  uint64_t frame);
  // A rule broken where the checker cannot see it (a tap that reached a
  // covered button, a screen with no way out, a crash).
  void Report(std::string id, std::string message, double time, uint64_t frame);

  // Violations since the last call; every one, repeats included.
  std::vector<Violation> TakeNew();

 private:
  struct Contest {
    int turnSerial = 0;
    bool turnSeen = false;
    int resultsSinceTurn = 0;
    double lastResultTime = 0;
    int throwsSinceTurn = 0;
    int goalPoints = 0;
    std::set<long long> thrown;  // ball ids thrown in this turn
    int hudMismatch = 0;
    int ballUnseen = 0;
    std::optional<double> pausedClock;
    int pausedTurn = -1;
  };
  struct Arcade {
    bool gameSeen = false;
    std::set<long long> thrown;           // ball ids thrown in this game
    std::map<long long, int> goalsSince;  // goals of each ball since its last throw
    int throws = 0, goals = 0, repeats = 0;
    int foreign = 0;  // baskets by balls of an earlier game
    int hudMismatch = 0;
  };

  void CheckContest(const FrameFacts& f);
  void CheckArcade(const FrameFacts& f);
  void CheckPanels(const FrameFacts& f);
  void CheckClocks(const FrameFacts& f);
  void CheckCounts(const FrameFacts& f);
  void CheckHistory(double time, uint64_t frame);
  void Fail(std::string id, std::string message);

  CountLimits limits_;
  std::vector<Violation> found_;
  double now_ = 0;
  uint64_t frame_ = 0;

  Contest contest_;
  Arcade arcade_;
  // The state as the last `state` line left it, and whether a resume input
  // (a Resume click or a back key) came after the last pause began.
  std::string traceState_ = "None";
  bool resumeAsked_ = false;
  double pausedAt_ = 0;
  // When the last back key and the last tap on a pause button came: both in
  // the frame a pause begins, the tap opened it and the key asks it to end.
  double lastKeyAt_ = -1, lastPauseTapAt_ = -1;
  // The app is away (sent to the background, unfocused): a game that comes
  // into play then pauses by itself.
  bool away_ = false;

  std::optional<FrameFacts> prev_;
  int turnAtLastFrame_ = 0;
  int baseFor_ = -1;
  FrameFacts base_;
};

}  // namespace swish::monkey
