/*
 * Sends each line to stderr, subject to the echo settings, and to the sinks in the order they were
 * added. LogCapture is such a sink: it registers on construction and unregisters in its
 * destructor, so the Log must outlive it.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace swish {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

Log::Log() = default;

void Log::Write(LogLevel level, std::string_view text) {
  if (echo_ && level >= minEcho_) {
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
  }
  // Sinks receive every level, whatever the echo settings. A sink must not add or remove sinks
  // here, as that would change the vector being walked.
  for (const Entry& e : sinks_) e.sink(level, text);
}

int Log::AddSink(Sink sink) {
  int id = nextId_++;
  sinks_.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  std::erase_if(sinks_, [id](const Entry& e) { return e.id == id; });
}

LogCapture::LogCapture(Log& log) : log_(log) {
  id_ = log_.AddSink([this](LogLevel level, std::string_view text) {
    // Copies the text, since the view may not outlast the call.
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  log_.RemoveSink(id_);
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    // The default empty fragment is found in any text, so Count(level) alone counts all lines of
    // that level.
    return l.level == level && l.text.find(fragment) != std::string::npos;
  }));
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace swish
