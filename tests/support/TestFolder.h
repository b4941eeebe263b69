// Scratch folders and engines for the fixtures that run the game over a data
// folder of their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace swish {
class Engine;
}

namespace swish::testing {

// An empty folder "swish_TAG_PID_TEST" in the temp directory, named after the
// running test so that tests run in parallel never share one. The caller
// removes it.
std::filesystem::path MakeTestFolder(std::string_view tag);

// The same folder, removed with everything in it when this goes.
class TestFolder {
 public:
  explicit TestFolder(std::string_view tag) : path_(MakeTestFolder(tag)) {}
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// An engine over `folder` as the app starts one: its log kept off stderr, the
// save store and the content tables bound to it.
std::unique_ptr<Engine> StartTestEngine(const std::filesystem::path& folder,
                                        const std::string& deviceId, uint64_t seed,
                                        const std::string& assetFolder = "");

}  // namespace swish::testing
