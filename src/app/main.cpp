#include <iostream>

#include "app/AssetLocation.h"
#include "app/CommandLine.h"
#include "app/WindowApp.h"

int main(int argc, char** argv) {
  swish::CommandLineResult parsed = swish::ParseCommandLine(argc, argv);
  if (!parsed.ok()) {
    std::cerr << "swish: " << parsed.error << '\n';
    return swish::EXIT_BAD_INPUT;
  }
  const swish::AppOptions& options = parsed.options;
  if (options.help) {
    std::cout << swish::CommandLineHelp();
    return 0;
  }
  if (const swish::AssetFolderResult assets =
          swish::FindAssetFolder(swish::AssetSearch::FromProcess());
      assets.folder.empty()) {
    std::cerr << swish::NoAssetsMessage(assets) << '\n';
    return 1;
  }
  if (options.headless) return swish::RunOffscreen(options);
  return swish::RunWindow(options);
}
