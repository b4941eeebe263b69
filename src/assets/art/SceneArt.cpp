#include "assets/art/SceneArt.h"

#include <functional>
#include <future>

#include "engine/Engine.h"

namespace swish {

GeneratedArt GenerateSceneArt() {
  // Every picture is independent of the others, so they are painted side by
  // side on worker threads and gathered in a fixed order; the result is the
  // same whatever the timing.
  std::vector<std::function<void(GeneratedArt&)>> painters;
  auto texture = [&](std::function<std::shared_ptr<Texture>()> paint) {
    painters.push_back(
        [paint = std::move(paint)](GeneratedArt& out) { out.textures.push_back(paint()); });
  };
  for (int look = 0; look < 2; ++look) {
    texture([look] { return art::PaintCourtFloor(look); });
    texture([look] { return art::PaintCourtHoop(look); });
    texture([look] { return art::PaintCourtAds(look); });
  }
  texture(art::PaintRim);
  texture(art::PaintNet);
  texture([] { return art::PaintBall(false); });
  texture([] { return art::PaintBall(true); });
  texture(art::PaintBallShadow);
  texture(art::PaintCrowd);
  texture(art::PaintArenaWall);
  texture(art::PaintSky);
  for (int theme = 0; theme < 3; ++theme) texture([theme] { return art::PaintMachineSkin(theme); });
  painters.push_back(art::PaintHudAtlas);
  painters.push_back(art::PaintBannerAtlas);
  painters.push_back(art::PaintUiAtlas);
  painters.push_back(art::PaintHomeAtlas);
  painters.push_back(art::PaintHomeBackground);

  std::vector<std::future<GeneratedArt>> jobs;
  jobs.reserve(painters.size());
  for (auto& paint : painters)
    jobs.push_back(std::async(std::launch::async, [&paint] {
      GeneratedArt part;
      paint(part);
      return part;
    }));
  GeneratedArt art;
  for (auto& job : jobs) {
    GeneratedArt part = job.get();
    for (auto& t : part.textures) art.textures.push_back(std::move(t));
    for (auto& s : part.sprites) art.sprites.push_back(std::move(s));
  }
  return art;
}

void RegisterSceneArt(Engine& engine) {
  // Painting takes milliseconds; tests build many engines in one process.
  static const GeneratedArt painted = GenerateSceneArt();
  TextureLibrary& library = engine.textures();
  for (const auto& texture : painted.textures)
    library.Register(std::make_shared<Texture>(*texture));
  for (const SpriteEntry& s : painted.sprites) library.RegisterSprite(s.atlas, s.sprite, s.frame);
}

}  // namespace swish
