/*
 * Runs the game binary through a shell, captures its standard output and picks the resulting trace
 * apart. Both run functions return the raw output with the wait status; ParseTrace turns that
 * output into lines, which NextLine, CountLines and FieldOf then search as plain text. A search
 * part matches anywhere in the fields, whereas FieldOf matches whole field names.
 */
#include "support/ScriptTrace.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TestFolder.h"

namespace swish::testing {

bool ScriptRun::Succeeded() const {
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED comes first; a run ended by
  // a signal counts as failed.
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ScriptRun RunSwishScript(const std::string& binary, std::string_view scene,
                         const std::string& script, const std::string& deviceId,
                         const std::string& options) {
  ScriptRun run;
  const TestFolder folder("run_" + deviceId);
  const std::filesystem::path& dir = folder.path();
  // The options go in unquoted, so the shell splits "--seed 3" into two words.
  const std::string cmd = binary + " --headless --scene " + std::string(scene) + " --script " +
                          script + " --data-dir " + (dir / "data").string() + " --device-id " +
                          deviceId + " " + options + " 2>/dev/null";
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[8192];
    // Reads to the end of the output before pclose, which would otherwise close the pipe while the
    // binary still writes.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) run.out.append(buf, n);
    run.status = ::pclose(p);
  }
  return run;
}

namespace {

// One word for the shell, whatever it holds.
std::string Quoted(const std::string& word) {
  std::string q = "'";
  // A quote cannot stand inside single quotes, so each one closes the word, adds an escaped quote
  // and opens it again: it's becomes 'it'\''s'.
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

ScriptRun RunSwishScriptText(const std::string& binary, const std::string& scriptText,
                             const ScriptOptions& options) {
  ScriptRun run;
  const TestFolder folder("run_" + options.deviceId);
  const std::filesystem::path& dir = folder.path();
  const auto script = dir / "run.swish";
  std::ofstream(script) << scriptText;
  const std::string data = options.dataDir.empty() ? (dir / "data").string() : options.dataDir;
  std::string cmd = Quoted(binary) + " --headless --scene " + Quoted(options.scene) + " --script " +
                    Quoted(script.string()) + " --data-dir " + Quoted(data) + " --device-id " +
                    Quoted(options.deviceId);
  for (const std::string& arg : options.args) cmd += " " + Quoted(arg);
  cmd += " 2>/dev/null";
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[8192];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) run.out.append(buf, n);
    run.status = ::pclose(p);
  }
  return run;
}

std::vector<TraceLine> ParseTrace(const std::string& text) {
  std::vector<TraceLine> lines;
  std::istringstream in(text);
  for (std::string raw; std::getline(in, raw);) {
    std::istringstream words(raw);
    TraceLine l;
    // Output that does not start with a number and a word is no event and is skipped.
    if (!(words >> l.time >> l.kind)) continue;
    // The rest keeps its leading space: "2.5 turn name=Player" gives the fields " name=Player".
    std::getline(words, l.fields);
    lines.push_back(l);
  }
  return lines;
}

const TraceLine* NextLine(const std::vector<TraceLine>& lines, size_t& from,
                          const std::string& kind, const std::string& part) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].kind == kind && lines[i].fields.find(part) != std::string::npos) {
      // Moved only on a match, so a failed search leaves the caller's position alone.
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

std::string FieldOf(const TraceLine& line, const std::string& name) {
  const std::string key = name + "=";
  size_t at = 0;
  while ((at = line.fields.find(key, at)) != std::string::npos) {
    // The key must begin a field: looking for "ball" passes over "football=3".
    if (at == 0 || line.fields[at - 1] == ' ') {
      const size_t start = at + key.size();
      // For the last field find gives npos, and substr cuts the oversized length at the end of the
      // text.
      return line.fields.substr(start, line.fields.find(' ', start) - start);
    }
    at += key.size();
  }
  return "";
}

}  // namespace swish::testing
