// Where a run went: each screen, how often it was entered and for how long;
// each button of each scene, how often it was clicked, and which never were.
#pragma once

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace swish::monkey {

struct FrameFacts;

class Coverage {
 public:
  void OnFrame(const FrameFacts& facts, float dt);
  // The buttons a scene has, shown or not.
  void AddButton(const std::string& scene, const std::string& path) {
    buttons_.insert({scene, path});
  }
  void OnClick(const std::string& scene, const std::string& path) {
    buttons_.insert({scene, path});
    ++clicks_[{scene, path}];
  }
  void OnAction(const std::string& action, int times = 1) { actions_[action] += times; }
  // The most a count rose above its value when the scene was loaded.
  void OnGrowth(const std::string& scene, const std::string& what, int growth) {
    int& peak = peaks_[{scene, what}];
    peak = std::max(peak, growth);
  }

  void Merge(const Coverage& other);
  void Print(std::ostream& out) const;

  // A line-based form, for passing a child's coverage to its parent.
  void Write(std::ostream& out) const;
  // Takes one line of Write's form; false when it is not one.
  bool ReadLine(const std::string& line);

  struct Screen {
    int entered = 0;
    double seconds = 0;
  };
  const std::map<std::string, Screen>& screens() const { return screens_; }
  const std::map<std::pair<std::string, std::string>, int>& clicks() const { return clicks_; }
  const std::set<std::pair<std::string, std::string>>& buttons() const { return buttons_; }

 private:
  std::map<std::string, Screen> screens_;
  std::set<std::pair<std::string, std::string>> buttons_;
  std::map<std::pair<std::string, std::string>, int> clicks_;
  std::map<std::string, int> actions_;
  std::map<std::pair<std::string, std::string>, int> peaks_;
  std::string last_;
};

// Tab-separated fields with tabs, newlines and backslashes escaped.
std::string JoinFields(std::initializer_list<std::string> fields);
std::vector<std::string> SplitFields(const std::string& line);

}  // namespace swish::monkey
