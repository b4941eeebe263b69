#include "monkey/Policy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace swish::monkey {

namespace {

constexpr int ACTIONS = static_cast<int>(ActionKind::Count);
// How much rarer sudden moves are in a calm run.
constexpr double CALM = 0.15;
constexpr int SCREENS = static_cast<int>(ScreenKind::Count);

// Relative weights; a row is one kind of screen, a column one kind of action:
//   Wait Tap TapButton ClickButton Drag Swipe Throw BackKey AppSwitch Resize Fingers HostAnswer
// Screens with buttons lean on them (that is how the game moves on); play
// leans on throws (so the contest reaches round two and the arcade level 2);
// sequences mostly wait for their banners to finish.
constexpr double WEIGHTS[SCREENS][ACTIONS] = {
    /* Home         */ {8, 8, 30, 30, 3, 4, 0, 2, 2, 2, 0, 0},
    /* Play         */ {6, 4, 1.5, 1.5, 5, 10, 50, 1.5, 1.5, 1, 1.5, 0.3},
    /* ComputerTurn */ {60, 5, 4, 4, 2, 8, 6, 2, 1, 1, 0, 0},
    /* Sequence     */ {45, 8, 6, 6, 2, 6, 10, 4, 1.5, 1, 0.5, 0.5},
    /* Pause        */ {8, 6, 30, 35, 2, 3, 2, 8, 2, 1, 0, 0},
    /* Results      */ {8, 6, 30, 35, 2, 3, 1, 4, 2, 1, 0, 0.5},
    /* Continue     */ {10, 5, 28, 28, 1, 2, 1, 4, 2, 1, 0, 6},
};

// How much a button is favoured when one is picked: the ones that move the
// game on come up more often than the ones that leave it.
double ButtonWeight(const std::string& name) {
  static const std::map<std::string, double, std::less<>> weights = {
      {"ToulanjiBtn", 2},    {"ThreePointBtn", 3}, {"PlayToPlayBtn", 3}, {"PlayToComputerBtn", 5},
      {"HighScoreBtn", 0.7}, {"TitleBtn", 1},      {"SoundBtn", 0.7},    {"ExitBtn", 1.5},
      {"Sumbit", 0.7},       {"Cancel", 2},        {"Resume", 6},        {"Replay", 1.5},
      {"Exit", 0.7},         {"NextBtn", 6},       {"ReplayBtn", 2},     {"OK", 3},
      {"Pause", 1},          {"ToulanjiPause", 1}, {"Skip", 1},
  };
  auto it = weights.find(name);
  return it == weights.end() ? 1.0 : it->second;
}

bool IsPauseControl(const std::string& name) {
  return name == "Pause" || name == "ToulanjiPause";
}

int Px(float v) {
  return static_cast<int>(std::lround(v));
}

std::string Point(const char* verb, Vector2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s %d %d", verb, Px(p.x), Px(p.y));
  return buf;
}

}  // namespace

Policy::Pending Policy::Line(double at, std::string line) {
  return {at, std::move(line), false, ""};
}

Policy::Pending Policy::Pick(double at, std::string prefer) {
  return {at, "", true, std::move(prefer)};
}

const char* ActionName(ActionKind kind) {
  static const char* const NAMES[] = {"wait",       "tap",    "tap a button", "click a button",
                                      "drag",       "swipe",  "throw",        "back key",
                                      "app switch", "resize", "two fingers",  "host answer"};
  return NAMES[static_cast<int>(kind)];
}

const char* ScreenKindName(ScreenKind kind) {
  static const char* const NAMES[] = {"home",  "play",    "computer's turn", "sequence",
                                      "pause", "results", "continue offer"};
  return NAMES[static_cast<int>(kind)];
}

const std::vector<ScreenShape>& PhoneShapes() {
  static const std::vector<ScreenShape> shapes = {
      {480, 800}, {540, 1170}, {1080, 2340}, {768, 1024}, {800, 480}};
  return shapes;
}

ScreenKind KindOf(const FrameFacts& f) {
  // The home page, and any scene that is not a game: a menu.
  if (f.scene != "Scene1" && f.scene != "Scene2") return ScreenKind::Home;
  if (f.resultsOpen) return ScreenKind::Results;
  if (f.continueOpen) return ScreenKind::Continue;
  if (f.pauseOpen) return ScreenKind::Pause;
  if (f.state == GameStatusMode::Play) {
    const bool computer = f.scene == "Scene2" && f.playMode == PlayMode::PlayerToComputer &&
                          f.round == RoundMode::RoundTwo && f.nextOne > 1;
    return computer ? ScreenKind::ComputerTurn : ScreenKind::Play;
  }
  return ScreenKind::Sequence;
}

double Weight(ScreenKind screen, ActionKind action) {
  return WEIGHTS[static_cast<int>(screen)][static_cast<int>(action)];
}

std::string ScriptTime(double frameTime, float dt) {
  // Half a frame early: the line is due in this frame and in no earlier one,
  // however the frame times add up.
  const double t = std::max(0.0, frameTime - static_cast<double>(dt) * 0.5);
  char buf[32];
  std::snprintf(buf, sizeof buf, dt >= 0.004f ? "%.3f" : "%.6f", t);
  return buf;
}

Policy::Policy(uint64_t seed, float frameTime, double videoDelay)
    : rng_(seed), frameTime_(frameTime), videoDelay_(videoDelay) {
  for (auto& row : temper_)
    for (double& t : row) t = std::exp(U(-0.7, 0.7));
  // A calm run plays its games through, with few pauses and menus in play:
  // the long ways (round two, the computers' turns, level 3) are its part.
  calm_ = Chance(0.4);
  if (calm_)
    for (ScreenKind screen : {ScreenKind::Play, ScreenKind::ComputerTurn, ScreenKind::Sequence})
      for (ActionKind a : {ActionKind::TapButton, ActionKind::ClickButton, ActionKind::BackKey,
                           ActionKind::AppSwitch, ActionKind::Resize, ActionKind::Fingers})
        temper_[static_cast<int>(screen)][static_cast<int>(a)] *= CALM;
}

double Policy::U(double lo, double hi) {
  // 53 random bits, the same on every standard library.
  const double unit = static_cast<double>(rng_() >> 11) * 0x1.0p-53;
  return lo + (hi - lo) * unit;
}

int Policy::I(int lo, int hi) {
  return lo + static_cast<int>(rng_() % static_cast<uint64_t>(hi - lo + 1));
}

bool Policy::Chance(double p) {
  return U(0, 1) < p;
}

bool Policy::Sudden(double p) {
  return Chance(p * (calm_ ? CALM : 1.0));
}

void Policy::OnTrace(const TraceNote& n) {
  const double t = n.time;
  if (n.kind == "state" || n.kind == "scene") {
    // A click right after a change of state.
    if (Sudden(0.15)) edges_.push_back(t + U(0.0, 0.5));
    if (n.kind == "state" && n.Is("mode", "None")) {
      // End sequences: their banner at 0.8 s, results or hand-over at 2.8 s,
      // the next set-up at 3.3 s.
      for (double at : {0.8, 2.8, 3.3})
        if (Sudden(0.25)) edges_.push_back(t + at + U(-0.5, 0.2));
    }
  } else if (n.kind == "turn" || n.kind == "level") {
    ++turnKey_;
    othersTurn_ = n.kind == "turn" && n.Int("shooter") > 1;
    // The ready/go opening ends 1.9 s after the set-up.
    if (Sudden(0.35)) edges_.push_back(t + 1.9 + U(-0.6, 0.2));
  } else if (n.kind == "throw") {
    // A restart (or a pause) while the ball flies.
    if (Sudden(n.Is("mode", "contest") ? 0.04 : 0.03)) {
      const double at = t + U(0.1, 1.2);
      pending_.push_back(Pick(at, "Pause"));
      pending_.push_back(Pick(at + U(0.1, 0.7), "Replay"));
    }
    // The station change comes 3.5 s after a rack's fifth throw.
    if (n.Is("mode", "contest") && n.Int("index") == 5 && Sudden(0.5)) {
      const double change = t + 3.5;
      const double r = U(0, 1);
      if (othersTurn_ && r < 0.3) {
        // The computers' turns and player 2's have a Skip or a camera glide
        // back to station 1 to meet.
        pending_.push_back(Pick(change - U(-0.2, 1.0), "Skip"));
      } else if (r < 0.45) {
        // A restart while the camera glides to the next station.
        const double at = change + U(0.0, 0.8);
        pending_.push_back(Pick(at, "Pause"));
        pending_.push_back(Pick(at + U(0.1, 0.5), "Replay"));
      } else if (r < 0.75) {
        edges_.push_back(change + U(-0.5, 0.15));
      } else {
        // Paused a moment before, the menu answered just before it.
        pending_.push_back(Pick(change - U(0.5, 1.3), "Pause"));
        pending_.push_back(Pick(change - U(0.0, 0.5), ""));
      }
    }
  } else if (n.kind == "timeout") {
    for (double at : {1.0, 2.8, 3.3})
      if (Sudden(0.3)) edges_.push_back(t + at + U(-0.5, 0.2));
  } else if (n.kind == "host" && n.Is("method", "showVideoAD")) {
    if (Sudden(0.5)) edges_.push_back(t + videoDelay_ + U(-0.4, 0.2));
    if (Sudden(0.15))
      pending_.push_back(Line(t + U(0.1, 2.0), "message ContinueUI ContinueCallback OK"));
  } else if (n.kind == "click") {
    // Two presses in a row.
    if (Sudden(0.2)) edges_.push_back(t + U(0.05, 0.6));
  }
}

Vector2 Policy::RandomPoint(const FrameFacts& f) {
  return {static_cast<float>(U(0, f.width - 1)), static_cast<float>(U(0, f.height - 1))};
}

void Policy::PlanTap(double now, Vector2 at, double hold) {
  pending_.push_back(Line(now, Point("press", at)));
  const Vector2 up = at + Vector2(static_cast<float>(U(-2, 2)), static_cast<float>(U(-2, 2)));
  pending_.push_back(Line(now + hold, Point("release", up)));
  pointerFreeAt_ = std::max(pointerFreeAt_, now + hold + frameTime_);
}

void Policy::PlanThrow(double now, const FrameFacts& f) {
  const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
  if (f.scene == "Scene1") {
    // Take a ball in the holding band, lift it, flick it upward: the
    // scripted arcade throw, in screen shares.
    const Vector2 take{w * static_cast<float>(U(0.47, 0.53)),
                       h * static_cast<float>(U(0.28, 0.34))};
    const Vector2 lift = take + Vector2(0, h * 0.0625f);
    const Vector2 flick{take.x + w * static_cast<float>(U(-0.012, 0.012)),
                        h * static_cast<float>(U(0.62, 0.75))};
    const double step = U(0.025, 0.05);
    pending_.push_back(Line(now, Point("press", take)));
    pending_.push_back(Line(now + step, Point("move", lift)));
    if (Chance(0.1)) {
      // A second finger lands while the ball is held.
      pending_.push_back(Line(now + step, "touches 2"));
      pending_.push_back(Line(now + step + U(0.1, 0.8), "touches 0"));
      pending_.push_back(Line(now + step + U(0.9, 1.0), Point("release", flick)));
      pointerFreeAt_ = now + step + 1.0 + frameTime_;
      return;
    }
    pending_.push_back(Line(now + 2 * step, Point("release", flick)));
    pointerFreeAt_ = now + 2 * step + frameTime_;
    return;
  }
  // The contest: a press low on the screen and a release higher up, straight
  // or nearly. Mostly a length inside the game's strength band in pixels,
  // sometimes the same share of the screen as on the reference phone.
  const float dy =
      Chance(0.7) ? static_cast<float>(U(270, 520)) : h * static_cast<float>(U(0.33, 0.42));
  const Vector2 from{w * static_cast<float>(U(0.46, 0.54)), h * static_cast<float>(U(0.12, 0.22))};
  const Vector2 to{from.x + static_cast<float>(U(-30, 30)), std::min(from.y + dy, h - 1)};
  const double hold = U(0.03, 0.12);
  pending_.push_back(Line(now, Point("press", from)));
  pending_.push_back(Line(now + hold, Point("release", to)));
  pointerFreeAt_ = now + hold + frameTime_;
}

void Policy::PickButton(double now, const FrameFacts& f, bool allowTap, const std::string& prefer) {
  if (f.buttons.empty()) return;
  std::vector<double> weights;
  double total = 0;
  for (const VisibleButton& b : f.buttons) {
    double w = ButtonWeight(b.name);
    if (!prefer.empty() && (b.name == prefer || (prefer == "Pause" && IsPauseControl(b.name))))
      w *= 40;
    weights.push_back(w);
    total += w;
  }
  double r = U(0, total);
  size_t i = 0;
  while (i + 1 < weights.size() && r >= weights[i]) r -= weights[i++];
  const VisibleButton& b = f.buttons[i];
  const bool pointerFree = now >= pointerFreeAt_;
  if (allowTap && pointerFree && (!b.byName || Chance(0.5))) {
    const Vector2 jitter{static_cast<float>(U(-0.3, 0.3)) * b.size.x,
                         static_cast<float>(U(-0.3, 0.3)) * b.size.y};
    PlanTap(now, b.centre + jitter, U(0.03, 0.2));
  } else if (b.byName) {
    pending_.push_back(Line(now, "click " + b.name));
  }
}

void Policy::Edge(double now, const FrameFacts& f) {
  const double r = U(0, 1);
  if (r < 0.35) {
    // Pause, by the HUD's button or the back key.
    if (Chance(0.5))
      pending_.push_back(Pick(now, "Pause"));
    else
      pending_.push_back(Line(now, Chance(0.6) ? "key F12" : "key Escape"));
    if (Chance(0.6)) pending_.push_back(Pick(now + U(0.05, 0.8), ""));
  } else if (r < 0.7) {
    PickButton(now, f, true, "");
  } else if (r < 0.8) {
    pending_.push_back(Line(now, Chance(0.6) ? "key F12" : "key Escape"));
  } else if (r < 0.93) {
    if (now >= pointerFreeAt_) PlanThrow(now, f);
  } else {
    pending_.push_back(Line(now, "background"));
    pending_.push_back(Line(now + U(0.05, 1.0), "foreground"));
  }
}

void Policy::ConsiderBuzzer(double now, const FrameFacts& f) {
  if (f.state != GameStatusMode::Play || lastBuzzerKey_ == turnKey_) return;
  double left = -1;
  // The contest's count reaches 0 when under half a second is left.
  if (f.contest && f.contestClock > 0.5 && f.contestClock < 2.5) left = f.contestClock - 0.5;
  if (f.arcade && f.arcadeSecond > 0 && f.arcadeSecond < 2.5) left = f.arcadeSecond;
  if (left < 0) return;
  lastBuzzerKey_ = turnKey_;
  if (!Sudden(0.6)) return;
  const double buzzer = now + left;
  if (Chance(0.6)) {
    edges_.push_back(buzzer - U(0, 1.0));
  } else if (Chance(0.5)) {
    edges_.push_back(buzzer + U(0, 0.3));
  } else {
    pending_.push_back(Pick(buzzer - U(0.5, 1.5), "Pause"));
    pending_.push_back(Pick(buzzer - U(0.0, 0.5), ""));
  }
}

void Policy::Plan(ActionKind kind, double now, const FrameFacts& f) {
  switch (kind) {
    case ActionKind::Wait:
      pointerFreeAt_ = now + U(0.3, 3.0);
      break;
    case ActionKind::Tap:
      PlanTap(now, RandomPoint(f), U(0.03, 0.3));
      break;
    case ActionKind::TapButton:
    case ActionKind::ClickButton:
      PickButton(now, f, kind == ActionKind::TapButton, "");
      break;
    case ActionKind::Drag: {
      Vector2 at = RandomPoint(f);
      const Vector2 to = RandomPoint(f);
      const double duration = U(0.1, 2.0);
      const int moves = I(0, 8);
      pending_.push_back(Line(now, Point("press", at)));
      for (int i = 1; i <= moves; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(moves + 1);
        pending_.push_back(Line(now + duration * k, Point("move", at + (to - at) * k)));
      }
      pending_.push_back(Line(now + duration, Point("release", to)));
      pointerFreeAt_ = now + duration + frameTime_;
      break;
    }
    case ActionKind::Swipe: {
      const Vector2 from = RandomPoint(f);
      const double angle = U(0, 2 * M_PI);
      const double length = U(0.02, 1.0) * std::max(f.width, f.height);
      const Vector2 to{std::clamp(from.x + static_cast<float>(length * std::cos(angle)), 0.0f,
                                  static_cast<float>(f.width - 1)),
                       std::clamp(from.y + static_cast<float>(length * std::sin(angle)), 0.0f,
                                  static_cast<float>(f.height - 1))};
      const double duration = U(0.02, 0.8);
      char buf[128];
      std::snprintf(buf, sizeof buf, "swipe %d %d %d %d %.3f", Px(from.x), Px(from.y), Px(to.x),
                    Px(to.y), duration);
      pending_.push_back(Line(now, buf));
      pointerFreeAt_ = now + duration + 2 * frameTime_;
      break;
    }
    case ActionKind::Throw:
      PlanThrow(now, f);
      break;
    case ActionKind::BackKey:
      pending_.push_back(Line(now, Chance(0.6) ? "key F12" : "key Escape"));
      break;
    case ActionKind::AppSwitch: {
      const double back = now + U(0.05, 4.0);
      pending_.push_back(Line(now, "background"));
      pending_.push_back(Line(back, "foreground"));
      pointerFreeAt_ = back + frameTime_;
      break;
    }
    case ActionKind::Resize: {
      const auto& shapes = PhoneShapes();
      const int count = static_cast<int>(shapes.size());
      int i = I(0, count - 1);
      if (shapes[static_cast<size_t>(i)].width == f.width &&
          shapes[static_cast<size_t>(i)].height == f.height)
        i = (i + 1) % count;
      const ScreenShape& s = shapes[static_cast<size_t>(i)];
      pending_.push_back(
          Line(now, "resize " + std::to_string(s.width) + " " + std::to_string(s.height)));
      break;
    }
    case ActionKind::Fingers: {
      const double lift = now + U(0.2, 1.5);
      pending_.push_back(Line(now, "touches 2"));
      pending_.push_back(Line(lift, "touches 0"));
      break;
    }
    case ActionKind::HostAnswer:
      pending_.push_back(Line(now, Chance(0.75) ? "message ContinueUI ContinueCallback OK"
                                                : "message ContinueUI ContinueCallback Cancelled"));
      break;
    case ActionKind::Count:
      break;
  }
}

bool Policy::WantsButtons(double frameTime) const {
  const double due = frameTime + 1e-9;
  if (frameTime >= nextDecision_ && frameTime >= pointerFreeAt_) return true;
  for (double e : edges_)
    if (e <= due) return true;
  for (const Pending& p : pending_)
    if (p.pickButton && p.at <= due) return true;
  return false;
}

std::vector<std::string> Policy::Next(double frameTime, const FrameFacts* last) {
  std::vector<std::string> out;
  if (!last) return out;
  const FrameFacts& f = *last;
  const double now = frameTime;
  const double due = now + 1e-9;

  for (size_t i = 0; i < edges_.size();) {
    if (edges_[i] <= due) {
      edges_.erase(edges_.begin() + static_cast<std::ptrdiff_t>(i));
      Edge(now, f);
    } else {
      ++i;
    }
  }
  ConsiderBuzzer(now, f);

  if (now >= nextDecision_ && now >= pointerFreeAt_) {
    const ScreenKind screen = KindOf(f);
    double weights[ACTIONS];
    double total = 0;
    for (int a = 0; a < ACTIONS; ++a) {
      const auto kind = static_cast<ActionKind>(a);
      double w = Weight(screen, kind) * temper_[static_cast<int>(screen)][a];
      const bool anyButton = !f.buttons.empty();
      if ((kind == ActionKind::TapButton || kind == ActionKind::ClickButton) && !anyButton) w = 0;
      if (kind == ActionKind::Fingers && f.scene != "Scene1") w = 0;
      weights[a] = w;
      total += w;
    }
    double r = U(0, total);
    int a = 0;
    while (a + 1 < ACTIONS && r >= weights[a]) r -= weights[a++];
    const auto kind = static_cast<ActionKind>(a);
    ++chosen_[kind];
    Plan(kind, now, f);
    nextDecision_ = std::max(pointerFreeAt_, now) + U(0.05, 0.7);
  }

  // Due lines in the order they were planned; a choice made now may plan
  // more lines for this very frame.
  while (true) {
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b) { return a.at < b.at; });
    if (pending_.empty() || pending_.front().at > due) break;
    Pending p = std::move(pending_.front());
    pending_.erase(pending_.begin());
    if (p.pickButton)
      PickButton(now, f, true, p.prefer);
    else
      out.push_back(std::move(p.line));
  }
  const std::string t = ScriptTime(frameTime, frameTime_);
  for (std::string& line : out) line.insert(0, " ").insert(0, t);
  return out;
}

}  // namespace swish::monkey
