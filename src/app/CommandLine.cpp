/*
 * Turns the program's arguments into an AppOptions, or into one error text at the first argument
 * it can't take. ParseCommandLine walks the arguments from left to right and splits off a value
 * written after '='. ApplyValue checks and stores the values, while flags and --verify are handled
 * in the loop itself. Defaults that depend on the machine are filled in after the loop, and just
 * for settings the arguments left open. They arrive in an OptionDefaults, so the main parser reads
 * no environment variable itself.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "game/core/DailyChallenge.h"

namespace swish {

namespace {

// A day of game time: far beyond any play, small enough to keep a run finite.
constexpr double MAX_SECONDS = 86400.0;
// Together with MAX_SECONDS this bounds the longest --seconds at the shortest frame time: 86400 /
// 0.0001 is 864 million frames.
constexpr double MIN_DT = 0.0001;
constexpr double MAX_DT = 1.0 / 3.0;  // the engine caps a frame at this anyway
// Limits both sides of --size and each inset of a safe area.
constexpr int MAX_SCREEN_SIDE = 16384;

// The casts are needed because isspace is undefined for negative values, which a plain char can
// hold. Text of white space alone gives an empty string.
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// Gives an empty id when the file can't be opened. A file shorter than the buffer makes read set
// the fail bit, but gcount still tells how many bytes arrived. Of a longer file, the first 256
// bytes count. Trim drops the line end.
std::string ReadMachineId(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  char buf[256];
  in.read(buf, sizeof buf);
  return Trim(std::string_view(buf, static_cast<size_t>(in.gcount())));
}

// The number must fill the whole text, so "1.5x" fails. from_chars also reads "inf" and "nan",
// hence the isfinite test. `out` may have been written even when this returns false, so callers
// read into a local first.
bool ParseDouble(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

// The same whole-text rule for integers. from_chars takes no leading '+' or space, takes no '-'
// when Int is unsigned, as the seed is, and reports a number too large for Int as an error.
template <class Int>
bool ParseInt(std::string_view text, Int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// "480x800" splits at the first 'x' into 480 and 800; a second 'x' would stay in the height and
// fail there. On false, w and h may already have changed, which is why the caller must turn it
// into an error.
bool ParseSize(std::string_view text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w >= 1 && h >= 1 &&
         w <= MAX_SCREEN_SIDE && h <= MAX_SCREEN_SIDE;
}

// "L,T,R,B": four whole numbers of pixels, none negative.
bool ParseSafeArea(std::string_view text, SafeArea& out) {
  // Collected here first, so `out` is left alone unless all four numbers are good.
  int v[4];
  for (int i = 0; i < 4; ++i) {
    // The last number takes all the text that is left. "0,80,0,40" gives 0, 80, 0 and 40, while
    // "0,80,0,40,5" leaves "40,5" for the last, which ParseInt refuses.
    const size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return false;
    if (!ParseInt(text.substr(0, comma), v[i]) || v[i] < 0 || v[i] > MAX_SCREEN_SIDE) return false;
    text = i < 3 ? text.substr(comma + 1) : std::string_view();
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

std::string Bad(std::string_view option, std::string_view value, std::string_view want) {
  return "bad value '" + std::string(value) + "' for " + std::string(option) + ": " +
         std::string(want);
}

// Reads the value of `option` into `o`; returns an error text or empty.
std::string ApplyValue(std::string_view option, const std::string& value, AppOptions& o) {
  if (option == "--script") {
    if (value.empty()) return Bad(option, value, "expected a file");
    o.scriptPath = value;
  } else if (option == "--seconds") {
    double s;
    if (!ParseDouble(value, s) || s <= 0 || s > MAX_SECONDS)
      return Bad(option, value, "expected seconds above 0, at most 86400");
    o.seconds = s;
  } else if (option == "--dt") {
    double dt;
    // The limits are tested on the double, before it is narrowed to float.
    if (!ParseDouble(value, dt) || dt < MIN_DT || dt > MAX_DT)
      return Bad(option, value, "expected a frame time from 0.0001 to 0.3333 seconds");
    o.dt = static_cast<float>(dt);
  } else if (option == "--seed") {
    if (!ParseInt(value, o.seed)) return Bad(option, value, "expected a whole number >= 0");
  } else if (option == "--data-dir") {
    if (value.empty()) return Bad(option, value, "expected a folder");
    o.dataDir = value;
  } else if (option == "--device-id") {
    if (value.empty()) return Bad(option, value, "expected a text");
    o.deviceId = value;
  } else if (option == "--scene") {
    if (value.empty()) return Bad(option, value, "expected a scene name");
    o.scene = value;
  } else if (option == "--lang") {
    if (value != "cn" && value != "en") return Bad(option, value, "expected cn or en");
    o.lang = value;
  } else if (option == "--host") {
    if (value != "none" && value != "simulated")
      return Bad(option, value, "expected none or simulated");
    o.host = value;
  } else if (option == "--host-setting") {
    // Splits at the first '=', so the text after it may hold more of them. The key can't be empty
    // but its value can, and a repeated key keeps the last value.
    size_t eq = value.find('=');
    if (eq == 0 || eq == std::string::npos) return Bad(option, value, "expected KEY=VALUE");
    o.hostSettings[value.substr(0, eq)] = value.substr(eq + 1);
  } else if (option == "--size") {
    if (!ParseSize(value, o.width, o.height))
      return Bad(option, value, "expected WIDTHxHEIGHT in pixels, e.g. 480x800");
  } else if (option == "--safe-area") {
    if (!ParseSafeArea(value, o.safeArea))
      return Bad(option, value, "expected LEFT,TOP,RIGHT,BOTTOM in pixels, e.g. 0,80,0,40");
  } else if (option == "--layout-report") {
    if (value.empty()) return Bad(option, value, "expected a file");
    o.layoutReport = value;
  } else if (option == "--trace") {
    if (value.empty()) return Bad(option, value, "expected a file or -");
    o.trace = value;
  } else if (option == "--screenshot") {
    if (value.empty()) return Bad(option, value, "expected a file");
    o.screenshot = value;
  } else if (option == "--record" || option == "--replay") {
    if (value.empty()) return Bad(option, value, "expected a file");
    (option == "--record" ? o.record : o.replay) = value;
  } else if (option == "--date") {
    // DayNumber serves only as the check here; the date is kept as text.
    if (!DailyChallenge::DayNumber(value))
      return Bad(option, value, "expected a date YYYY-MM-DD from 1970-01-01 on");
    o.date = value;
  } else if (option == "--render-scale") {
    double scale = 0;
    // The lower limit also keeps a given scale apart from 0, which in AppOptions means the option
    // wasn't used.
    if (!ParseDouble(value, scale) || scale < 0.25 || scale > 1)
      return Bad(option, value, "expected a number from 0.25 to 1");
    o.renderScale = static_cast<float>(scale);
  }
  return {};
}

// Keep this list in step with ApplyValue. A name listed here without a branch there would be
// accepted and its value dropped; a branch without a name here is never reached.
const std::vector<std::string_view>& ValueOptions() {
  static const std::vector<std::string_view> names = {
      "--script",      "--seconds", "--dt",     "--seed",         "--data-dir",  "--device-id",
      "--scene",       "--lang",    "--host",   "--host-setting", "--size",      "--trace",
      "--screenshot",  "--record",  "--replay", "--date",         "--safe-area", "--layout-report",
      "--render-scale"};
  return names;
}

bool IsValueOption(std::string_view name) {
  for (std::string_view n : ValueOptions())
    if (n == name) return true;
  return false;
}

// "-h" is left out because the parser tests for it separately.
bool IsFlag(std::string_view name) {
  return name == "--headless" || name == "--help" || name == "--autoplay" ||
         name == "--fullscreen" || name == "--windowed" || name == "--daily";
}

}  // namespace

// getenv returns null for an unset variable, and the field then stays empty, which the parser
// treats as no default. machineIdPath keeps its initial value.
OptionDefaults OptionDefaults::FromEnvironment() {
  OptionDefaults d;
  if (const char* x = std::getenv("XDG_DATA_HOME")) d.xdgDataHome = x;
  if (const char* h = std::getenv("HOME")) d.home = h;
  if (const char* a = std::getenv("SWISH_SAFE_AREA")) d.safeArea = a;
  return d;
}

CommandLineResult ParseCommandLine(std::span<const std::string> args,
                                   const OptionDefaults& defaults) {
  CommandLineResult r;
  AppOptions& o = r.options;
  // Set from the argument count alone, so even one flag makes it false.
  o.bare = args.empty();
  // Note which settings were given, so that a default never replaces one. An explicit --safe-area
  // 0,0,0,0 couldn't be told from an unset one by its value.
  bool dataDirGiven = false, deviceIdGiven = false, safeAreaGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name = arg;
    std::optional<std::string> inlineValue;
    // Splits at the first '=', so --host-setting=A=B gives the value "A=B". Arguments without the
    // leading "--" are left whole.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    if (name == "--verify") {
      // Two values: the code, then the recording it claims.
      if (inlineValue) {
        o.verifyCode = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Steps i onto the code, so that args[i + 1] is the file whether the code came after '='
        // or as its own argument.
        o.verifyCode = args[++i];
      }
      // Covers a missing or empty code and a missing or empty file in one test. The bounds check
      // must stay ahead of args[i + 1].
      if (o.verifyCode.empty() || i + 1 >= args.size() || args[i + 1].empty()) {
        r.error = "option --verify needs a CODE and a FILE";
        return r;
      }
      o.verifyFile = args[++i];
      continue;
    }
    if (IsValueOption(name)) {
      std::string value;
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // The next argument is taken as it stands, even if it begins with a dash; that is how
        // "--trace -" works.
        value = args[++i];
      } else {
        r.error = "option " + name + " needs a value";
        return r;
      }
      r.error = ApplyValue(name, value, o);
      // The first bad value ends the parse. The options then hold just what was read so far,
      // without the machine's defaults, so callers must check ok() first.
      if (!r.ok()) return r;
      dataDirGiven = dataDirGiven || name == "--data-dir";
      deviceIdGiven = deviceIdGiven || name == "--device-id";
      safeAreaGiven = safeAreaGiven || name == "--safe-area";
      continue;
    }
    if (!inlineValue && (IsFlag(name) || name == "-h")) {
      if (name == "--headless") o.headless = true;
      if (name == "--autoplay") o.autoplay = true;
      if (name == "--fullscreen") o.fullscreen = true;
      // Stores false rather than clearing the optional, so "windowed" stays distinct from "not
      // said". If both options are given, the later one wins.
      if (name == "--windowed") o.fullscreen = false;
      if (name == "--daily") o.daily = true;
      if (name == "--help" || name == "-h") o.help = true;
      continue;
    }
    // A known flag with a value, such as --daily=1, gets its own message; whatever else reaches
    // this point is unknown.
    r.error = inlineValue && IsFlag(name) ? "option " + name + " takes no value"
                                          : "unknown option '" + arg + "' (see --help)";
    return r;
  }
  // Tries XDG_DATA_HOME, then HOME: a home of /home/u gives /home/u/.local/share/swish.
  if (!dataDirGiven) {
    if (!defaults.xdgDataHome.empty())
      o.dataDir = defaults.xdgDataHome + "/swish";
    else if (!defaults.home.empty())
      o.dataDir = defaults.home + "/.local/share/swish";
    else
      o.dataDir = ".swish";  // no home at all: the working folder is all there is
  }
  // The id file is read only when no --device-id was given.
  if (!deviceIdGiven) o.deviceId = ReadMachineId(defaults.machineIdPath);
  // A malformed SWISH_SAFE_AREA is an error like a bad option, but it isn't even parsed when
  // --safe-area was given.
  if (!safeAreaGiven && !defaults.safeArea.empty() && !ParseSafeArea(defaults.safeArea, o.safeArea))
    r.error = Bad("SWISH_SAFE_AREA", defaults.safeArea, "expected LEFT,TOP,RIGHT,BOTTOM in pixels");
  return r;
}

CommandLineResult ParseCommandLine(int argc, char** argv) {
  std::vector<std::string> args;
  // Starts at 1 to leave out the program's name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args, OptionDefaults::FromEnvironment());
}

// The defaults and limits in this text are written by hand, so a change in AppOptions or
// ApplyValue has to be repeated here. As a raw string, it keeps its line breaks and spacing
// exactly as typed.
std::string CommandLineHelp() {
  return R"(usage: swish [options]

Plays Swish in a window. With --headless it runs without a window at a fixed
frame time, feeds the timed input of a script and prints an event trace.
With no display, `swish` alone plays a short demo offscreen into a new folder
under the temp folder; with any option it runs offscreen as --headless would.

  --headless              run without a window
  --script FILE           timed input to feed (see README, "Script format")
  --seconds S             game time to run (default: last script event + 1 s, at least 1 s)
  --dt T                  frame time in seconds (default 1/60)
  --seed N                seed of the random source (default 1)
  --data-dir DIR          persistent data folder
                          (default $XDG_DATA_HOME/swish, else ~/.local/share/swish)
  --device-id TEXT        device identifier (default: /etc/machine-id)
  --scene NAME            first scene: HomePage, Scene1 or Scene2 (default HomePage)
  --lang cn|en            interface language for this run (default: the language
                          saved in the settings, else en)
  --host none|simulated   host activity: none does nothing, simulated logs every call
                          and answers queries from --host-setting (default none)
  --host-setting KEY=VALUE  a setting of the simulated host (repeatable): METHOD=TEXT or
                          METHOD:ARG=TEXT answers a query; ContinueDelay=S,
                          ContinueReply=TEXT and ContinueReceiver=NAME shape the
                          callback after a rewarded video
  --size WxH              screen size in pixels (default 480x800)
  --safe-area L,T,R,B     pixels at the left, top, right and bottom edges that corner
                          and top buttons keep clear of (rounded corners, cut-outs);
                          default SWISH_SAFE_AREA, else none
  --layout-report FILE    at each screenshot, write every visible widget's screen
                          rectangle, kind and text size to FILE
  --trace FILE|-          write the event trace to FILE, or - for stdout
                          (headless default: stdout)
  --screenshot FILE       save a picture: the 60th frame in the window, else the last
  --render-scale S        draw the 3D view at S (0.25 to 1) of the screen's size
                          (default: the player's setting, else from the screen size)
  --autoplay              play the built-in demo (the steps of scripts/demo.swish)
  --fullscreen            take the whole screen (default on a touch screen no larger
                          than a tablet's)
  --windowed              open a window even there
  --record FILE           also write the run's recording to FILE (every game in the
                          window is recorded into DATA/recordings anyway)
  --replay FILE           play a recording back: in the window, or with --headless
                          write the recorded run's trace
  --daily                 play today's daily challenge
  --date YYYY-MM-DD       the date the daily challenge takes as today (default: today, UTC)
  --verify CODE FILE      replay FILE without a window and check that it comes to the
                          daily result CODE (exit 0 and "verified", else 1 and why)
  --help                  this text

Exit status: 0 when the run finished, 2 for an unknown option, a bad value,
an unknown scene or a script line that cannot be read, 1 when the game's
assets cannot be found.
)";
}

}  // namespace swish
