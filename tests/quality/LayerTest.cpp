// The layers' include rules, read from the sources themselves: each layer may
// include only the layers below it, only the app talks to SDL and GL, and the
// engine's internal headers (engine/**/internal/) stay inside the engine.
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

bool IsEngineInternal(const std::string& path) {
  static const std::regex internal(R"(^engine/(.+/)?internal/)");
  return std::regex_search(path, internal);
}

// The quoted or bracketed paths a file includes.
std::vector<std::string> Includes(const fs::path& file) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<std::string> paths;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, include)) paths.push_back(m[1]);
  }
  return paths;
}

// Every break of the rules, as "file: include".
std::vector<std::string> Violations() {
  const fs::path src = fs::path(SWISH_SOURCE_DIR) / "src";
  std::vector<std::string> found;
  for (const LayerRule& rule : Rules()) {
    for (const auto& entry : fs::recursive_directory_iterator(src / rule.folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string file = fs::relative(entry.path(), src).string();
      for (const std::string& path : Includes(entry.path())) {
        const std::string top = path.substr(0, path.find('/'));
        const bool ownTree = fs::is_directory(src / top) && path.find('/') != std::string::npos;
        if (ownTree && !rule.mayInclude.count(top)) found.push_back(file + ": " + path);
        if (rule.folder != "app" && IsPlatformHeader(path)) found.push_back(file + ": " + path);
        if (rule.folder != "engine" && IsEngineInternal(path)) found.push_back(file + ": " + path);
      }
    }
  }
  return found;
}

// Includes of engine internals from the programs outside src/: the tests
// (but for the engine's own suites, which test those internals), the
// benchmarks, the tools and the fuzzers.
std::vector<std::string> InternalsReachedFromOutside() {
  const fs::path root(SWISH_SOURCE_DIR);
  const std::set<fs::path> engineSuites = {root / "tests" / "engine"};
  std::vector<std::string> found;
  for (const char* folder : {"tests", "bench", "tools", "fuzz"}) {
    for (auto it = fs::recursive_directory_iterator(root / folder);
         it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && engineSuites.count(it->path())) {
        it.disable_recursion_pending();
        continue;
      }
      const std::string ext = it->path().extension().string();
      if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      for (const std::string& path : Includes(it->path()))
        if (IsEngineInternal(path))
          found.push_back(fs::relative(it->path(), root).string() + ": " + path);
    }
  }
  return found;
}

std::string List(const std::vector<std::string>& lines) {
  std::string list;
  for (const std::string& line : lines) list += "\n  " + line;
  return list;
}

TEST(Layers, EachLayerIncludesOnlyTheLayersBelowItAndOnlyTheAppReachesSdlAndGl) {
  const std::vector<std::string> found = Violations();
  EXPECT_TRUE(found.empty()) << "includes that break the layer rules:" << List(found);
}

TEST(Layers, EngineInternalsAreIncludedOnlyByTheEngineAndItsOwnTests) {
  const std::vector<std::string> found = InternalsReachedFromOutside();
  EXPECT_TRUE(found.empty()) << "includes of engine internals from outside the engine:"
                             << List(found);
}

TEST(Layers, AnEngineInternalHeaderIsToldApartByItsFolder) {
  EXPECT_TRUE(IsEngineInternal("engine/internal/SceneInternals.h"));
  EXPECT_TRUE(IsEngineInternal("engine/physics/internal/PhysicsWorldImpl.h"));
  EXPECT_FALSE(IsEngineInternal("engine/physics/PhysicsWorld.h"));
  EXPECT_FALSE(IsEngineInternal("game/internal/Anything.h"));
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
