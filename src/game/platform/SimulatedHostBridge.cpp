/*
 * Parses settings into a simulated host, answers and traces each call, and acts on two of them: a
 * video request queues a callback, an exit request quits the platform. Callbacks wait in pending_
 * until game time reaches their dueAt; Update then moves them to due_ and sends them to their
 * receivers. Without calls to Update nothing is delivered.
 */
#include "game/platform/SimulatedHostBridge.h"

#include <charconv>
#include <cmath>

#include "engine/Engine.h"

namespace swish {

namespace {

// These must match the names ADInterface sends, letter for letter.
constexpr std::string_view SHOW_VIDEO = "showVideoAD";
constexpr std::string_view EXIT = "Exit";
constexpr std::string_view CONTINUE_CALLBACK = "ContinueCallback";

}  // namespace

bool SimulatedHostSettings::Add(std::string_view keyValue, Log& log) {
  // Splits at the first '=', so the value may hold more of them: "A=b=c" gives key "A" and value
  // "b=c". An empty value is accepted, an empty key is not.
  size_t eq = keyValue.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    log.Warning("simulated host: setting is not KEY=VALUE: " + std::string(keyValue));
    return false;
  }
  return Set(keyValue.substr(0, eq), keyValue.substr(eq + 1), log);
}

bool SimulatedHostSettings::Set(std::string_view key, std::string_view value, Log& log) {
  if (key == "ContinueDelay") {
    float seconds = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // The whole text must be a number: "2s" stops before the end and is refused, as are "inf",
    // "nan" and negatives. The earlier delay then stays.
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) ||
        seconds < 0) {
      log.Warning("simulated host: ContinueDelay is not a number of seconds: " +
                  std::string(value));
      return false;
    }
    continueDelay = seconds;
  } else if (key == "ContinueReply") {
    continueReply = value;
  } else if (key == "ContinueReceiver") {
    continueReceiver = value;
  } else {
    // Other keys are taken as METHOD or METHOD:ARG; when one is repeated, the last value wins.
    answers.insert_or_assign(std::string(key), std::string(value));
  }
  return true;
}

SimulatedHostBridge::SimulatedHostBridge(Engine& engine, SimulatedHostSettings settings)
    : engine_(engine), settings_(std::move(settings)) {}

std::string SimulatedHostBridge::Answer(std::string_view method,
                                        std::optional<std::string_view> argument) const {
  if (argument) {
    std::string key(method);
    key += ':';
    key += *argument;
    if (auto it = settings_.answers.find(key); it != settings_.answers.end()) return it->second;
  }
  // The map's std::less<> comparator allows this lookup by string_view without building a string.
  auto it = settings_.answers.find(method);
  return it != settings_.answers.end() ? it->second : std::string();
}

std::string SimulatedHostBridge::Call(std::string_view method,
                                      std::optional<std::string_view> argument) {
  std::string reply = Answer(method, argument);
  TraceFields fields;
  fields.Add("method", method);
  if (argument) fields.Add("arg", *argument);
  fields.Add("reply", reply);
  engine_.TraceEvent("host", fields);

  // The call is traced before its effect. A video asked for at time 10 with a delay of 1 is due at
  // 11.
  if (method == SHOW_VIDEO)
    pending_.push_back({engine_.time().time + settings_.continueDelay, settings_.continueReceiver,
                        settings_.continueReply});
  else if (method == EXIT)
    engine_.platform().Quit();
  return reply;
}

void SimulatedHostBridge::Update() {
  const double now = engine_.time().time;
  // Delivering can lead to more calls (and more pending callbacks): take the
  // due ones out first so the list is never changed while it is walked.
  due_.clear();
  for (size_t i = 0; i < pending_.size();) {
    // The tiny slack keeps rounding in the double sum from holding a callback back one more frame.
    if (pending_[i].dueAt <= now + 1e-9) {
      due_.push_back(std::move(pending_[i]));
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      // Advance only when nothing was erased, since erasing moves the next entry into slot i.
      ++i;
    }
  }
  // A video requested during delivery lands in pending_, so even with a delay of 0 it waits for a
  // later Update.
  for (const Pending& p : due_) {
    engine_.TraceEvent(
        "host",
        TraceFields().Add("message", CONTINUE_CALLBACK).Add("to", p.receiver).Add("text", p.text));
    engine_.SendMessage(p.receiver, CONTINUE_CALLBACK, p.text);
  }
}

}  // namespace swish
