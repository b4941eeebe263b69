/*
 * Turns a recording into text and back, and refuses text it would not have written itself. Writing
 * goes from the settings through the frame lines, with events after the line that ends at their
 * frame, to the end, the results and a SHA-256 sum. Reading checks the size, version and sum
 * before it parses the settings and the body, then writes the result out again and compares it
 * with the input byte for byte. So writer and reader must change together: a line written in
 * another form or order is refused on reading.
 */
#include "app/Recording.h"

#include <openssl/evp.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace swish {

namespace {

constexpr std::string_view MAGIC = "swish-recording";
constexpr size_t SUM_DIGITS = 16;
// A recording is a run's input: far below a script's own limit.
constexpr size_t MAX_RECORDING_BYTES = MAX_SCRIPT_BYTES;
// A day of play at 60 frames a second.
constexpr size_t MAX_FRAMES = size_t{86400} * 60;

// Frame times on the window's grid of 1/240 s go one character a frame.
constexpr std::string_view TICK_DIGITS =
    "123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t TICKS_PER_LINE = 72;
// Runs of equal frames at least this long go as one "frames" line.
constexpr size_t MIN_RUN = 12;

// The character of a frame time on the grid, or 0 for one off it.
char TickDigit(float dt) {
  const long ticks = std::lround(static_cast<double>(dt) * RECORDING_TICKS_PER_SECOND);
  if (ticks < 1 || ticks > static_cast<long>(TICK_DIGITS.size())) return 0;
  // The rounded tick count must give back the very same float, or the frame would replay with
  // other bits. 1/60 s rounds to 4 ticks and is written as 4; 0.017 s also rounds to 4 but differs
  // from it, so it gets no digit.
  if (TickSeconds(static_cast<int>(ticks)) != dt) return 0;
  return TICK_DIGITS[static_cast<size_t>(ticks - 1)];
}

// Without a precision, to_chars writes the shortest text that reads back to the same value of that
// type, so the argument's type matters: the float 0.1f gives 0.1, while widened to double first it
// would give a long tail of digits.
template <class Number>
std::string Shortest(Number value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Splits at spaces only and drops empty words, so doubled or trailing spaces vanish here; the
// comparison with the rewritten text catches them later. The words are views into the line, whose
// bytes must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole text has to be the number: 12x, a leading space or an overflowing value gives false.
// After 12x, `out` already holds 12, so callers must not use it on false.
template <class Number>
bool Parse(std::string_view text, Number& out) {
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

bool ParseFlag(std::string_view text, std::string_view name, bool& out) {
  if (!text.starts_with(name) || text.size() != name.size() + 1) return false;
  const char c = text.back();
  if (c != '0' && c != '1') return false;
  out = c == '1';
  return true;
}

// One setting line into `s`; false when it is none.
bool ReadSetting(const std::vector<std::string_view>& w, RecordedSettings& s) {
  if (w.size() == 2 && w[0] == "scene") {
    s.scene = w[1];
  } else if (w.size() == 2 && w[0] == "seed") {
    return Parse(w[1], s.seed);
  } else if (w.size() == 2 && w[0] == "size") {
    // The first x splits the size, so 480x800 gives 480 and 800, and a second x fails in the
    // height's parse.
    const size_t x = w[1].find('x');
    return x != std::string_view::npos && Parse(w[1].substr(0, x), s.width) &&
           Parse(w[1].substr(x + 1), s.height) && s.width >= 1 && s.height >= 1 &&
           s.width <= MAX_SCRIPT_SCREEN_SIDE && s.height <= MAX_SCRIPT_SCREEN_SIDE;
  } else if (w.size() == 2 && w[0] == "dt") {
    return Parse(w[1], s.dt) && s.dt > 0 && s.dt < 1;
  } else if (w.size() == 2 && w[0] == "seconds") {
    return Parse(w[1], s.seconds) && s.seconds > 0 && s.seconds <= 86400;
  } else if (w.size() == 2 && w[0] == "host") {
    s.host = w[1];
  } else if (w.size() == 2 && w[0] == "lang") {
    if (w[1] != "cn" && w[1] != "en" && w[1] != "default") return false;
    // An empty language has to be written as a word, since Words would drop an empty one;
    // SettingsText makes the same swap the other way.
    s.lang = w[1] == "default" ? "" : std::string(w[1]);
  } else if (w.size() == 4 && w[0] == "prefs") {
    constexpr std::string_view SENSITIVITY = "swipeSensitivity=";
    return w[1].starts_with(SENSITIVITY) &&
           Parse(w[1].substr(SENSITIVITY.size()), s.swipeSensitivity) &&
           ParseFlag(w[2], "leftHanded=", s.leftHanded) &&
           ParseFlag(w[3], "reduceMotion=", s.reduceMotion);
  } else if (w.size() == 3 && w[0] == "volumes") {
    constexpr std::string_view MUSIC = "music=", EFFECTS = "effects=";
    return w[1].starts_with(MUSIC) && Parse(w[1].substr(MUSIC.size()), s.musicVolume) &&
           w[2].starts_with(EFFECTS) && Parse(w[2].substr(EFFECTS.size()), s.effectsVolume) &&
           s.musicVolume >= 0 && s.musicVolume <= 1 && s.effectsVolume >= 0 && s.effectsVolume <= 1;
  } else if (w.size() == 2 && w[0] == "language") {
    if (w[1] != "cn" && w[1] != "en") return false;
    s.language = w[1];
  } else if (w.size() == 3 && w[0] == "daily" && (w[2] == "counted" || w[2] == "practice")) {
    s.daily = w[1];
    s.dailyPractice = w[2] == "practice";
  } else {
    return false;
  }
  return true;
}

// The line order here is part of the format. The reader takes settings in another order or with
// some left out, but its last step compares the input with this text, which refuses both. The host
// settings come out sorted by key, as the map holds them, so equal settings give equal text.
std::string SettingsText(const RecordedSettings& s) {
  std::string t = std::string(MAGIC) + " " + std::to_string(RECORDING_FORMAT) + " " +
                  std::string(GameVersion()) + "\n";
  t += "scene " + s.scene + "\n";
  t += "seed " + std::to_string(s.seed) + "\n";
  t += "size " + std::to_string(s.width) + "x" + std::to_string(s.height) + "\n";
  t += "dt " + Shortest(s.dt) + "\n";
  t += "seconds " + Shortest(s.seconds) + "\n";
  t += "host " + s.host + "\n";
  for (const auto& [key, value] : s.hostSettings)
    t.append("host-setting ").append(key).append("=").append(value).append("\n");
  t += "lang " + (s.lang.empty() ? std::string("default") : s.lang) + "\n";
  t += "script " + (s.script.empty() ? std::string("none") : s.script) + "\n";
  t += "prefs swipeSensitivity=" + Shortest(s.swipeSensitivity) +
       " leftHanded=" + (s.leftHanded ? "1" : "0") +
       " reduceMotion=" + (s.reduceMotion ? "1" : "0") + "\n";
  t += "volumes music=" + Shortest(s.musicVolume) + " effects=" + Shortest(s.effectsVolume) + "\n";
  if (!s.language.empty()) t += "language " + s.language + "\n";
  t += "data " + s.dataDir + "\n";
  if (!s.daily.empty()) t += "daily " + s.daily + (s.dailyPractice ? " practice\n" : " counted\n");
  return t;
}

std::string Refused(const std::string& why) {
  return "this recording cannot be played: " + why;
}

}  // namespace

// Writer and reader both get a tick's length from this one division, which is why a digit reads
// back to the same float bits.
float TickSeconds(int ticks) {
  return static_cast<float>(ticks) / static_cast<float>(RECORDING_TICKS_PER_SECOND);
}

// The version is one of exactly three words on a recording's first line, so it must not contain a
// space.
std::string_view GameVersion() {
#ifdef SWISH_GAME_VERSION
  return SWISH_GAME_VERSION;
#else
  return "unknown";
#endif
}

// Relies on the events being ordered by frame. The cut can change how the last line is written: 20
// equal frames of 4 ticks make one "frames" line, yet the first 5 of them alone make "ticks
// 44444". So a shorter prefix is not always the beginning of a longer one.
std::string Recording::Prefix(size_t frameCount) const {
  std::string t = SettingsText(settings);
  frameCount = std::min(frameCount, frames.size());
  size_t nextEvent = 0;
  for (size_t i = 0; i < frameCount;) {
    // A line of frames ends at a frame that reads input.
    auto quiet = [&](size_t j) {
      // True when no event still to be written was read before frame j, so frame j may join the
      // current line. An event line belongs to the last frame above it, so going further would
      // hand the event to a later frame.
      return nextEvent >= events.size() || events[nextEvent].frame >= j;
    };
    // How many frames from `k` on are equal and read no input before the last.
    auto run = [&](size_t k) {
      // With 20 equal frames and an event read by frame 3, the run from 0 is 4 frames long; the
      // other 16 start a new line after the event.
      size_t end = k + 1;
      while (end < frameCount && frames[end] == frames[k] && quiet(end)) ++end;
      return end - k;
    };
    size_t j = i + 1;
    // Digits serve short runs on the grid. A frame off the grid takes a "frames" line even when it
    // stands alone.
    if (TickDigit(frames[i]) && run(i) < MIN_RUN) {
      t += "ticks ";
      t += TickDigit(frames[i]);
      // Besides a full line, an off-grid frame or an event, the start of a long run also ends the
      // digits, so that the run gets a "frames" line of its own.
      while (j < frameCount && TickDigit(frames[j]) && j - i < TICKS_PER_LINE && quiet(j) &&
             run(j) < MIN_RUN)
        t += TickDigit(frames[j++]);
      t += "\n";
    } else {
      j = i + run(i);
      t += "frames " + Shortest(frames[i]) + " " + std::to_string(j - i) + "\n";
    }
    // The line above ended at the first frame with a pending event, so the events written here
    // were all read by frame j - 1.
    for (; nextEvent < events.size() && events[nextEvent].frame < j; ++nextEvent)
      t += events[nextEvent].text + "\n";
    i = j;
  }
  return t;
}

// The sum is taken over everything written before it, so new lines have to be added above it. A
// mode's result line is left out while its best score is negative.
std::string Recording::Text() const {
  std::string t = Prefix(frames.size());
  t += "end " + endReason + "\n";
  if (bestContest >= 0) t += "result contest " + std::to_string(bestContest) + "\n";
  if (bestArcade >= 0) t += "result arcade " + std::to_string(bestArcade) + "\n";
  return t + "sum " + Sha256Hex(t, SUM_DIGITS) + "\n";
}

double ShortTime(double after, double upTo) {
  double scale = 1;
  for (int digits = 0; digits <= 17; ++digits, scale *= 10) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, std::floor(upTo * scale) / scale);
    double v = 0;
    auto [p, ec] = std::from_chars(buf, buf + std::strlen(buf), v);
    if (ec == std::errc() && v > after && v <= upTo) return v;
  }
  return upTo;
}

std::string FormatEventLine(const ScriptEvent& e, int ordinal) {
  std::string t = Shortest(e.time) + " " + ScriptVerbName(e.verb);
  auto add = [&t](const std::string& word) { t += " " + word; };
  switch (e.verb) {
    case ScriptVerb::Press:
    case ScriptVerb::Move:
    case ScriptVerb::Release:
      add(Shortest(e.x0));
      add(Shortest(e.y0));
      break;
    case ScriptVerb::Swipe:
      for (float v : {e.x0, e.y0, e.x1, e.y1}) add(Shortest(v));
      add(Shortest(e.duration));
      break;
    case ScriptVerb::Touches:
      add(std::to_string(e.touches));
      break;
    case ScriptVerb::Key:
      add(e.key == Key::Escape ? "Escape" : "F12");
      break;
    case ScriptVerb::Click:
    case ScriptVerb::Screenshot:
      add(e.name);
      break;
    case ScriptVerb::Message:
      add(e.name);
      add(e.method);
      // An empty text is left out, as adding it would leave a trailing space on the line.
      if (!e.text.empty()) add(e.text);
      break;
    case ScriptVerb::Resize:
      add(std::to_string(e.width));
      add(std::to_string(e.height));
      break;
    case ScriptVerb::Background:
    case ScriptVerb::Foreground:
    case ScriptVerb::FocusLost:
    case ScriptVerb::FocusGained:
      break;
  }
  if (e.line != ordinal) t += " #L" + std::to_string(e.line);
  return t;
}

RecordingRead ReadRecording(std::string_view bytes) {
  RecordingRead r;
  if (bytes.size() > MAX_RECORDING_BYTES) {
    r.error = Refused("it is larger than a recording can be");
    return r;
  }
  std::vector<std::string_view> lines;
  std::vector<size_t> starts;
  for (size_t at = 0; at < bytes.size();) {
    size_t nl = bytes.find('\n', at);
    if (nl == std::string_view::npos) nl = bytes.size();
    starts.push_back(at);
    lines.push_back(bytes.substr(at, nl - at));
    at = nl + 1;
  }
  const std::vector<std::string_view> first =
      lines.empty() ? std::vector<std::string_view>{} : Words(lines[0]);
  if (first.size() != 3 || first[0] != MAGIC) {
    r.error = Refused("it is not a Swish recording");
    return r;
  }
  // Compared before the sum, so that a recording from another version is told so rather than
  // called damaged.
  const std::string here = std::to_string(RECORDING_FORMAT) + " " + std::string(GameVersion());
  if (std::string(first[1]) + " " + std::string(first[2]) != here) {
    r.error = Refused("it was recorded by Swish " + std::string(first[2]) + " (recording format " +
                      std::string(first[1]) + "), and this is Swish " + std::string(GameVersion()) +
                      " (recording format " + std::to_string(RECORDING_FORMAT) +
                      "); a recording plays only in the version that made it");
    return r;
  }
  const std::vector<std::string_view> last = Words(lines.back());
  const std::string_view signedPart = bytes.substr(0, starts.back());
  // The sum covers the bytes up to the start of the last line, and that line must end in a
  // newline, so a file cut short by even one byte is refused.
  if (last.size() != 2 || last[0] != "sum" || !bytes.ends_with('\n') ||
      last[1] != Sha256Hex(signedPart, SUM_DIGITS)) {
    r.error = Refused("it is damaged (its sum does not match its contents)");
    return r;
  }
  Recording& rec = r.recording;
  // Takes a 0-based line index and reports it counted from 1. The events parsed so far are
  // dropped, so a refused recording hands none on.
  auto bad = [&](size_t i, const std::string& why) {
    r.error = Refused("line " + std::to_string(i + 1) + ": " + why);
    r.events.clear();
    return r;
  };
  size_t i = 1;
  // Both loops stop before the last line, which is the sum already checked. The first line that
  // opens the body ends the settings and is left for the second loop.
  for (; i + 1 < lines.size(); ++i) {
    const auto w = Words(lines[i]);
    if (!w.empty() && (w[0] == "frames" || w[0] == "ticks" || w[0] == "end")) break;
    if (lines[i].starts_with("host-setting ")) {
      const std::string_view kv = lines[i].substr(13);
      // Only the first equals sign splits, so a value may contain more of them or be empty; an
      // empty key is refused.
      const size_t eq = kv.find('=');
      if (eq == 0 || eq == std::string_view::npos) return bad(i, "expected host-setting KEY=VALUE");
      rec.settings.hostSettings[std::string(kv.substr(0, eq))] = kv.substr(eq + 1);
      continue;
    }
    // Paths take the rest of their line, spaces and all.
    if (lines[i].starts_with("data ")) {
      rec.settings.dataDir = lines[i].substr(5);
      continue;
    }
    if (lines[i].starts_with("script ")) {
      const std::string_view script = lines[i].substr(7);
      rec.settings.script = script == "none" ? "" : std::string(script);
      continue;
    }
    if (!ReadSetting(w, rec.settings)) return bad(i, "not a setting");
  }
  bool ended = false;
  for (; i + 1 < lines.size(); ++i) {
    const auto w = Words(lines[i]);
    if (ended) {
      int score = 0;
      // Negative scores are refused because a negative best score stands for no finished game.
      if (w.size() == 3 && w[0] == "result" && Parse(w[2], score) && score >= 0 &&
          (w[1] == "contest" || w[1] == "arcade")) {
        (w[1] == "contest" ? rec.bestContest : rec.bestArcade) = score;
        continue;
      }
      return bad(i, "expected a result or the sum");
    }
    if (!w.empty() && w[0] == "end") {
      if (w.size() != 2 || (w[1] != "time" && w[1] != "quit" && w[1] != "stopped"))
        return bad(i, "expected end time|quit|stopped");
      rec.endReason = w[1];
      ended = true;
      continue;
    }
    if (!w.empty() && w[0] == "frames") {
      float dt = 0;
      size_t count = 0;
      // The count is checked against the room left, not added first, so a huge count cannot
      // overflow past the limit. Writing the range test as a negation also refuses a NaN time.
      if (w.size() != 3 || !Parse(w[1], dt) || !(dt > 0 && dt < 1) || !Parse(w[2], count) ||
          count == 0 || count > MAX_FRAMES - rec.frames.size())
        return bad(i, "expected frames SECONDS COUNT");
      rec.frames.insert(rec.frames.end(), count, dt);
      continue;
    }
    if (!w.empty() && w[0] == "ticks") {
      if (w.size() != 2 || w[1].size() > TICKS_PER_LINE ||
          rec.frames.size() + w[1].size() > MAX_FRAMES)
        return bad(i, "expected ticks DIGITS");
      for (char c : w[1]) {
        // The position in the digit table is one less than the tick count: 4 is found at 3 and
        // gives a frame of 4 ticks.
        const size_t k = TICK_DIGITS.find(c);
        if (k == std::string_view::npos) return bad(i, "expected ticks DIGITS");
        rec.frames.push_back(TickSeconds(static_cast<int>(k) + 1));
      }
      continue;
    }
    // An event is tied to the last frame read so far, and with no frames the index size() - 1
    // would wrap around.
    if (rec.frames.empty()) return bad(i, "an event before the first frame");
    ScriptResult one = ReadScript(lines[i]);
    if (!one.ok() || one.events.size() != 1)
      return bad(i, one.ok() ? "expected an event" : one.error->message);
    ScriptEvent e = one.events.front();
    // The event's place in the recording is its line number unless a mark replaces it, mirroring
    // FormatEventLine.
    e.line = static_cast<int>(r.events.size()) + 1;
    if (const size_t mark = lines[i].find(" #L");
        mark != std::string_view::npos && !Parse(lines[i].substr(mark + 3), e.line))
      return bad(i, "bad line mark");
    // Writing the event again must give the same line, so 1.50 is refused where the writer puts
    // 1.5, and so is a mark that repeats the event's own place.
    if (FormatEventLine(e, static_cast<int>(r.events.size()) + 1) != lines[i])
      return bad(i, "an event not written as a recording writes it");
    rec.events.push_back({rec.frames.size() - 1, std::string(lines[i])});
    r.events.push_back(std::move(e));
  }
  if (!ended) return bad(i, "the recording has no end");
  // Only the game's own writing is played: a file that says the same in other
  // words (a number written another way, lines out of order) is not a
  // recording this game made.
  if (rec.Text() != bytes) {
    r.error = Refused("its settings are not written as a recording writes them");
    r.events.clear();
  }
  return r;
}

RecordingRead ReadRecordingFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    RecordingRead r;
    r.error = "cannot open '" + path + "'";
    return r;
  }
  std::string bytes;
  char buf[65536];
  // The last read usually comes up short and fails, but gcount still reports its bytes, so the
  // tail is kept. Reading stops once past the limit, and ReadRecording then refuses the size.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.append(buf, static_cast<size_t>(in.gcount()));
    if (bytes.size() > MAX_RECORDING_BYTES) break;
  }
  return ReadRecording(bytes);
}

std::string Sha256Hex(std::string_view bytes, size_t hexDigits) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    return std::string(hexDigits, '0');
  std::string hex;
  // Two digits go in per byte, so an odd count overshoots by one and is trimmed at the end.
  // SHA-256 has 32 bytes, so asking for more than 64 digits still gives 64.
  for (unsigned int k = 0; k < length && hex.size() < hexDigits; ++k) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", digest[k]);
    hex += two;
  }
  return hex.substr(0, hexDigits);
}

}  // namespace swish
