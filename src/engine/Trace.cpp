/*
 * Formats events as single text lines and hands them to registered sinks. TraceFields collects key
 * and value pairs, quoting where needed; Emit joins them with a time and a kind and calls the
 * sinks in the order they were added. TraceRecorder registers one such sink and stores copies of
 * the events.
 */
#include "engine/Trace.h"

#include <algorithm>
#include <cstdio>

namespace swish {

namespace {
bool NeedsQuotes(std::string_view v) {
  // An empty value is written as "", so that it stays visible after the equals sign.
  if (v.empty()) return true;
  return std::any_of(v.begin(), v.end(), [](char c) {
    return c == ' ' || c == '"' || c == '=' || c == '\\' || c == '\t' || c == '\n' || c == '\r';
  });
}
}  // namespace

TraceFields& TraceFields::Add(std::string_view key, std::string_view value) {
  if (!text_.empty()) text_ += ' ';
  text_.append(key);
  text_ += '=';
  if (!NeedsQuotes(value)) {
    text_.append(value);
    return *this;
  }
  text_ += '"';
  for (char c : value) {
    // A value of a"b becomes "a\"b". Line breaks become \n or \r, which keeps the event on one
    // line; a tab causes quoting but is written as it is.
    if (c == '"' || c == '\\') text_ += '\\';
    if (c == '\n') {
      text_ += "\\n";
      continue;
    }
    if (c == '\r') {
      text_ += "\\r";
      continue;
    }
    text_ += c;
  }
  text_ += '"';
  return *this;
}

TraceFields& TraceFields::Add(std::string_view key, int value) {
  return Add(key, std::to_string(value));
}
TraceFields& TraceFields::Add(std::string_view key, long value) {
  return Add(key, std::to_string(value));
}
TraceFields& TraceFields::Add(std::string_view key, long long value) {
  return Add(key, std::to_string(value));
}
TraceFields& TraceFields::Add(std::string_view key, unsigned value) {
  return Add(key, std::to_string(value));
}
TraceFields& TraceFields::Add(std::string_view key, unsigned long value) {
  return Add(key, std::to_string(value));
}
TraceFields& TraceFields::Add(std::string_view key, double value) {
  char buf[32];
  // Three decimals, rounded: 1.23456 is written as 1.235.
  std::snprintf(buf, sizeof buf, "%.3f", value);
  return Add(key, std::string_view(buf));
}
TraceFields& TraceFields::Add(std::string_view key, float value) {
  return Add(key, static_cast<double>(value));
}
TraceFields& TraceFields::Add(std::string_view key, bool value) {
  return Add(key, std::string_view(value ? "true" : "false"));
}

std::string TraceEvent::Line() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", time);
  std::string line = buf;
  line += ' ';
  line += kind;
  if (!fields.empty()) {
    line += ' ';
    line += fields;
  }
  return line;
}

void Trace::Emit(double time, std::string_view kind, const TraceFields& fields) {
  if (sinks_.empty()) return;
  TraceEvent e{time, std::string(kind), fields.str()};
  // A sink must not add or remove sinks here, as the loop walks sinks_ itself.
  for (auto& [id, sink] : sinks_) sink(e);
}

int Trace::AddSink(Sink sink) {
  int id = nextId_++;
  sinks_.emplace_back(id, std::move(sink));
  return id;
}

void Trace::RemoveSink(int id) {
  std::erase_if(sinks_, [id](const auto& p) { return p.first == id; });
}

TraceRecorder::TraceRecorder(Trace& trace) : trace_(trace) {
  // The sink holds this, so the destructor must remove it and the trace must outlive the recorder.
  id_ = trace_.AddSink([this](const TraceEvent& e) { events_.push_back(e); });
}
TraceRecorder::~TraceRecorder() {
  trace_.RemoveSink(id_);
}

int TraceRecorder::Count(std::string_view kind, std::string_view fragment) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const TraceEvent& e) {
    // A plain substring test: id=1 also matches id=12, and an empty fragment matches every event
    // of the kind.
    return e.kind == kind && e.fields.find(fragment) != std::string::npos;
  }));
}

}  // namespace swish
