// Time from starting the swish binary to its first finished frame: the binary
// runs with SWISH_EXIT_AFTER_FIRST_FRAME=1 on the offscreen driver, prints
// "first-frame MS" after glFinish of frame one and exits; the time measured is
// from the spawn to that line. The first run fills Mesa's shader cache, so the
// loop times warm starts. Every run gets a data folder of its own, made fresh
// and removed after.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string SwishBinary() {
  char self[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  std::string dir(self, static_cast<size_t>(n));
  dir = dir.substr(0, dir.rfind('/'));              // build/bench
  return dir.substr(0, dir.rfind('/')) + "/swish";  // build/swish
}

// Seconds to the "first-frame" line; negative if the run failed.
double StartOnce(const std::string& binary, double& inProcessMs) {
  std::error_code ec;
  std::string folder = std::filesystem::temp_directory_path(ec).string() + "/swish-bench-XXXXXX";
  if (ec || !mkdtemp(folder.data())) return -1;
  struct Remove {
    const std::string& path;
    ~Remove() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } remove{folder};
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) && std::strncmp(*e, "SDL_AUDIODRIVER=", 16))
      env.emplace_back(*e);
  env.emplace_back("SDL_VIDEODRIVER=offscreen");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  env.emplace_back("SWISH_EXIT_AFTER_FIRST_FRAME=1");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string dataDir = "--data-dir=" + folder;
  char* argv[] = {const_cast<char*>(binary.c_str()), dataDir.data(),
                  const_cast<char*>("--device-id=bench"), nullptr};
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid;
  int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return -1;
  }
  std::string out;
  char buf[256];
  double seconds = -1;
  ssize_t got;
  while ((got = read(fds[0], buf, sizeof buf)) > 0) {
    out.append(buf, static_cast<size_t>(got));
    if (size_t at = out.find("first-frame ");
        at != std::string::npos && out.find('\n', at) != std::string::npos) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      inProcessMs = std::atof(out.c_str() + at + 12);
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return seconds;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  const std::string binary = SwishBinary();
  double inProcess = 0;
  if (binary.empty() || StartOnce(binary, inProcess) < 0) {  // warms the shader cache
    state.SkipWithError("cannot start the swish binary next to the bench folder");
    return;
  }
  double inProcessSum = 0;
  for (auto _ : state) {
    double s = StartOnce(binary, inProcess);
    if (s < 0) {
      state.SkipWithError("swish did not report its first frame");
      return;
    }
    state.SetIterationTime(s);
    inProcessSum += inProcess;
  }
  state.counters["in_process_ms"] =
      benchmark::Counter(inProcessSum, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
