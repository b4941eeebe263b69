/*
 * Tallies what a run touched: screens, buttons, clicks, actions and how far counts rose. OnFrame
 * adds to the screens frame by frame, and Merge folds another tally into this one. Write and
 * ReadLine carry a tally through text, one tagged, tab-separated line per entry, with JoinFields
 * and SplitFields keeping odd characters in names from breaking a line. Reading adds to what is
 * already held, so the lines of several runs can go into one object before Print lists the totals.
 */
#include "monkey/Coverage.h"

#include <cstdio>
#include <vector>

#include "monkey/GameView.h"

namespace swish::monkey {

// Tabs and newlines are escaped because they separate fields and lines, and the backslash because
// it starts an escape. SplitFields must undo whatever is added here.
std::string JoinFields(std::initializer_list<std::string> fields) {
  std::string out;
  bool first = true;
  for (const std::string& f : fields) {
    if (!first) out += '\t';
    first = false;
    for (char c : f) {
      if (c == '\\')
        out += "\\\\";
      else if (c == '\t')
        out += "\\t";
      else if (c == '\n')
        out += "\\n";
      else
        out += c;
    }
  }
  return out;
}

std::vector<std::string> SplitFields(const std::string& line) {
  // Starts with one empty field, so even an empty line gives a result whose f[0] ReadLine may look
  // at.
  std::vector<std::string> out(1);
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      out.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      // After a backslash, t and n become tab and newline and any other character stands for
      // itself, which turns a doubled backslash back into one. A lone backslash at the end of the
      // line is kept.
      const char n = line[++i];
      out.back() += n == 't' ? '\t' : n == 'n' ? '\n' : n;
    } else {
      out.back() += c;
    }
  }
  return out;
}

void Coverage::OnFrame(const FrameFacts& f, float dt) {
  Screen& s = screens_[f.screen];
  // Counts arrivals, not frames: after a frame on A, the frames A, B, B, A add one to B and one to
  // A. last_ must therefore be updated after this test.
  if (f.screen != last_) ++s.entered;
  s.seconds += static_cast<double>(dt);
  last_ = f.screen;
}

void Coverage::Merge(const Coverage& o) {
  for (const auto& [name, s] : o.screens_) {
    screens_[name].entered += s.entered;
    screens_[name].seconds += s.seconds;
  }
  buttons_.insert(o.buttons_.begin(), o.buttons_.end());
  for (const auto& [b, n] : o.clicks_) clicks_[b] += n;
  for (const auto& [a, n] : o.actions_) actions_[a] += n;
  // Peaks go through OnGrowth, here and in ReadLine, instead of being added up as the other counts
  // are.
  for (const auto& [k, n] : o.peaks_) OnGrowth(k.first, k.second, n);
}

void Coverage::Write(std::ostream& out) const {
  for (const auto& [name, s] : screens_)
    out << JoinFields({"CS", name, std::to_string(s.entered), std::to_string(s.seconds)}) << '\n';
  // Goes by the buttons seen, not the clicks, so a button that was never clicked is still written,
  // with a 0.
  for (const auto& [scene, path] : buttons_) {
    auto it = clicks_.find({scene, path});
    out << JoinFields({"CB", scene, path, std::to_string(it == clicks_.end() ? 0 : it->second)})
        << '\n';
  }
  for (const auto& [a, n] : actions_) out << JoinFields({"CA", a, std::to_string(n)}) << '\n';
  for (const auto& [k, n] : peaks_)
    out << JoinFields({"CP", k.first, k.second, std::to_string(n)}) << '\n';
}

bool Coverage::ReadLine(const std::string& line) {
  const std::vector<std::string> f = SplitFields(line);
  // The number of fields is checked along with the tag, so the indexes below exist. A line that
  // fits no form returns false and changes nothing.
  if (f[0] == "CS" && f.size() == 4) {
    screens_[f[1]].entered += std::stoi(f[2]);
    screens_[f[1]].seconds += std::stod(f[3]);
  } else if (f[0] == "CB" && f.size() == 4) {
    buttons_.insert({f[1], f[2]});
    // A 0 makes no entry in clicks_; Write and Print read a missing entry as 0.
    if (const int n = std::stoi(f[3]); n > 0) clicks_[{f[1], f[2]}] += n;
  } else if (f[0] == "CA" && f.size() == 3) {
    actions_[f[1]] += std::stoi(f[2]);
  } else if (f[0] == "CP" && f.size() == 4) {
    OnGrowth(f[1], f[2], std::stoi(f[3]));
  } else {
    return false;
  }
  return true;
}

void Coverage::Print(std::ostream& out) const {
  char buf[256];
  out << "coverage: screens\n";
  std::snprintf(buf, sizeof buf, "  %-36s %8s %10s\n", "screen", "entered", "seconds");
  out << buf;
  for (const auto& [name, s] : screens_) {
    std::snprintf(buf, sizeof buf, "  %-36s %8d %10.1f\n", name.c_str(), s.entered, s.seconds);
    out << buf;
  }
  out << "coverage: buttons\n";
  std::snprintf(buf, sizeof buf, "  %-48s %8s\n", "scene: button", "clicks");
  out << buf;
  std::vector<std::string> never;
  for (const auto& b : buttons_) {
    auto it = clicks_.find(b);
    const int n = it == clicks_.end() ? 0 : it->second;
    const std::string name = b.first + ": " + b.second;
    if (n == 0) never.push_back(name);
    std::snprintf(buf, sizeof buf, "  %-48s %8d\n", name.c_str(), n);
    out << buf;
  }
  out << "coverage: never clicked: ";
  if (never.empty()) out << "none";
  for (size_t i = 0; i < never.size(); ++i) out << (i ? ", " : "") << never[i];
  out << '\n';
  out << "coverage: actions:";
  for (const auto& [a, n] : actions_) out << ' ' << a << '=' << n;
  out << '\n';
  out << "coverage: most a count rose over its scene's start:";
  std::string scene;
  for (const auto& [k, n] : peaks_) {
    // Starts a new line whenever the scene changes and remembers it in the same expression. This
    // relies on peaks_ keeping the entries of a scene next to each other.
    if (k.first != scene) out << "\n  " << (scene = k.first) << ':';
    out << ' ' << k.second << " +" << n;
  }
  out << '\n';
}

}  // namespace swish::monkey
