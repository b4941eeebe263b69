#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AssetLocation.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A folder that holds both tables.
void MakeAssets(const fs::path& folder) {
  WriteFile(folder / "GameConfig/TitleConfig.xml", "<x/>");
  WriteFile(folder / "GameConfig/ThreePointComputerConfig.xml", "<x/>");
}

class AssetLocationTest : public ::testing::Test {
 protected:
  void SetUp() override { root_ = MakeTestFolder("assets"); }
  void TearDown() override { fs::remove_all(root_); }
  std::string At(const std::string& relative) const { return (root_ / relative).string(); }
  fs::path root_;
};

TEST_F(AssetLocationTest, AnInstalledTreeFindsShareSwishBesideItsProgramFolder) {
  for (const char* bin : {"games", "bin"}) {
    MakeAssets(At(std::string(bin) + "-prefix/share/swish"));
    AssetSearch search;
    search.executable = At(std::string(bin) + "-prefix/" + bin + "/swish");
    const AssetFolderResult r = FindAssetFolder(search);
    EXPECT_EQ(r.folder, At(std::string(bin) + "-prefix/share/swish")) << bin;
  }
}

TEST_F(AssetLocationTest, TheInstalledFolderComesFirstThenSwishAssetsThenTheBuildTree) {
  AssetSearch search;
  search.executable = At("build/swish");
  search.environment = At("env");
  search.buildTree = At("build");
  search.sourceAssets = At("checkout/assets");
  MakeAssets(At("checkout/assets"));
  EXPECT_EQ(FindAssetFolder(search).folder, At("checkout/assets"));
  MakeAssets(At("env"));
  EXPECT_EQ(FindAssetFolder(search).folder, At("env"));
  MakeAssets(At("share/swish"));
  const AssetFolderResult r = FindAssetFolder(search);
  EXPECT_EQ(r.folder, At("share/swish"));
  EXPECT_EQ(r.tried, std::vector<std::string>{At("share/swish")});
}

TEST_F(AssetLocationTest, TheSourceCheckoutServesOnlyABinaryInsideItsBuildTree) {
  MakeAssets(At("checkout/assets"));
  AssetSearch search;
  search.buildTree = At("build");
  search.sourceAssets = At("checkout/assets");
  search.executable = At("build/tests/test_app");
  EXPECT_EQ(FindAssetFolder(search).folder, At("checkout/assets"));
  // Reached through a link, the build tree is still the build tree.
  fs::create_directories(At("build/tests"));
  fs::create_directory_symlink(At("build"), At("link"));
  search.executable = At("link/tests/test_app");
  EXPECT_EQ(FindAssetFolder(search).folder, At("checkout/assets"));
  // A copy elsewhere, or a sibling folder whose name starts the same, is not.
  for (const char* elsewhere : {"opt/games/swish", "build-copy/swish"}) {
    search.executable = At(elsewhere);
    const AssetFolderResult r = FindAssetFolder(search);
    EXPECT_EQ(r.folder, "") << elsewhere;
    EXPECT_EQ(r.tried.size(), 1u) << elsewhere;
  }
}

TEST_F(AssetLocationTest, AFolderMissingATableIsNotTheAssetFolder) {
  WriteFile(At("share/swish/GameConfig/TitleConfig.xml"), "<x/>");
  AssetSearch search;
  search.executable = At("games/swish");
  EXPECT_FALSE(HoldsAssets(At("share/swish")));
  EXPECT_EQ(FindAssetFolder(search).folder, "");
}

TEST_F(AssetLocationTest, TheRefusalNamesEveryFolderItLookedIn) {
  AssetSearch search;
  search.executable = At("games/swish");
  AssetFolderResult r = FindAssetFolder(search);
  EXPECT_EQ(NoAssetsMessage(r),
            "swish: the game's assets (GameConfig/TitleConfig.xml) are not in " +
                At("share/swish") + "; SWISH_ASSETS is not set");
  search.environment = At("env");
  r = FindAssetFolder(search);
  EXPECT_EQ(NoAssetsMessage(r),
            "swish: the game's assets (GameConfig/TitleConfig.xml) are not in " +
                At("share/swish") + " or " + At("env"));
  EXPECT_EQ(NoAssetsMessage(r).find('\n'), std::string::npos);
}

// This test program lives in the build tree, so it reads the checkout's tables.
TEST(AssetLocation, ThisBuildTreesProgramsFindTheCheckoutsTables) {
  const AssetFolderResult r = FindAssetFolder(AssetSearch::FromProcess());
  EXPECT_EQ(fs::weakly_canonical(r.folder), fs::weakly_canonical(SWISH_SOURCE_DIR "/assets"));
}

struct CopyRun {
  int exitStatus = -1;
  std::string out, err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A headless run, or with `window` the window's start to its first frame (the
// start-up probe's path) with its trace on stdout.
CopyRun RunCopy(const fs::path& binary, const fs::path& folder, bool window = false) {
  const fs::path outFile = folder / "stdout.txt", errFile = folder / "stderr.txt";
  // The window's run keeps the sanitizers' checks but not the leak check, as
  // the replay tests' window runs do: Mesa's software driver is unloaded with
  // blocks still allocated, which the check cannot attribute once it is gone.
  const std::string how = window ? "ASAN_OPTIONS=detect_leaks=0 "
                                   "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                                   "SWISH_EXIT_AFTER_FIRST_FRAME=1 " +
                                       binary.string() + " --trace -"
                                 : binary.string() + " --headless --seconds 1";
  const std::string cmd = "cd " + folder.string() +
                          " && env -u SWISH_ASSETS -u SWISH_BAKED_ASSETS " + how + " --data-dir " +
                          (folder / "data").string() + " --device-id dev-1 >" + outFile.string() +
                          " 2>" + errFile.string();
  CopyRun run;
  const int status = std::system(cmd.c_str());
  if (status != -1 && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  run.out = ReadAll(outFile);
  run.err = ReadAll(errFile);
  return run;
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The real binary copied out of its build tree, as an install or a move
// leaves it: without share/swish beside it, it refuses in one line; with its
// tables and baked file there, it plays, and reads that baked file rather
// than the build tree's.
TEST_F(AssetLocationTest, ACopiedBinaryUsesTheTreeItIsCopiedInto) {
  const fs::path binary = root_ / "prefix/games/swish";
  fs::create_directories(binary.parent_path());
  fs::copy_file(SWISH_BINARY_DIR "/swish", binary);

  CopyRun run = RunCopy(binary, root_);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err, "swish: the game's assets (GameConfig/TitleConfig.xml) are not in " +
                         At("prefix/share/swish") + "; SWISH_ASSETS is not set\n");

  const fs::path share = root_ / "prefix/share/swish";
  fs::create_directories(share);
  fs::copy(SWISH_SOURCE_DIR "/assets", share, fs::copy_options::recursive);
  fs::copy_file(SWISH_BINARY_DIR "/assets/baked.bin", share / "baked.bin");
  run = RunCopy(binary, root_);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.err, "");

  WriteFile(share / "baked.bin", "not a baked file");
  run = RunCopy(binary, root_);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  // What the read finds is the run's: a log line of its trace, after the run
  // line, and nothing on stderr.
  const std::string unusable = "baked asset file " + (share / "baked.bin").string() + " unusable";
  EXPECT_EQ(Occurrences(run.out, "log level=error text=\"assets: " + unusable), 1) << run.out;
  EXPECT_EQ(run.out.rfind("0.000 run ", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "");

  // The window's start reads the file on a thread of its own while the window
  // opens; what that read finds still reaches the game's log, once.
  run = RunCopy(binary, root_, true);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(Occurrences(run.out, unusable), 1) << run.out;
  EXPECT_EQ(Occurrences(run.err, unusable), 0) << run.err;
  EXPECT_NE(run.out.find("first-frame"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace swish::testing
