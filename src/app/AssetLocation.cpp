/*
 * Finds the folder with the game's tables by building a short list of candidates and taking the
 * first that passes HoldsAssets. AssetSearch carries everything the choice depends on, and the
 * result keeps the folders tried so that NoAssetsMessage can name them.
 */
#include "app/AssetLocation.h"

#include <array>
#include <cstdlib>
#include <filesystem>

namespace swish {

namespace fs = std::filesystem;

namespace {

// The tables the game cannot start without; a folder missing one is not the
// game's asset folder.
constexpr std::array<const char*, 2> REQUIRED_TABLES = {"GameConfig/TitleConfig.xml",
                                                        "GameConfig/ThreePointComputerConfig.xml"};

// Whether `path` is `folder` or lies inside it, after symlinks are resolved on
// both sides (a build folder reached through a link is still the build folder).
bool Inside(const fs::path& path, const fs::path& folder) {
  // The error_code overloads report a failed lookup instead of throwing; a path that can't be
  // resolved counts as outside.
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path f = fs::weakly_canonical(folder, ec);
  if (ec || f.empty()) return false;
  auto pi = p.begin();
  // Compares whole path components, so /a/build holds /a/build/bin/swish but not /a/build2/swish.
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (fi->empty()) continue;  // a trailing separator
    if (pi == p.end() || *pi != *fi) return false;
  }
  return true;
}

}  // namespace

AssetSearch AssetSearch::FromProcess() {
  AssetSearch search;
  std::error_code ec;
  // When the link can't be read, the executable stays empty, and neither the installed folder nor
  // the checkout is tried.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) search.executable = self.string();
  // A variable set to an empty text counts as unset.
  if (const char* dir = std::getenv("SWISH_ASSETS"); dir && *dir) search.environment = dir;
#if defined(SWISH_BUILD_TREE) && defined(SWISH_SOURCE_ASSETS)
  search.buildTree = SWISH_BUILD_TREE;
  search.sourceAssets = SWISH_SOURCE_ASSETS;
#endif
  return search;
}

bool HoldsAssets(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  for (const char* table : REQUIRED_TABLES)
    if (!fs::is_regular_file(fs::path(folder) / table, ec)) return false;
  return true;
}

AssetFolderResult FindAssetFolder(const AssetSearch& search) {
  AssetFolderResult result;
  result.environmentSet = !search.environment.empty();
  std::vector<std::string> candidates;
  // For /opt/games/swish this gives /opt/games/../share/swish, which normalises to
  // /opt/share/swish.
  if (!search.executable.empty())
    candidates.push_back(
        (fs::path(search.executable).parent_path() / INSTALLED_ASSET_FOLDER).lexically_normal());
  if (!search.environment.empty()) candidates.push_back(search.environment);
  if (!search.buildTree.empty() && !search.sourceAssets.empty() && !search.executable.empty() &&
      Inside(search.executable, search.buildTree))
    candidates.push_back(search.sourceAssets);
  // The search stops at the first match, so `tried` ends with the folder found.
  for (const std::string& folder : candidates) {
    result.tried.push_back(folder);
    if (HoldsAssets(folder)) {
      result.folder = folder;
      break;
    }
  }
  return result;
}

std::string NoAssetsMessage(const AssetFolderResult& result) {
  std::string folders;
  // Three folders read as "a, b or c".
  for (size_t i = 0; i < result.tried.size(); ++i)
    folders += (i == 0 ? "" : i + 1 == result.tried.size() ? " or " : ", ") + result.tried[i];
  if (folders.empty()) folders = "no folder (the program's own path is unknown)";
  return "swish: the game's assets (" + std::string(REQUIRED_TABLES[0]) + ") are not in " +
         folders + (result.environmentSet ? "" : "; SWISH_ASSETS is not set");
}

}  // namespace swish
