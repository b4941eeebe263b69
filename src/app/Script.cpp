/*
 * Turns the text of an input script into a time-ordered list of events, or into one error.
 * ReadScript walks bytes in memory and ReadScriptFile reads a file in chunks; both cut the input
 * into lines, enforce the size limits and hand the lines to a ScriptBuilder, so the grammar lives
 * in one place. The builder splits a line into tokens, makes an event of them and remembers a
 * failure, at which both loops stop. Finish comes last, because it moves the events out of the
 * builder.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <span>
#include <vector>

namespace swish {

namespace {

// The messages in ReadLine and Coordinate spell out this limit and the three below as literal
// numbers, so a change here needs the same change there.
constexpr double MAX_TIME = 86400.0;
constexpr double MAX_PIXELS = 100000.0;  // well off any screen, still a sane float
constexpr double MAX_DURATION = 3600.0;
constexpr int MAX_TOUCHES = 10;

// `text` is a view into the line being read and is valid only as long as that line; events copy
// what they keep.
struct Token {
  std::string_view text;
  size_t end;  // offset just past it in the line
};

// Shortened and quoted, for messages about a token that may be huge.
std::string Quote(std::string_view text) {
  constexpr size_t MAX_SHOWN = 40;
  std::string q = "'";
  q.append(text.substr(0, MAX_SHOWN));
  if (text.size() > MAX_SHOWN) q += "...";
  q += "'";
  return q;
}

// Accepts the text only if all of it is one finite number: "1.5s" stops at the s and is refused,
// and so are "inf" and "nan", which from_chars itself would take. `out` may have been written even
// when this returns false.
bool ParseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

// Only these two separate tokens; ReadLine refuses other control bytes before it splits the line.
bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

std::string TooLong() {
  return "line is longer than " + std::to_string(MAX_SCRIPT_LINE) + " bytes";
}
// Integer division, so a limit that is not a whole number of MiB would be shown rounded down.
std::string TooBig() {
  return "script is larger than " + std::to_string(MAX_SCRIPT_BYTES / (size_t{1024} * 1024)) +
         " MiB";
}

// Reads lines one at a time into events; the first error sticks.
class ScriptBuilder {
 public:
  // `line` without its newline. Returns false once an error is recorded.
  bool AddLine(std::string_view line) {
    // Counted before any check, so that blank, comment and refused lines count too and errors
    // carry the line number an editor shows.
    ++lineNo_;
    // Dropped before the length check, so a line with a CRLF ending may be as long as one with a
    // bare LF. Just one CR goes; a second is refused as an unreadable byte.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > MAX_SCRIPT_LINE) {
      error_ = ScriptError{lineNo_, TooLong()};
      return false;
    }
    if (auto message = ReadLine(line)) error_ = ScriptError{lineNo_, *message};
    return !error_;
  }
  // For errors the callers find before a line gets to AddLine. It replaces an error already held,
  // so they check failed() first.
  void Fail(int line, std::string message) { error_ = ScriptError{line, std::move(message)}; }
  int nextLine() const { return lineNo_ + 1; }
  bool failed() const { return error_.has_value(); }

  ScriptResult Finish() {
    ScriptResult r;
    if (error_) {
      r.error = error_;
      return r;
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    r.events = std::move(events_);
    return r;
  }

 private:
  // Parses one line into at most one event. Returns the message when the line is refused, and
  // nothing when it is accepted, which includes blank and comment-only lines. The event is stored
  // in the last step, so a refused line adds none.
  std::optional<std::string> ReadLine(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
      // Unsigned, because where char is signed the bytes from 0x80 up would be negative and fail
      // the test below; this way UTF-8 text passes. The scan runs before the comment is cut, so
      // control bytes are refused in comments too.
      unsigned char c = static_cast<unsigned char>(line[i]);
      if ((c < 0x20 && c != '\t') || c == 0x7f) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "unreadable byte 0x%02X at column %zu", c, i + 1);
        return std::string(buf);
      }
    }
    // A hash starts a comment anywhere, with no way to escape it: the message text "go #1" is read
    // as "go".
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);

    std::vector<Token> tokens;
    // For "1.5 key F12" the tokens end at offsets 3, 7 and 11.
    for (size_t i = 0; i < line.size();) {
      while (i < line.size() && IsSpace(line[i])) ++i;
      size_t start = i;
      while (i < line.size() && !IsSpace(line[i])) ++i;
      if (i > start) tokens.push_back({line.substr(start, i - start), i});
    }
    if (tokens.empty()) return std::nullopt;
    if (tokens.size() < 2) return "expected TIME VERB ARGS...";
    // Tested after the return for blank lines, so a script holding the full number of events may
    // still end in comments and empty lines.
    if (events_.size() >= MAX_SCRIPT_EVENTS)
      return "more than " + std::to_string(MAX_SCRIPT_EVENTS) + " events";

    ScriptEvent e;
    e.line = lineNo_;
    if (!ParseNumber(tokens[0].text, e.time) || e.time < 0 || e.time > MAX_TIME)
      return "bad time " + Quote(tokens[0].text) + ": expected seconds from 0 to 86400";

    std::string_view verb = tokens[1].text;
    // At least two tokens are known to exist here, so the start is valid; the span is empty when
    // the verb stands alone.
    std::span<const Token> args(tokens.begin() + 2, tokens.end());
    // Holds the first complaint. Each later check runs only while it is empty, so an argument is
    // not read before Count has confirmed that it is there.
    std::optional<std::string> problem;
    if (verb == "press" || verb == "move" || verb == "release") {
      e.verb = verb == "press"  ? ScriptVerb::Press
               : verb == "move" ? ScriptVerb::Move
                                : ScriptVerb::Release;
      problem = Count(verb, args, 2, "X Y");
      if (!problem) problem = Coordinate("X", args[0].text, e.x0);
      if (!problem) problem = Coordinate("Y", args[1].text, e.y0);
    } else if (verb == "swipe") {
      e.verb = ScriptVerb::Swipe;
      problem = Count(verb, args, 5, "X0 Y0 X1 Y1 DURATION");
      if (!problem) problem = Coordinate("X0", args[0].text, e.x0);
      if (!problem) problem = Coordinate("Y0", args[1].text, e.y0);
      if (!problem) problem = Coordinate("X1", args[2].text, e.x1);
      if (!problem) problem = Coordinate("Y1", args[3].text, e.y1);
      if (!problem &&
          (!ParseNumber(args[4].text, e.duration) || e.duration <= 0 || e.duration > MAX_DURATION))
        problem =
            "bad DURATION " + Quote(args[4].text) + ": expected seconds above 0, at most 3600";
    } else if (verb == "touches") {
      e.verb = ScriptVerb::Touches;
      problem = Count(verb, args, 1, "N");
      if (!problem) {
        std::string_view n = args[0].text;
        // Whole numbers only: "3.5" stops at the dot and leaves text over, while "-1" parses and
        // is then refused by the range.
        auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), e.touches);
        if (ec != std::errc() || p != n.data() + n.size() || e.touches < 0 ||
            e.touches > MAX_TOUCHES)
          problem = "bad N " + Quote(n) + ": expected a whole number from 0 to 10";
      }
    } else if (verb == "key") {
      e.verb = ScriptVerb::Key;
      problem = Count(verb, args, 1, "Escape|F12");
      if (!problem) {
        if (args[0].text == "Escape")
          e.key = Key::Escape;
        else if (args[0].text == "F12")
          e.key = Key::F12;
        else
          problem = "unknown key " + Quote(args[0].text) + ": expected Escape or F12";
      }
    } else if (verb == "click" || verb == "screenshot") {
      e.verb = verb == "click" ? ScriptVerb::Click : ScriptVerb::Screenshot;
      problem = Count(verb, args, 1, verb == "click" ? "OBJECTNAME" : "FILE");
      // The name is a single token, so one containing a space is refused by Count as an extra
      // argument.
      if (!problem) e.name = args[0].text;
    } else if (verb == "message") {
      e.verb = ScriptVerb::Message;
      // The one verb with an open-ended argument list, so it checks a minimum instead of calling
      // Count.
      if (args.size() < 2) return "message needs OBJECT METHOD [TEXT...]";
      e.name = args[0].text;
      e.method = args[1].text;
      // Cut from the line itself rather than joined from tokens, which keeps the spacing inside
      // the text: "two  words" retains both spaces. Trailing blanks are already gone.
      std::string_view rest = line.substr(args[1].end);
      while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
      e.text = rest;
    } else if (verb == "resize") {
      e.verb = ScriptVerb::Resize;
      problem = Count(verb, args, 2, "WIDTH HEIGHT");
      if (!problem) problem = ScreenSide("WIDTH", args[0].text, e.width);
      if (!problem) problem = ScreenSide("HEIGHT", args[1].text, e.height);
    } else if (verb == "background" || verb == "foreground") {
      e.verb = verb == "background" ? ScriptVerb::Background : ScriptVerb::Foreground;
      problem = Count(verb, args, 0, "");
    } else if (verb == "focus-lost" || verb == "focus-gained") {
      e.verb = verb == "focus-lost" ? ScriptVerb::FocusLost : ScriptVerb::FocusGained;
      problem = Count(verb, args, 0, "");
    } else {
      return "unknown verb " + Quote(verb);
    }
    if (problem) return problem;
    events_.push_back(std::move(e));
    return std::nullopt;
  }

  // Checks for exactly `want` arguments. When there are too many, the first surplus one is quoted:
  // three arguments to press give "not also" and the third, args[2].
  static std::optional<std::string> Count(std::string_view verb, std::span<const Token> args,
                                          size_t want, std::string_view what) {
    if (args.size() == want) return std::nullopt;
    std::string v(verb);
    if (want == 0) return v + " takes no arguments";
    if (args.size() < want) return v + " needs " + std::string(what);
    return v + " takes " + std::string(what) + ", not also " + Quote(args[want].text);
  }

  static std::optional<std::string> Coordinate(std::string_view which, std::string_view text,
                                               float& out) {
    // Read and range-checked as a double before narrowing, so the float is written only with a
    // value within the limit.
    double v;
    if (!ParseNumber(text, v) || std::fabs(v) > MAX_PIXELS)
      return "bad " + std::string(which) + " " + Quote(text) +
             ": expected pixels from -100000 to 100000";
    out = static_cast<float>(v);
    return std::nullopt;
  }

  // Parses straight into `out`, which may therefore hold a refused value; the caller then discards
  // the whole event.
  static std::optional<std::string> ScreenSide(std::string_view which, std::string_view text,
                                               int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || p != text.data() + text.size() || out < 1 ||
        out > MAX_SCRIPT_SCREEN_SIDE)
      return "bad " + std::string(which) + " " + Quote(text) +
             ": expected whole pixels from 1 to " + std::to_string(MAX_SCRIPT_SCREEN_SIDE);
    return std::nullopt;
  }

  // In script order until Finish sorts them.
  std::vector<ScriptEvent> events_;
  std::optional<ScriptError> error_;
  int lineNo_ = 0;
};

}  // namespace

// The names are the words ReadLine accepts as verbs, so both must change together. The final
// return serves values outside the enum.
const char* ScriptVerbName(ScriptVerb verb) {
  switch (verb) {
    case ScriptVerb::Press:
      return "press";
    case ScriptVerb::Move:
      return "move";
    case ScriptVerb::Release:
      return "release";
    case ScriptVerb::Swipe:
      return "swipe";
    case ScriptVerb::Touches:
      return "touches";
    case ScriptVerb::Key:
      return "key";
    case ScriptVerb::Click:
      return "click";
    case ScriptVerb::Message:
      return "message";
    case ScriptVerb::Background:
      return "background";
    case ScriptVerb::Foreground:
      return "foreground";
    case ScriptVerb::Screenshot:
      return "screenshot";
    case ScriptVerb::Resize:
      return "resize";
    case ScriptVerb::FocusLost:
      return "focus-lost";
    case ScriptVerb::FocusGained:
      return "focus-gained";
  }
  return "?";
}

ScriptResult ReadScript(std::string_view bytes) {
  ScriptBuilder builder;
  size_t start = 0;
  while (start < bytes.size() && !builder.failed()) {
    size_t nl = bytes.find('\n', start);
    size_t end = nl == std::string_view::npos ? bytes.size() : nl;
    // Lets one byte too many through for a possible CR; AddLine then does the exact check. With
    // the limit at 65536, a line of 65537 bytes passes here and survives AddLine only if its last
    // byte is a CR.
    if (end - start > MAX_SCRIPT_LINE + 1) {  // +1: a CR before the newline
      builder.Fail(builder.nextLine(), TooLong());
      break;
    }
    // The line that takes the script past its limit, newline and all, is refused.
    if (std::min(end + 1, bytes.size()) > MAX_SCRIPT_BYTES) {
      builder.Fail(builder.nextLine(), TooBig());
      break;
    }
    builder.AddLine(bytes.substr(start, end - start));
    // After a last line without a newline this lands past the end and stops the loop; after a
    // final newline it equals the size, so no extra empty line is read.
    start = end + 1;
  }
  return builder.Finish();
}

ScriptResult ReadScriptFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ScriptResult r;
    r.error = ScriptError{0, "cannot open the script"};
    return r;
  }
  // The same limits as ReadScript, checked while reading so that a huge file
  // or line is refused without being held in memory.
  ScriptBuilder builder;
  // Carries an unfinished line from one chunk over to the next.
  std::string line;
  std::vector<char> chunk(size_t{64} * 1024);
  // Offset in the file at which the current line starts, for the total size limit.
  size_t lineStart = 0;
  while (!builder.failed() && in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // The last read usually comes up short and puts the stream in a failed state, but the bytes it
    // did get are counted here and still handled before the outer loop ends.
    std::string_view view(chunk.data(), static_cast<size_t>(in.gcount()));
    while (!view.empty() && !builder.failed()) {
      size_t nl = view.find('\n');
      // Without a newline nl is npos, the largest size_t, so min picks the rest of the chunk.
      line.append(view.substr(0, std::min(nl, view.size())));
      // Checked after each append, so an endless line is given up at most one chunk past the
      // limit.
      if (line.size() > MAX_SCRIPT_LINE + 1) {
        builder.Fail(builder.nextLine(), TooLong());
        break;
      }
      if (nl == std::string_view::npos) break;
      // The extra 1 is the newline, as in ReadScript: a script whose last newline is exactly its
      // final permitted byte is accepted.
      if (lineStart + line.size() + 1 > MAX_SCRIPT_BYTES) {
        builder.Fail(builder.nextLine(), TooBig());
        break;
      }
      builder.AddLine(line);
      lineStart += line.size() + 1;
      line.clear();
      view.remove_prefix(nl + 1);
    }
  }
  // Reaching the end sets eof and fail but not bad, so this reports only a real read error,
  // against the file as a whole.
  if (!builder.failed() && in.bad()) builder.Fail(0, "cannot read the script");
  // A last line without a newline is still waiting here; its size is tested without the extra 1.
  if (!builder.failed() && !line.empty()) {
    if (lineStart + line.size() > MAX_SCRIPT_BYTES)
      builder.Fail(builder.nextLine(), TooBig());
    else
      builder.AddLine(line);
  }
  return builder.Finish();
}

std::string FormatScriptError(std::string_view file, const ScriptError& error) {
  std::string s(file);
  if (error.line > 0) s += ":" + std::to_string(error.line);
  return s + ": " + error.message;
}

}  // namespace swish
