// A developer's tool: sweeps the swipe space of one contest station or one
// arcade level through the headless runner, in this process, and paints a
// heat map of which gestures score: swipe length up, sideways drift across,
// each cell the share of its throws that went in.
//
//   swish_throwmap --contest STATION | --arcade LEVEL  --out FILE.png
//                  [--repeats N] [--length-step PX] [--drift-step PX] [--seed N]
//
// The game plays as it does for a player at 480 × 800: the contest's throws
// at the earlier stations are straight 300-pixel swipes that move the turn on
// to the station swept; an arcade level above 1 is set when play starts, with
// the hoop moving as a level-up leaves it. Each gesture is one swipe of 0.05 s
// (contest) or a take-and-flick of 0.1 s (arcade); a gesture counts as scored
// when the ball it threw reaches the goal.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/HeadlessRunner.h"
#include "assets/art/ArtCanvas.h"
#include "assets/art/PixelFont.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/render/Texture.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/contest/ThreePointShoot.h"
#include "game/core/Config.h"
#include "game/core/Data.h"

// stb's code is not written for -Wextra.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace swish {

namespace {

constexpr int SCREEN_W = 480;
constexpr int SCREEN_H = 800;
constexpr float CENTRE_X = SCREEN_W / 2.0f;

struct Sweep {
  bool contest = true;
  int target = 1;  // the station or the level
  int repeats = 2;
  int lengthStep = 20;
  int driftStep = 16;
  uint64_t seed = 1;
  std::string out;

  // Contest swipes start low on the screen; arcade ones in the holding band.
  float StartY() const { return contest ? 60.0f : 200.0f; }
  int MaxLength() const { return contest ? 720 : 560; }
  int MaxDrift() const { return 240; }
  int Rows() const { return MaxLength() / lengthStep + 1; }
  int Columns() const { return 2 * (MaxDrift() / driftStep) + 1; }
  int LengthOf(int row) const { return row * lengthStep; }
  int DriftOf(int column) const { return (column - MaxDrift() / driftStep) * driftStep; }
};

struct Gesture {
  int row = 0;
  int column = 0;
};

struct Cell {
  int tries = 0;
  int scored = 0;
};

// Reads a trace line's field "name=value" (values hold no spaces).
std::optional<std::string> Field(const std::string& fields, std::string_view name) {
  const std::string key = " " + std::string(name) + "=";
  const std::string padded = " " + fields;
  const size_t at = padded.find(key);
  if (at == std::string::npos) return std::nullopt;
  const size_t start = at + key.size();
  return padded.substr(start, padded.find(' ', start) - start);
}

// One headless run that plays `gestures` and marks each in `cells`.
class SweepRun {
 public:
  SweepRun(const Sweep& sweep, std::vector<Gesture> gestures, std::vector<Cell>& cells)
      : sweep_(sweep), gestures_(std::move(gestures)), cells_(cells) {}

  void Play(uint64_t seed) {
    AppOptions options;
    options.headless = true;
    options.scene = sweep_.contest ? "Scene2" : "Scene1";
    options.seed = seed;
    options.width = SCREEN_W;
    options.height = SCREEN_H;
    options.deviceId = "throwmap";
    // Longer than any sweep needs; the run stops itself when it is done.
    options.seconds = 120;
    std::ostringstream none, err;
    HeadlessRunner runner(options, none, err);
    RunnerHooks hooks;
    hooks.prepare = [this](Engine& engine) {
      engine.trace().AddSink([this](const TraceEvent& e) { OnTrace(e); });
    };
    hooks.beforeFrame = [this](Engine& engine, double t, std::vector<ScriptEvent>& more) {
      BeforeFrame(engine, t, more);
    };
    hooks.afterFrame = [this](Engine&) { return !done_; };
    runner.SetHooks(hooks);
    if (runner.RunScriptText("(throwmap)", "") != 0)
      std::fprintf(stderr, "throwmap: a run failed: %s\n", err.str().c_str());
    // Gestures the run had no time for are not counted.
  }

 private:
  void OnTrace(const TraceEvent& e) {
    if (e.kind != "throw" && e.kind != "goal") return;
    const std::optional<std::string> ball = Field(e.fields, "ball");
    if (!ball) return;
    if (e.kind == "throw") {
      if (pending_ && !thrownBall_) thrownBall_ = *ball;
      return;
    }
    auto it = inFlight_.find(*ball);
    if (it == inFlight_.end()) return;
    cells_[static_cast<size_t>(it->second)].scored += 1;
    inFlight_.erase(it);
  }

  void BeforeFrame(Engine& engine, double t, std::vector<ScriptEvent>& more) {
    Scene* scene = engine.activeScene();
    if (!scene || done_) return;
    if (pending_ && t >= pendingUntil_) Settle();
    if (pending_) return;
    if (next_ >= gestures_.size()) {
      // The last balls have had their time to fall in.
      if (t >= lastThrow_ + 3.0) done_ = true;
      return;
    }
    if (Config::CurGameStatusMode != GameStatusMode::Play) return;
    if (sweep_.contest)
      ContestStep(*scene, t, more);
    else
      ArcadeStep(*scene, t, more);
  }

  void ContestStep(Scene& scene, double t, std::vector<ScriptEvent>& more) {
    auto* shoot = scene.FindObjectOfType<ThreePointShoot>();
    if (!shoot || shoot->isSwitch || shoot->isNeedGeneration) return;
    if (Data::Current.curNum >= Data::Current.totalNum) return;
    if (t < lastThrow_ + 0.6) return;
    const float y0 = sweep_.StartY();
    if (Data::Current.viewIndex < sweep_.target) {
      more.push_back(Swipe(t, CENTRE_X, y0, CENTRE_X, y0 + 300, 0.05));
      lastThrow_ = t;
      return;
    }
    if (Data::Current.viewIndex > sweep_.target) {
      done_ = true;
      return;
    }
    StartGesture(t, 0.05, more);
  }

  void ArcadeStep(Scene& scene, double t, std::vector<ScriptEvent>& more) {
    auto* shoot = scene.FindObjectOfType<ToulanjiShoot>();
    if (!shoot) return;
    if (!levelSet_) {
      levelSet_ = true;
      if (sweep_.target > 1) {
        Config::level = sweep_.target;
        shoot->isMove = true;
      }
    }
    // The level's clock must not run out under the sweep.
    if (shoot->second < 4) {
      done_ = true;
      return;
    }
    if (t < lastThrow_ + 1.4) return;
    StartGesture(t, 0.1, more);
  }

  void StartGesture(double t, double duration, std::vector<ScriptEvent>& more) {
    const Gesture g = gestures_[next_];
    const float drift = static_cast<float>(sweep_.DriftOf(g.column));
    const float length = static_cast<float>(sweep_.LengthOf(g.row));
    const float y0 = sweep_.StartY();
    more.push_back(Swipe(t, CENTRE_X - drift / 2, y0, CENTRE_X + drift / 2, y0 + length, duration));
    pending_ = true;
    thrownBall_.reset();
    pendingUntil_ = t + duration + 0.25;
    lastThrow_ = t;
  }

  // The gesture's release has been read: it threw a ball or nothing.
  void Settle() {
    pending_ = false;
    const Gesture g = gestures_[next_++];
    const int cell = g.row * sweep_.Columns() + g.column;
    cells_[static_cast<size_t>(cell)].tries += 1;
    if (thrownBall_) inFlight_[*thrownBall_] = cell;
  }

  static ScriptEvent Swipe(double t, float x0, float y0, float x1, float y1, double duration) {
    ScriptEvent e;
    e.time = t;
    e.verb = ScriptVerb::Swipe;
    e.x0 = x0;
    e.y0 = y0;
    e.x1 = x1;
    e.y1 = y1;
    e.duration = duration;
    return e;
  }

  const Sweep& sweep_;
  std::vector<Gesture> gestures_;
  std::vector<Cell>& cells_;
  size_t next_ = 0;
  bool pending_ = false;
  double pendingUntil_ = 0;
  double lastThrow_ = -10;
  std::optional<std::string> thrownBall_;
  std::map<std::string, int> inFlight_;
  bool levelSet_ = false;
  bool done_ = false;
};

// Dark blue for never, through red to yellow for always.
Rgba Heat(float share) {
  const Rgba never = Hex(0x1A2340), some = Hex(0xD84315), always = Hex(0xFFEB3B);
  return share < 0.5f ? MixRgba(never, some, share * 2) : MixRgba(some, always, share * 2 - 1);
}

bool WritePicture(const Sweep& sweep, const std::vector<Cell>& cells) {
  // Coarse sweeps get bigger cells, so the axes keep room for their numbers.
  const int cellSize = std::max(8, std::min(250 / sweep.Columns(), 300 / sweep.Rows()));
  constexpr int LEFT = 56, TOP = 34, RIGHT = 14, BOTTOM = 44;
  const int w = LEFT + sweep.Columns() * cellSize + RIGHT;
  const int h = TOP + sweep.Rows() * cellSize + BOTTOM;
  ArtCanvas c(w, h, Hex(0x0B1020));
  const TextStyle text{.scale = 2, .top = Hex(0xFFFFFF), .bottom = Hex(0xCFD8DC), .outline = 0};
  const std::string title = sweep.contest ? "CONTEST STATION " + std::to_string(sweep.target)
                                          : "ARCADE LEVEL " + std::to_string(sweep.target);
  PixelFont::DrawCentred(c, title, static_cast<float>(w) / 2, 14, text);
  for (int row = 0; row < sweep.Rows(); ++row)
    for (int column = 0; column < sweep.Columns(); ++column) {
      const Cell& cell = cells[static_cast<size_t>(row) * static_cast<size_t>(sweep.Columns()) +
                               static_cast<size_t>(column)];
      const float share =
          cell.tries > 0 ? static_cast<float>(cell.scored) / static_cast<float>(cell.tries) : 0;
      // Longer swipes higher up, as on the screen.
      const float x = static_cast<float>(LEFT + column * cellSize);
      const float y = static_cast<float>(TOP + (sweep.Rows() - 1 - row) * cellSize);
      const float side = static_cast<float>(cellSize - 1);
      c.FillRect(x, y, x + side, y + side, cell.tries > 0 ? Heat(share) : Hex(0x000000));
    }
  const TextStyle small{.scale = 1, .top = Hex(0xB0BEC5), .bottom = Hex(0xB0BEC5), .outline = 0};
  // Length ticks every 100 pixels, drift ticks every 80.
  for (int length = 0; length <= sweep.MaxLength(); length += 100) {
    const float row = static_cast<float>(length) / static_cast<float>(sweep.lengthStep);
    const float y = static_cast<float>(TOP) + (static_cast<float>(sweep.Rows() - 1) - row + 0.5f) *
                                                  static_cast<float>(cellSize);
    PixelFont::DrawCentred(c, std::to_string(length), LEFT - 14, y, small);
  }
  for (int drift = -sweep.MaxDrift(); drift <= sweep.MaxDrift(); drift += 80) {
    const float column =
        static_cast<float>(drift + sweep.MaxDrift()) / static_cast<float>(sweep.driftStep);
    const float x = static_cast<float>(LEFT) + (column + 0.5f) * static_cast<float>(cellSize);
    PixelFont::DrawCentred(c, std::to_string(drift), x,
                           static_cast<float>(TOP + sweep.Rows() * cellSize + 8), small);
  }
  PixelFont::DrawCentred(c, "DRIFT PX", static_cast<float>(w) / 2, static_cast<float>(h - 14),
                         small);
  PixelFont::DrawCentred(c, "LEN", 14, static_cast<float>(TOP - 8), small);
  const std::shared_ptr<Texture> t = c.ToTexture("throwmap", false);
  return stbi_write_png(sweep.out.c_str(), t->width, t->height, 4, t->rgba.data(), t->width * 4) !=
         0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: swish_throwmap --contest STATION | --arcade LEVEL --out FILE.png\n"
               "                      [--repeats N] [--length-step PX] [--drift-step PX] "
               "[--seed N]\n");
  return 2;
}

std::optional<int> Number(const char* text, int low, int high) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || v < low || v > high) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

}  // namespace swish

int main(int argc, char** argv) {
  using namespace swish;
  Sweep sweep;
  bool modeGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* v = argv[++i];
    std::optional<int> n;
    if (a == "--contest" && (n = Number(v, 1, 5))) {
      sweep.contest = true;
      sweep.target = *n;
      modeGiven = true;
    } else if (a == "--arcade" && (n = Number(v, 1, 20))) {
      sweep.contest = false;
      sweep.target = *n;
      modeGiven = true;
    } else if (a == "--out") {
      sweep.out = v;
    } else if (a == "--repeats" && (n = Number(v, 1, 100))) {
      sweep.repeats = *n;
    } else if (a == "--length-step" && (n = Number(v, 5, 200))) {
      sweep.lengthStep = *n;
    } else if (a == "--drift-step" && (n = Number(v, 4, 120))) {
      sweep.driftStep = *n;
    } else if (a == "--seed" && (n = Number(v, 0, 1 << 30))) {
      sweep.seed = static_cast<uint64_t>(*n);
    } else {
      return Usage();
    }
  }
  if (!modeGiven || sweep.out.empty()) return Usage();

  std::vector<Gesture> all;
  for (int r = 0; r < sweep.repeats; ++r)
    for (int row = 0; row < sweep.Rows(); ++row)
      for (int column = 0; column < sweep.Columns(); ++column) all.push_back({row, column});
  std::vector<Cell> cells(static_cast<size_t>(sweep.Rows() * sweep.Columns()));
  // A contest station takes one rack per run; an arcade level a level's time.
  const size_t perRun = sweep.contest ? 5 : 36;
  uint64_t seed = sweep.seed;
  size_t runs = 0;
  for (size_t start = 0; start < all.size(); start += perRun, ++runs) {
    std::vector<Gesture> part(
        all.begin() + static_cast<long>(start),
        all.begin() + static_cast<long>(std::min(all.size(), start + perRun)));
    SweepRun(sweep, std::move(part), cells).Play(seed++);
  }
  int tries = 0, scored = 0;
  for (const Cell& c : cells) {
    tries += c.tries;
    scored += c.scored;
  }
  if (!WritePicture(sweep, cells)) {
    std::fprintf(stderr, "throwmap: cannot write %s\n", sweep.out.c_str());
    return 1;
  }
  std::printf("%s %d: %zu runs, %d gestures, %d scored (%.1f%%) -> %s\n",
              sweep.contest ? "contest station" : "arcade level", sweep.target, runs, tries, scored,
              tries > 0 ? 100.0 * scored / tries : 0.0, sweep.out.c_str());
  return 0;
}
