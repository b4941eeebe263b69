/*
 * Tests the shrinker against made-up faults: plain functions that read a script's lines and return
 * the time at which it fails, or nothing when it passes, so no game has to run. Each shrinking
 * test builds a script that is known to fail, gives Shrink its lines, length, failure time and
 * fault, and then checks which lines, coordinates and times are left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "monkey/Shrinker.h"

namespace swish::monkey {
namespace {

// Line(1.5, "key F12") gives "1.500 key F12". Only the time goes through the fixed buffer, so rest
// may be of any length.
std::string Line(double t, const std::string& rest) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f ", t);
  return buf + rest;
}

// The first matching line wins. Without a match, at keeps its old value, so callers set it
// beforehand.
bool Has(const std::vector<std::string>& lines, const std::string& part, double* at = nullptr) {
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) {
      if (at) *at = LineTime(l);
      return true;
    }
  return false;
}

// A fault that needs three lines: "click A", then "click B" within two
// seconds, and a back key anywhere; it shows half a second after B.
std::optional<double> Fault(const std::vector<std::string>& lines, double seconds) {
  double a = 0, b = 0;
  if (!Has(lines, "click A", &a) || !Has(lines, "click B", &b) || !Has(lines, "key F12"))
    return std::nullopt;
  // B may not come before A, and the run must last until the fault shows: with B at 10 s, a run of
  // 10.4 s passes and one of 10.5 s fails.
  if (b < a || b - a > 2 || b + 0.5 > seconds) return std::nullopt;
  return b + 0.5;
}

TEST(Shrinker, CutsARandomRunDownToTheLinesTheFaultNeeds) {
  std::mt19937 rng(7);
  std::vector<std::string> lines;
  double t = 0;
  for (int i = 0; i < 400; ++i) {
    // Steps run from 0.05 to 1.04 s, so A and B, two steps apart, could lie 2.08 s apart. The seed
    // is fixed, and the ASSERT on Fault below confirms that this script does fail.
    t += 0.05 + (rng() % 100) / 100.0;
    if (i == 300)
      lines.push_back(Line(t, "click A"));
    else if (i == 302)
      lines.push_back(Line(t, "click B"));
    else if (i == 120)
      lines.push_back(Line(t, "key F12"));
    else
      lines.push_back(Line(t, "press " + std::to_string(rng() % 480) + " 217"));
  }
  double failAt = 0;
  Has(lines, "click B", &failAt);
  failAt += 0.5;
  const double seconds = t + 10;
  ASSERT_TRUE(Fault(lines, seconds));

  const ShrinkResult r = Shrink(lines, seconds, failAt, Fault);
  // This has to be an ASSERT, because a message below reads r.lines[2].
  ASSERT_EQ(r.lines.size(), 3u) << r.lines.front();
  EXPECT_TRUE(Has(r.lines, "key F12"));
  EXPECT_TRUE(Fault(r.lines, r.seconds)) << "the shrunk script still fails";
  // The long waits went: the run is a few seconds, not the original minutes.
  EXPECT_LT(r.seconds, 10) << r.lines[0] << " / " << r.lines[2];
  EXPECT_LT(r.tests, 400) << "far fewer runs than one per line and step";
}

TEST(Shrinker, TryingScriptsSideBySideGivesTheSameScript) {
  // Needs a press left of x = 100 and, a second later, one right of x = 400.
  FailsTest fault = [](const std::vector<std::string>& lines,
                       double seconds) -> std::optional<double> {
    double left = -1;
    for (const std::string& l : lines) {
      int x = 0, y = 0;
      double t = 0;
      if (std::sscanf(l.c_str(), "%lf press %d %d", &t, &x, &y) != 3 || t > seconds) continue;
      if (x < 100) left = t;
      // left holds the latest left press, not the first: with left presses at 0.4 and 2.0 and a
      // right one at 2.4, the gap is 0.4 s and nothing fails.
      if (x > 400 && left >= 0 && t - left >= 1) return t;
    }
    return std::nullopt;
  };
  std::mt19937 rng(3);
  std::vector<std::string> lines;
  // The last line falls at 79.6 s, inside the 100 s run.
  for (int i = 0; i < 200; ++i)
    lines.push_back(Line(i * 0.4, "press " + std::to_string(rng() % 480) + " 100"));
  std::optional<double> at = fault(lines, 100);
  ASSERT_TRUE(at);
  const ShrinkResult one = Shrink(lines, 100, *at, fault);
  int batches = 0;
  FailsBatch batch = [&](const std::vector<Candidate>& candidates) {
    // Counts calls, not candidates, for the comparison with the one-by-one search at the end. The
    // answers go back in the order of the candidates.
    ++batches;
    std::vector<std::optional<double>> out;
    for (const Candidate& c : candidates) out.push_back(fault(c.lines, c.seconds));
    return out;
  };
  const ShrinkResult four = Shrink(lines, 100, *at, batch, 4);
  EXPECT_EQ(four.lines, one.lines);
  EXPECT_EQ(four.lines.size(), 2u);
  EXPECT_LT(batches, one.tests);
}

TEST(Shrinker, RoundsCoordinatesWhereTheFaultAllowsAndKeepsTimesWhereItNeedsThem) {
  // Fails if some press lands left of x = 100 at or after 5 s.
  FailsTest fault = [](const std::vector<std::string>& lines,
                       double seconds) -> std::optional<double> {
    for (const std::string& l : lines) {
      int x = 0, y = 0;
      double t = 0;
      if (std::sscanf(l.c_str(), "%lf press %d %d", &t, &x, &y) == 3 && x < 100 && t >= 5 &&
          t <= seconds)
        return t;
    }
    return std::nullopt;
  };
  // Only the second line triggers the fault: the first has x = 333, and the third is a release,
  // which the format does not match.
  const std::vector<std::string> lines = {"1.000 press 333 444", "6.017 press 47 213",
                                          "7.000 release 47 213"};
  const ShrinkResult r = Shrink(lines, 20, 6.017, fault);
  ASSERT_EQ(r.lines.size(), 1u);
  double t = 0;
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(r.lines[0].c_str(), "%lf press %d %d", &t, &x, &y), 3) << r.lines[0];
  // 47 and 213 go to the nearest ten, and 50 still lies left of 100, so the fault survives the
  // rounding. The time may shrink too, but not below the 5 s the fault needs.
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 210);
  EXPECT_GE(t, 5.0);
  // The run may end at most half a second after the press; the 1e-9 allows for floating-point
  // error.
  EXPECT_LE(r.seconds, t + 0.5 + 1e-9);
}

TEST(Shrinker, LineTimeReadsTheLeadingTime) {
  EXPECT_DOUBLE_EQ(LineTime("12.345 press 1 2"), 12.345);
  EXPECT_DOUBLE_EQ(LineTime("  3 key F12 # c"), 3);
  EXPECT_DOUBLE_EQ(LineTime("# only a comment"), -1);
}

}  // namespace
}  // namespace swish::monkey
