// Leveled logging. Lines go to every attached sink; the default sink writes to
// stderr. Tests attach a capturing sink to read what was logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  Log();

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // Returns an id for RemoveSink.
  int AddSink(Sink sink);
  void RemoveSink(int id);
  // Stops writing to stderr (the headless runner routes lines into its trace).
  void SetEchoToStderr(bool echo) { echo_ = echo; }
  void SetMinimumEchoLevel(LogLevel level) { minEcho_ = level; }

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  std::vector<Entry> sinks_;
  int nextId_ = 1;
  bool echo_ = true;
  LogLevel minEcho_ = LogLevel::Info;
};

// Keeps every line written while it lives; for tests.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  explicit LogCapture(Log& log);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  // Number of lines at `level` whose text contains `fragment`.
  int Count(LogLevel level, std::string_view fragment = {}) const;
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  Log& log_;
  int id_;
  std::vector<Line> lines_;
};

}  // namespace swish
