/*
 * Shortens a failing script by greedy passes: a pass proposes candidates, has the caller's test
 * play them, and adopts one when it still fails. The batch overload of Shrink does the work; the
 * single-test one wraps its callback and runs at width 1. The passes share lines, seconds and
 * failTime, which must change together, so an adopted candidate goes through accept. Removal comes
 * first, which leaves the slower line-by-line passes less to play.
 */
#include "monkey/Shrinker.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace swish::monkey {

namespace {

// A failure this long after the last line still needs the run to reach it.
constexpr double AFTER_FAILURE = 0.5;
// Pauses between lines longer than this are worth trying shorter.
constexpr double LONG_GAP = 0.5;

// Times below zero are written as 0.000, and the rest keep three decimals: 2.34567 becomes 2.346.
std::string TimeText(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", std::max(0.0, t));
  return buf;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

std::string Rejoin(const std::vector<std::string>& tokens) {
  std::string out;
  for (const std::string& t : tokens) out += (out.empty() ? "" : " ") + t;
  return out;
}

// The step is also the smallest result: with step 10, 127 becomes 130 and 3 becomes 10, not 0.
// Text that does not start with a number comes back as it was.
std::string Rounded(const std::string& number, double step) {
  double v = 0;
  auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
  if (ec != std::errc()) return number;
  const double r = std::max(step, std::round(v / step) * step);
  char buf[32];
  std::snprintf(buf, sizeof buf, step >= 1 ? "%.0f" : "%.2f", r);
  return buf;
}

// The line with its numbers made rounder; the same line when nothing changes.
std::string Plainer(const std::string& line) {
  std::vector<std::string> t = Tokens(line);
  if (t.size() < 2) return line;
  const std::string& verb = t[1];
  if (verb == "press" || verb == "move" || verb == "release") {
    for (size_t i = 2; i < t.size(); ++i) t[i] = Rounded(t[i], 10);
  } else if (verb == "swipe" && t.size() == 7) {
    for (size_t i = 2; i < 6; ++i) t[i] = Rounded(t[i], 10);
    t[6] = Rounded(t[6], 0.05);
  }
  return Rejoin(t);
}

}  // namespace

double LineTime(const std::string& line) {
  std::vector<std::string> t = Tokens(line);
  if (t.empty()) return -1;
  double v = -1;
  // from_chars leaves v alone when it fails, so a line starting with a word gives -1, as an empty
  // one does.
  std::from_chars(t[0].data(), t[0].data() + t[0].size(), v);
  return v;
}

ShrinkResult Shrink(std::vector<std::string> lines, double seconds, double failTime,
                    const FailsTest& fails) {
  FailsBatch batch = [&](const std::vector<Candidate>& candidates) {
    std::vector<std::optional<double>> out;
    out.reserve(candidates.size());
    for (const Candidate& c : candidates) out.push_back(fails(c.lines, c.seconds));
    return out;
  };
  return Shrink(std::move(lines), seconds, failTime, batch, 1);
}

ShrinkResult Shrink(std::vector<std::string> lines, double seconds, double failTime,
                    const FailsBatch& fails, int width) {
  ShrinkResult r;
  width = std::max(width, 1);
  auto test = [&](const std::vector<std::string>& candidate, double secs) {
    ++r.tests;
    return fails({{candidate, secs}}).front();
  };
  // The first of `candidates` that fails, trying `width` at a time; its index.
  auto firstFailing = [&](const std::vector<std::vector<std::string>>& candidates,
                          std::optional<double>& at) -> std::optional<size_t> {
    for (size_t from = 0; from < candidates.size(); from += static_cast<size_t>(width)) {
      std::vector<Candidate> chunk;
      for (size_t i = from; i < candidates.size() && i < from + static_cast<size_t>(width); ++i)
        chunk.push_back({candidates[i], seconds});
      r.tests += static_cast<int>(chunk.size());
      const std::vector<std::optional<double>> results = fails(chunk);
      // Results are scanned in order and the lowest index wins, which keeps the outcome
      // independent of width; a wider chunk can only raise the test count.
      for (size_t i = 0; i < results.size(); ++i)
        if (results[i]) {
          at = results[i];
          return from + i;
        }
    }
    return std::nullopt;
  };
  // Needs a time that is set. The failure may have moved, so the run is cut to half a second after
  // the new one and is never lengthened: 60 s with a failure at 12 s becomes 12.5 s.
  auto accept = [&](std::optional<double> at) {
    failTime = *at;
    seconds = std::min(seconds, failTime + AFTER_FAILURE);
  };

  // Nothing after the failure matters.
  {
    std::vector<std::string> cut;
    for (const std::string& l : lines)
      if (LineTime(l) <= failTime + 1e-6) cut.push_back(l);
    if (auto at = test(cut, failTime + AFTER_FAILURE)) {
      lines = std::move(cut);
      // Set before accept, which overwrites the failTime this length is based on.
      seconds = failTime + AFTER_FAILURE;
      accept(at);
    }
  }

  // Often the buttons and keys alone break it: everything the pointer did goes.
  {
    std::vector<std::string> keep;
    for (const std::string& l : lines) {
      const std::vector<std::string> t = Tokens(l);
      const bool pointer = t.size() > 1 && (t[1] == "press" || t[1] == "move" ||
                                            t[1] == "release" || t[1] == "swipe");
      if (!pointer) keep.push_back(l);
    }
    // With no pointer line the candidate would equal the current script, so no test is spent.
    if (keep.size() < lines.size())
      if (auto at = test(keep, seconds)) {
        lines = std::move(keep);
        accept(at);
      }
  }

  // Delta debugging over the lines: try without each of n parts, doubling n
  // when no part can go.
  for (size_t n = 2; lines.size() >= 2;) {
    n = std::min(n, lines.size());
    std::vector<std::vector<std::string>> complements;
    for (size_t part = 0; part < n; ++part) {
      // Integer bounds cover all lines and leave no part empty, as n is at most the line count: 10
      // lines in 4 parts split at 2, 5 and 7.
      const size_t from = lines.size() * part / n, to = lines.size() * (part + 1) / n;
      std::vector<std::string> rest(lines.begin(), lines.begin() + static_cast<long>(from));
      rest.insert(rest.end(), lines.begin() + static_cast<long>(to), lines.end());
      complements.push_back(std::move(rest));
    }
    std::optional<double> at;
    if (auto which = firstFailing(complements, at)) {
      lines = std::move(complements[*which]);
      accept(at);
      // One of n parts is gone, so n - 1 keeps the parts about the same size.
      n = std::max<size_t>(n - 1, 2);
      continue;
    }
    // The parts were single lines here and none could go, so there is no finer split to try.
    if (n >= lines.size()) break;
    n *= 2;
  }
  // The loop above needs two lines, so whether the empty script fails is tried here.
  if (lines.size() == 1)
    if (auto at = test({}, seconds)) {
      lines.clear();
      accept(at);
    }

  // Long pauses between lines made shorter, from the first line on.
  for (size_t i = 0; i < lines.size(); ++i) {
    for (;;) {
      const double before = i == 0 ? 0.0 : LineTime(lines[i - 1]);
      const double gap = LineTime(lines[i]) - before;
      if (gap <= LONG_GAP) break;
      // The gap is halved, but not below 0.3 s: 4 s goes to 2, 1, then 0.5, where the loop stops.
      const double cut = gap - std::max(LONG_GAP * 0.6, gap / 2);
      std::vector<std::string> moved = lines;
      // All later lines move by the same amount, so the gaps between them stay.
      for (size_t j = i; j < moved.size(); ++j) {
        const size_t space = moved[j].find(' ');
        moved[j] = TimeText(LineTime(moved[j]) - cut) + moved[j].substr(space);
      }
      auto at = test(moved, seconds - cut);
      if (!at) break;
      lines = std::move(moved);
      seconds -= cut;
      accept(at);
    }
  }

  // Rounder numbers, one line at a time.
  for (std::string& line : lines) {
    const std::string plain = Plainer(line);
    if (plain == line) continue;
    std::vector<std::string> candidate = lines;
    candidate[static_cast<size_t>(&line - lines.data())] = plain;
    if (auto at = test(candidate, seconds)) {
      line = plain;
      accept(at);
    }
  }

  r.lines = std::move(lines);
  r.seconds = std::min(seconds, failTime + AFTER_FAILURE);
  return r;
}

}  // namespace swish::monkey
