#include "support/ScriptTrace.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace swish::testing {

bool ScriptRun::Succeeded() const {
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ScriptRun RunSwishScript(const std::string& binary, std::string_view scene,
                         const std::string& script, const std::string& deviceId,
                         const std::string& options) {
  ScriptRun run;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("swish_" + deviceId + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string cmd = binary + " --headless --scene " + std::string(scene) + " --script " +
                          script + " --data-dir " + (dir / "data").string() + " --device-id " +
                          deviceId + " " + options + " 2>/dev/null";
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[8192];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) run.out.append(buf, n);
    run.status = ::pclose(p);
  }
  std::filesystem::remove_all(dir);
  return run;
}

std::vector<TraceLine> ParseTrace(const std::string& text) {
  std::vector<TraceLine> lines;
  std::istringstream in(text);
  for (std::string raw; std::getline(in, raw);) {
    std::istringstream words(raw);
    TraceLine l;
    if (!(words >> l.time >> l.kind)) continue;
    std::getline(words, l.fields);
    lines.push_back(l);
  }
  return lines;
}

const TraceLine* NextLine(const std::vector<TraceLine>& lines, size_t& from,
                          const std::string& kind, const std::string& part) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].kind == kind && lines[i].fields.find(part) != std::string::npos) {
      from = i + 1;
      return &lines[i];
    }
  return nullptr;
}

int CountLines(const std::vector<TraceLine>& lines, size_t from, size_t to, const std::string& kind,
               const std::string& part) {
  int n = 0;
  for (size_t i = from; i < to && i < lines.size(); ++i)
    n += lines[i].kind == kind && lines[i].fields.find(part) != std::string::npos;
  return n;
}

}  // namespace swish::testing
