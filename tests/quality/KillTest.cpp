// The save store under sudden death: a child process sets and flushes the store
// in a loop and the parent kills it with SIGKILL at a random moment, again and
// again on the same folder. After every kill the save must load clean to the
// last state the child reported flushed, or to the one it was flushing, never
// to an unreadable or a mixed one.
//
// SWISH_KILL_COUNT sets the number of kills (100 by default; 1000 for the full
// run), SWISH_KILL_SEED the moments (random by default; printed).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "game/persistence/GameData.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

constexpr const char* DEVICE_ID = "kill-test-device";

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// A state of the save that names its own generation: the counter, a payload
// whose length and fill follow from it (tens of kilobytes, so that a write takes
// long enough to be cut short), and a second key written after the payload.
std::string Payload(int32_t counter) {
  return std::string(20000 + static_cast<size_t>(counter % 97) * 131,
                     static_cast<char>('a' + counter % 26));
}

void SetState(int32_t counter) {
  GameData::SetInt("KillCounter", counter);
  GameData::SetString("KillPayload", Payload(counter));
  GameData::SetFloat("KillEcho", static_cast<float>(counter) + 0.5f);
}

bool WriteInt(int fd, int32_t value) {
  return ::write(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

// The child: from the state on disk, writes the next states for ever and tells
// the parent each one that Flush reported written.
[[noreturn]] void RunWriter(const std::string& folder, int ackFd) {
  Platform platform(PlatformSettings{folder, DEVICE_ID});
  Log log;
  log.SetEchoToStderr(false);
  GameData::ResetStatics();
  GameData::Bind(platform, log);
  int32_t counter = GameData::GetInt("KillCounter");
  if (!WriteInt(ackFd, counter)) ::_exit(3);
  while (true) {
    SetState(++counter);
    if (!GameData::Flush()) ::_exit(4);
    if (!WriteInt(ackFd, counter)) ::_exit(3);
  }
}

struct Loaded {
  bool clean = false;
  int32_t counter = 0;
  std::string problem;
};

// Loads the save as a new start of the game would, and checks it is whole.
Loaded LoadSave(Platform& platform, Log& log) {
  GameData::ResetStatics();
  GameData::Bind(platform, log);
  Loaded loaded;
  if (GameData::pendingKeepAside()) {
    loaded.problem = "the save does not load clean";
    return loaded;
  }
  loaded.counter = GameData::GetInt("KillCounter");
  if (loaded.counter == 0) {
    // Nothing flushed yet: the store must be empty, not half there.
    loaded.clean = !GameData::HasKey("KillPayload") && !GameData::HasKey("KillEcho");
    if (!loaded.clean) loaded.problem = "payload without counter";
    return loaded;
  }
  if (GameData::GetString("KillPayload") != Payload(loaded.counter)) {
    loaded.problem = "payload of another state";
  } else if (GameData::GetFloat("KillEcho") != static_cast<float>(loaded.counter) + 0.5f) {
    loaded.problem = "echo of another state";
  } else {
    loaded.clean = true;
  }
  GameData::ResetStatics();
  return loaded;
}

TEST(KillTest, SaveSurvivesSigkillAtRandomMoments) {
  const int kills = EnvInt("SWISH_KILL_COUNT", 100);
  unsigned seed = static_cast<unsigned>(EnvInt("SWISH_KILL_SEED", 0));
  if (seed == 0) seed = std::random_device{}();
  std::mt19937 random(seed);
  // Most kills land within the first flushes, some after many.
  std::uniform_int_distribution<int> delayUs(0, 30000);
  SCOPED_TRACE("SWISH_KILL_SEED=" + std::to_string(seed));

  const TestFolder data("kill");
  const std::string folder = data.path().string();
  Platform platform(PlatformSettings{folder, DEVICE_ID});
  Log log;
  log.SetEchoToStderr(false);

  int32_t known = 0;  // the state the last check found
  int midFlush = 0, landedUnreported = 0;
  for (int round = 0; round < kills; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      RunWriter(folder, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "round " << round << ": the writer stopped by itself, status " << status;

    // The last state reported flushed; the next one may have landed unreported.
    int32_t acked = known, value = 0;
    bool started = false;
    while (::read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
      if (!started) {
        ASSERT_EQ(value, known) << "round " << round << ": the writer started from another state";
        started = true;
      }
      acked = value;
    }
    ::close(pipeFds[0]);
    // A temporary file left behind: the kill cut a flush short.
    std::error_code ec;
    if (std::filesystem::remove(folder + "/GameStatus.txt.tmp", ec)) ++midFlush;

    Loaded loaded = LoadSave(platform, log);
    ASSERT_TRUE(loaded.clean) << "round " << round << ": " << loaded.problem;
    // Killed before it loaded, the writer changed nothing.
    const int32_t newest = started ? acked + 1 : known;
    ASSERT_TRUE(loaded.counter == acked || loaded.counter == newest)
        << "round " << round << ": loaded state " << loaded.counter << ", expected " << acked
        << " or " << newest;
    if (loaded.counter != acked) ++landedUnreported;
    known = loaded.counter;
  }
  std::printf(
      "kill test: %d kills, all loaded clean; %d states flushed, %d kills cut a flush short, "
      "%d came after a flush landed and before it was reported; seed %u\n",
      kills, known, midFlush, landedUnreported, seed);
}

}  // namespace
}  // namespace swish::testing
