#include <iostream>

#include "app/CommandLine.h"
#include "app/DemoScript.h"
#include "app/HeadlessRunner.h"

namespace {

// Until the window build exists, playing means watching a headless run of the
// demo script (or of the script given), and saying so.
int RunInsteadOfWindow(const swish::AppOptions& options) {
  swish::HeadlessRunner runner(options, std::cout, std::cerr);
  if (!options.scriptPath.empty()) {
    std::cerr << "swish: the window build is not there yet. Running " << options.scriptPath
              << " in the headless runner instead; its event trace follows.\n";
    return runner.Run();
  }
  std::cerr << "swish: the window build is not there yet. Running the headless runner on "
               "the built-in demo script instead; its event trace follows.\n";
  return runner.RunScriptText("(built-in demo)", swish::DEMO_SCRIPT);
}

}  // namespace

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
  if (options.headless) return swish::HeadlessRunner(options, std::cout, std::cerr).Run();
  return RunInsteadOfWindow(options);  // the window build's entry point goes here
}
