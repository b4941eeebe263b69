#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "assets/BakedAssets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scenes/SceneBuilders.h"
#include "scenes/court/CourtBall.h"

namespace swish {

namespace {

// SWISH_BAKED_ASSETS names another baked file; set but empty, it makes the
// assets in process (for checking the generators themselves). An installed
// game keeps the file beside its tables; a build tree keeps it in the build
// folder, whose path the build compiles in. Without either, the generators
// make everything.
std::string BakedAssetsPath(const std::string& assetFolder) {
  if (const char* path = std::getenv("SWISH_BAKED_ASSETS")) return path;
  std::error_code ec;
  if (!assetFolder.empty()) {
    const std::filesystem::path beside = std::filesystem::path(assetFolder) / BAKED_ASSETS_NAME;
    if (std::filesystem::is_regular_file(beside, ec)) return beside.string();
  }
#ifdef SWISH_BAKED_ASSETS_FILE
  return SWISH_BAKED_ASSETS_FILE;
#else
  return {};
#endif
}

// The source and what opening it logged, which goes to the first engine's log
// as if that engine had opened it.
struct OpenedSource {
  SceneAssetSource source;
  std::vector<LogCapture::Line> lines;
};

std::shared_ptr<const OpenedSource> OpenSource(const std::string& assetFolder) {
  Log log;
  log.SetEchoToStderr(false);
  LogCapture capture(log);
  SceneAssetSource source = SceneAssetSource::Open(BakedAssetsPath(assetFolder), log);
  return std::make_shared<const OpenedSource>(OpenedSource{std::move(source), capture.Lines()});
}

// Opened once per process, as tests build many engines in one: ahead on a
// thread of its own, or by the first engine that asks.
class SourceOnce {
 public:
  void StartAhead(const std::string& assetFolder) {
    const std::lock_guard lock(mutex_);
    if (!opened_.valid()) opened_ = std::async(std::launch::async, OpenSource, assetFolder).share();
  }

  // The source, and once only the lines its opening logged.
  const SceneAssetSource& Get(const std::string& assetFolder,
                              std::vector<LogCapture::Line>& firstLines) {
    std::shared_future<std::shared_ptr<const OpenedSource>> opened;
    {
      const std::lock_guard lock(mutex_);
      if (!opened_.valid())
        opened_ = std::async(std::launch::deferred, OpenSource, assetFolder).share();
      opened = opened_;
    }
    const OpenedSource& source = *opened.get();
    const std::lock_guard lock(mutex_);
    if (!linesGiven_) firstLines = source.lines;
    linesGiven_ = true;
    return source.source;
  }

 private:
  std::mutex mutex_;
  std::shared_future<std::shared_ptr<const OpenedSource>> opened_;
  bool linesGiven_ = false;
};

SourceOnce& Source() {
  static SourceOnce source;
  return source;
}

}  // namespace

void ReadSceneAssetsAhead(const std::string& assetFolder) {
  Source().StartAhead(assetFolder);
}

void RegisterSceneAssets(Engine& engine) {
  // Each engine gets its own copies, so a scene that edits a texture never
  // changes another engine's.
  std::vector<LogCapture::Line> lines;
  const SceneAssetSource& source = Source().Get(engine.resources().assetFolder(), lines);
  for (const LogCapture::Line& line : lines) engine.log().Write(line.level, line.text);
  SceneAssetSet assets = source.Copy();
  RegisterArt(engine.textures(), std::move(assets.art));
  for (AudioClip& clip : assets.clips)
    engine.audio().RegisterClip(std::make_shared<AudioClip>(std::move(clip)));
  RegisterCourtPrefabs(engine);
}

}  // namespace swish
