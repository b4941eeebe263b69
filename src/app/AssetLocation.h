// Where the game's assets are: the XML tables (and, beside them, the baked
// art and sound). An installed game keeps them in <prefix>/share/swish beside
// <prefix>/games/swish (or <prefix>/bin/swish), so it looks there first,
// relative to its own executable wherever the tree was copied; then in the
// folder SWISH_ASSETS names; and a binary run from the build tree it was made
// in also looks in the source checkout it was made from.
#pragma once

#include <string>
#include <vector>

namespace swish {

struct AssetSearch {
  std::string executable;    // this program's path, empty if unknown
  std::string environment;   // SWISH_ASSETS, empty when unset
  std::string buildTree;     // the build folder the binary was made in, empty for none
  std::string sourceAssets;  // the checkout's assets folder, used from the build tree only

  // This process's own executable and environment, and the build's folders
  // when the build keeps the source-tree fallback.
  static AssetSearch FromProcess();
};

struct AssetFolderResult {
  std::string folder;              // empty when no folder tried holds the assets
  std::vector<std::string> tried;  // every folder looked in, in order
  bool environmentSet = false;
};

// Relative to the executable's folder.
inline constexpr const char* INSTALLED_ASSET_FOLDER = "../share/swish";

// Whether the folder holds the game's content tables.
bool HoldsAssets(const std::string& folder);

// The first folder that holds the assets, in the order above.
AssetFolderResult FindAssetFolder(const AssetSearch& search);

// The one-line refusal for a search that found nothing; it names the folders.
std::string NoAssetsMessage(const AssetFolderResult& result);

}  // namespace swish
