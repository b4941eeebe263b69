// The painters of the generated art, one per picture; SceneArt calls them all.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace swish {

struct SpriteEntry {
  std::string atlas;
  std::string sprite;
  SpriteFrame frame;
};

struct GeneratedArt {
  std::vector<std::shared_ptr<Texture>> textures;
  std::vector<SpriteEntry> sprites;
};

// Gives `library` the textures and sprites of `art`, which it then owns.
inline void RegisterArt(TextureLibrary& library, GeneratedArt art) {
  for (auto& texture : art.textures) library.Register(std::move(texture));
  for (SpriteEntry& s : art.sprites)
    library.RegisterSprite(std::move(s.atlas), std::move(s.sprite), std::move(s.frame));
}

// A start's fallback for a set the baked file lacks: unless `library` has
// `texture` already, `paint` makes the set it belongs to and `library` gets it.
template <typename Paint>
void RegisterPaintedArt(TextureLibrary& library, std::string_view texture, Paint paint) {
  if (library.Has(texture)) return;
  GeneratedArt art;
  paint(art);
  RegisterArt(library, std::move(art));
}

namespace art {

// look 0 is the first court look, 1 the second.
std::shared_ptr<Texture> PaintCourtFloor(int look);
std::shared_ptr<Texture> PaintCourtHoop(int look);
std::shared_ptr<Texture> PaintCourtAds(int look);
std::shared_ptr<Texture> PaintRim();
std::shared_ptr<Texture> PaintNet();
std::shared_ptr<Texture> PaintCrowd();
std::shared_ptr<Texture> PaintArenaWall();
std::shared_ptr<Texture> PaintSky();

std::shared_ptr<Texture> PaintBall(bool colourBall);
std::shared_ptr<Texture> PaintBallShadow();

// theme 0 fire, 1 ocean, 2 galaxy.
std::shared_ptr<Texture> PaintMachineSkin(int theme);

// Each paints one atlas texture and adds its sprites to out.
void PaintHudAtlas(GeneratedArt& out);
void PaintBannerAtlas(GeneratedArt& out);
void PaintUiAtlas(GeneratedArt& out);
void PaintHomeAtlas(GeneratedArt& out);
void PaintHomeBackground(GeneratedArt& out);  // a texture with its sprite in ATLAS_HOME

}  // namespace art
}  // namespace swish
