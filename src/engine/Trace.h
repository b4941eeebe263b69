// The event trace: one line per thing that happened, "TIME KIND key=value ...".
// The headless runner prints it; tests read it to see what a run did.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace swish {

// Builds the "key=value key=value" part of a trace line. Values with spaces,
// quotes or '=' are written in double quotes with \" and \\ escaped.
class TraceFields {
 public:
  TraceFields& Add(std::string_view key, std::string_view value);
  TraceFields& Add(std::string_view key, const char* value) {
    return Add(key, std::string_view(value));
  }
  TraceFields& Add(std::string_view key, const std::string& value) {
    return Add(key, std::string_view(value));
  }
  TraceFields& Add(std::string_view key, int value);
  TraceFields& Add(std::string_view key, long value);
  TraceFields& Add(std::string_view key, long long value);
  TraceFields& Add(std::string_view key, unsigned value);
  TraceFields& Add(std::string_view key, unsigned long value);
  TraceFields& Add(std::string_view key, float value);
  TraceFields& Add(std::string_view key, double value);
  TraceFields& Add(std::string_view key, bool value);
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

struct TraceEvent {
  double time;
  std::string kind;
  std::string fields;
  // "TIME KIND fields", TIME with three decimals.
  std::string Line() const;
};

class Trace {
 public:
  using Sink = std::function<void(const TraceEvent&)>;
  void Emit(double time, std::string_view kind, const TraceFields& fields);
  int AddSink(Sink sink);
  void RemoveSink(int id);
  bool HasSinks() const { return !sinks_.empty(); }

 private:
  std::vector<std::pair<int, Sink>> sinks_;
  int nextId_ = 1;
};

// Keeps every event emitted while it lives; for tests.
class TraceRecorder {
 public:
  explicit TraceRecorder(Trace& trace);
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;
  const std::vector<TraceEvent>& Events() const { return events_; }
  int Count(std::string_view kind, std::string_view fieldFragment = {}) const;
  void Clear() { events_.clear(); }

 private:
  Trace& trace_;
  int id_;
  std::vector<TraceEvent> events_;
};

}  // namespace swish
