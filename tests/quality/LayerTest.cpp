// The layers' include rules, read from the sources themselves: each layer may
// include only the layers below it, and only the app talks to SDL and GL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace swish::testing {
namespace {

namespace fs = std::filesystem;

struct LayerRule {
  std::string folder;
  std::set<std::string> mayInclude;  // top-level folders of src/
};

// What each layer may include of src/; docs/ARCHITECTURE.md explains the why.
const std::vector<LayerRule>& Rules() {
  static const std::vector<LayerRule> rules = {
      {"engine", {"engine"}},
      {"assets", {"engine", "assets"}},
      {"game", {"engine", "game"}},
      {"scenes", {"engine", "game", "assets", "scenes"}},
      {"app", {"engine", "game", "assets", "scenes", "app"}},
  };
  return rules;
}

bool IsPlatformHeader(const std::string& path) {
  static const std::regex platform(R"(^(SDL2?/|SDL_|GLES|GL/|EGL/|KHR/|jni\.h))");
  return std::regex_search(path, platform);
}

// Every break of the rules, as "file: include".
std::vector<std::string> Violations() {
  const fs::path src = fs::path(SWISH_SOURCE_DIR) / "src";
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> found;
  for (const LayerRule& rule : Rules()) {
    for (const auto& entry : fs::recursive_directory_iterator(src / rule.folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string file = fs::relative(entry.path(), src).string();
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string path = m[1];
        const std::string top = path.substr(0, path.find('/'));
        const bool ownTree = fs::is_directory(src / top) && path.find('/') != std::string::npos;
        if (ownTree && !rule.mayInclude.count(top)) found.push_back(file + ": " + path);
        if (rule.folder != "app" && IsPlatformHeader(path)) found.push_back(file + ": " + path);
      }
    }
  }
  return found;
}

TEST(Layers, EachLayerIncludesOnlyTheLayersBelowItAndOnlyTheAppReachesSdlAndGl) {
  const std::vector<std::string> found = Violations();
  std::string list;
  for (const std::string& v : found) list += "\n  " + v;
  EXPECT_TRUE(found.empty()) << "includes that break the layer rules:" << list;
}

TEST(Layers, EveryFolderOfSrcBelongsToALayer) {
  const fs::path src = fs::path(SWISH_SOURCE_DIR) / "src";
  std::set<std::string> known;
  for (const LayerRule& rule : Rules()) known.insert(rule.folder);
  for (const auto& entry : fs::directory_iterator(src)) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(known.count(entry.path().filename().string()))
        << entry.path().filename() << " is in no layer";
  }
}

}  // namespace
}  // namespace swish::testing
