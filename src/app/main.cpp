#include <iostream>

#include "app/AssetLocation.h"
#include "app/CommandLine.h"
#include "app/WindowApp.h"
#include "game/persistence/AtomicFile.h"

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
  // A recording is written when the run ends; one that cannot be is refused
  // before the run starts, as a trace that cannot be written is.
  if (!options.record.empty()) {
    if (!swish::CanWriteFileAtomically(options.record)) {
      std::cerr << "swish: cannot write the recording to '" << options.record << "'\n";
      return swish::EXIT_BAD_INPUT;
    }
    // It keeps its settings a line each.
    auto broken = [](const std::string& text) { return text.find_first_of("\r\n") != text.npos; };
    bool unrecordable = broken(options.scriptPath) || broken(options.dataDir);
    for (const auto& [key, value] : options.hostSettings)
      unrecordable = unrecordable || broken(key) || broken(value);
    if (unrecordable) {
      std::cerr << "swish: a recording cannot keep a script path, data folder or host setting "
                   "that holds a line break\n";
      return swish::EXIT_BAD_INPUT;
    }
  }
  if (options.headless) return swish::RunOffscreen(options);
  return swish::RunWindow(options);
}
