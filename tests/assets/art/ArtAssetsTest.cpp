/*
 * Registers the scene assets into an engine and measures the resulting pixels. The fixture does
 * the registering before each test body, so a test only looks textures and sprites up by name and
 * reads them through one pixel helper. Apart from the comparison between two engines, expectations
 * are thresholds on brightness, colour share and coverage, which leaves room to retouch a picture.
 * The name lists near the top decide what the general texture and sprite tests cover.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "assets/art/ArtNames.h"
#include "engine/Engine.h"
#include "scenes/SceneBuilders.h"
#include "support/GenerateInProcess.h"

namespace swish::testing {
namespace {

using namespace swish::art;

struct Pixel {
  float r, g, b, a;
  // The weights add up to 1, so luma stays in 0 to 1 like the channels: black is 0 and white is 1.
  float luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

// Nothing checks x and y, so callers must keep them inside the texture. Bytes become 0 to 1: an
// alpha of 128 reads as 0.502 and counts as ink in the tests that ask for more than 0.5.
Pixel At(const Texture& t, int x, int y) {
  const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

class ArtAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().SetEchoToStderr(false);
    RegisterSceneAssets(engine);
  }
  const Texture& Tex(std::string_view name) {
    auto t = engine.textures().Get(name);
    EXPECT_TRUE(t) << name;
    // Static, so the reference handed back for a missing name stays valid after the return. A
    // found texture is returned by reference too, and the local handle ends here, so the engine
    // has to keep it alive.
    static const Texture empty;
    return t ? *t : empty;
  }
  Engine engine;
};

// A texture gets the size and contrast checks only once it is listed here.
const std::vector<std::string_view> TEXTURES = {COURT_FLOOR_A,
                                                COURT_FLOOR_B,
                                                COURT_HOOP_A,
                                                COURT_HOOP_B,
                                                COURT_ADS_A,
                                                COURT_ADS_B,
                                                RIM,
                                                NET,
                                                BALL,
                                                COLOR_BALL,
                                                BALL_SHADOW,
                                                CROWD,
                                                ARENA_WALL,
                                                SKY,
                                                MACHINE_SKIN_FIRE,
                                                MACHINE_SKIN_OCEAN,
                                                MACHINE_SKIN_GALAXY,
                                                HOME_BACKGROUND,
                                                ATLAS_HUD_TEXTURE,
                                                ATLAS_BANNERS_TEXTURE,
                                                ATLAS_UI_TEXTURE,
                                                ATLAS_HOME_TEXTURE};

struct SpriteName {
  std::string_view atlas, sprite;
};

// Pairs each sprite with the atlas it is looked up in. A sprite missing from these lists is not
// checked for bounds, overlap or ink.
std::vector<SpriteName> AllSprites() {
  std::vector<SpriteName> s;
  for (auto d : COMBO_DIGITS) s.push_back({ATLAS_HUD, d});
  for (auto n :
       {COMBO_WORD, PRAISE_COOL, PRAISE_GOOD, PRAISE_GREAT, PRAISE_PERFECT, HUD_PANEL, HUD_CLOCK,
        HUD_BALL, BTN_PAUSE, BTN_SKIP, SCORE_PLUS_1, SCORE_PLUS_2, SCORE_PLUS_3})
    s.push_back({ATLAS_HUD, n});
  for (auto n : {BANNER_READY, BANNER_GO, BANNER_TIME_UP, BANNER_FINISH, BANNER_LEVEL_UP,
                 BANNER_NEXT_ONE, BANNER_RIBBON, BANNER_CONTINUE})
    s.push_back({ATLAS_BANNERS, n});
  for (auto n :
       {SOUND_ON, SOUND_OFF, RANK_ROW, RANK_ROW_PLAYER, BTN_ORANGE, BTN_BLUE, BTN_GREEN, BTN_RED,
        BTN_GREY, BTN_CLOSE, BTN_BACK, PANEL, ICON_TROPHY, ICON_STAR, ICON_DRAW, WHITE})
    s.push_back({ATLAS_UI, n});
  for (auto n : {TITLE_LOGO, BTN_ARCADE, BTN_THREE_POINT, BTN_HIGH_SCORE, BTN_PLAY_TO_PLAY,
                 BTN_PLAY_TO_COMPUTER, BTN_TITLES, HOME_BACKGROUND_SPRITE})
    s.push_back({ATLAS_HOME, n});
  return s;
}

TEST_F(ArtAssetsTest, EveryTextureIsRegisteredSmallAndNotFlat) {
  for (std::string_view name : TEXTURES) {
    SCOPED_TRACE(std::string(name));
    const Texture& t = Tex(name);
    ASSERT_GE(t.width, 8);
    ASSERT_GE(t.height, 8);
    EXPECT_LE(t.width, 512);
    EXPECT_LE(t.height, 512);
    // Stops the test on a mismatch, because the loop below indexes the buffer by width and height
    // and would read past the end of a short one.
    ASSERT_EQ(t.rgba.size(), static_cast<size_t>(t.width) * t.height * 4);
    // Contrast in colour or (for cut-outs) in alpha: a painted picture, not a fill.
    float lo = 1, hi = 0, alo = 1, ahi = 0;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        Pixel p = At(t, x, y);
        // Colour under a mostly clear pixel is hardly seen, so it does not count as contrast. If
        // no pixel passes, hi - lo stays at -1 and only the alpha range can satisfy the check.
        if (p.a > 0.5f) {
          lo = std::min(lo, p.luma());
          hi = std::max(hi, p.luma());
        }
        alo = std::min(alo, p.a);
        ahi = std::max(ahi, p.a);
      }
    EXPECT_TRUE(hi - lo > 0.25f || ahi - alo > 0.5f) << "luma " << lo << ".." << hi;
  }
}

TEST_F(ArtAssetsTest, EverySpriteLiesInsideItsTextureWithoutOverlapAndHasInk) {
  // Holds the frames already visited, keyed by texture rather than atlas. Each new frame is
  // compared with the earlier ones on its texture, so every pair is tested once.
  std::map<std::string, std::vector<SpriteFrame>> byTexture;
  for (const SpriteName& s : AllSprites()) {
    SCOPED_TRACE(std::string(s.atlas) + "/" + std::string(s.sprite));
    const SpriteFrame* f = engine.textures().FindSprite(s.atlas, s.sprite);
    ASSERT_NE(f, nullptr);
    const Texture& t = Tex(f->textureName);
    ASSERT_GT(f->width, 0);
    ASSERT_GT(f->height, 0);
    EXPECT_GE(f->x, 0);
    EXPECT_GE(f->y, 0);
    // The right and bottom edges are exclusive, so a frame may end exactly at the texture's size.
    // A hard stop, since the ink loop reads up to that edge.
    ASSERT_LE(f->x + f->width, t.width);
    ASSERT_LE(f->y + f->height, t.height);
    int inked = 0;
    for (int y = f->y; y < f->y + f->height; ++y)
      for (int x = f->x; x < f->x + f->width; ++x) inked += At(t, x, y).a > 0.5f;
    EXPECT_GT(inked, f->width * f->height / 10);
    // Two frames overlap only if they cross on both axes. The comparisons are strict, so
    // neighbours may touch: a frame at x = 0 of width 16 and one at x = 16 pass, as 16 < 16 is
    // false.
    for (const SpriteFrame& o : byTexture[f->textureName])
      EXPECT_FALSE(f->x < o.x + o.width && o.x < f->x + f->width && f->y < o.y + o.height &&
                   o.y < f->y + f->height)
          << "overlaps a sprite at " << o.x << "," << o.y;
    byTexture[f->textureName].push_back(*f);
  }
}

TEST_F(ArtAssetsTest, StreakDigitsAreDistinctInkedShapes) {
  // Equal masks collapse into one entry, so ten entries at the end mean that no two digits share a
  // shape.
  std::set<std::vector<bool>> shapes;
  for (auto name : COMBO_DIGITS) {
    const SpriteFrame* f = engine.textures().FindSprite(ATLAS_HUD, name);
    ASSERT_NE(f, nullptr) << name;
    const Texture& t = Tex(f->textureName);
    std::vector<bool> mask;
    int ink = 0;
    for (int y = f->y; y < f->y + f->height; ++y)
      for (int x = f->x; x < f->x + f->width; ++x) {
        mask.push_back(At(t, x, y).a > 0.5f);
        ink += mask.back();
      }
    EXPECT_GT(ink, 200) << name;
    // The sprite's corner is clear, so the digit reads as a cut-out.
    EXPECT_LT(At(t, f->x, f->y).a, 0.1f) << name;
    shapes.insert(mask);
  }
  EXPECT_EQ(shapes.size(), 10u);
}

TEST_F(ArtAssetsTest, BallHasDarkSeamsOnOrangeLeather) {
  const Texture& ball = Tex(BALL);
  int dark = 0, orange = 0, total = ball.width * ball.height;
  for (int y = 0; y < ball.height; ++y)
    for (int x = 0; x < ball.width; ++x) {
      Pixel p = At(ball, x, y);
      dark += p.luma() < 0.15f;
      orange += p.r > 0.6f && p.g > 0.2f && p.g < 0.6f && p.b < 0.3f;
    }
  // Multiplies before dividing, as 3 / 100 in integers would be 0. For a 128 by 128 ball the dark
  // count must lie above 491 and below 4096.
  EXPECT_GT(dark, total * 3 / 100);
  EXPECT_LT(dark, total / 4);
  EXPECT_GT(orange, total / 2);
  // The equator seam runs round the middle row.
  EXPECT_LT(At(ball, ball.width / 8, ball.height / 2).luma(), 0.15f);
}

TEST_F(ArtAssetsTest, ColourBallHasRedWhiteAndBluePanels) {
  const Texture& ball = Tex(COLOR_BALL);
  int red = 0, white = 0, blue = 0;
  for (int y = 0; y < ball.height; ++y)
    for (int x = 0; x < ball.width; ++x) {
      Pixel p = At(ball, x, y);
      // The three tests exclude one another: red needs green below 0.3, white needs every channel
      // above 0.8, and blue needs red below 0.3. No pixel is counted twice, and shades in between
      // count for none.
      red += p.r > 0.6f && p.g < 0.3f && p.b < 0.3f;
      white += p.r > 0.8f && p.g > 0.8f && p.b > 0.8f;
      blue += p.b > 0.5f && p.r < 0.3f;
    }
  int tenth = ball.width * ball.height / 10;
  EXPECT_GT(red, tenth);
  EXPECT_GT(white, tenth);
  EXPECT_GT(blue, tenth);
}

TEST_F(ArtAssetsTest, CourtFloorsPaintTheThreePointArcWhereTheLayoutSaysAndDiffer) {
  double difference = 0;
  const Texture& a = Tex(COURT_FLOOR_A);
  const Texture& b = Tex(COURT_FLOOR_B);
  ASSERT_EQ(a.rgba.size(), b.rgba.size());
  for (const Texture* t : {&a, &b}) {
    SCOPED_TRACE(t->name);
    int x = static_cast<int>(COURT_FLOOR_RIM_U * t->width);
    // Dividing by the floor's size turns the distance from the rim into a fraction of the texture,
    // which the next line scales to a row.
    float arcV = COURT_FLOOR_RIM_V + 6.75f / COURT_FLOOR_SIZE;
    int y = static_cast<int>(arcV * t->height);
    float best = 0;
    // Takes the brightest of five rows, so rounding the arc's position to a whole row cannot miss
    // a thin line.
    for (int dy = -2; dy <= 2; ++dy) best = std::max(best, At(*t, x, y + dy).luma());
    EXPECT_GT(best, 0.9f) << "the arc's line at the top of the key";
    // Half a metre inside the arc is wood, not line.
    EXPECT_LT(At(*t, x, y - t->height / 32).luma(), 0.85f);
    EXPECT_EQ(At(*t, x, y).a, 1.0f);
  }
  // The bytes are promoted to int before subtracting, so a negative difference does not wrap.
  // Alpha is averaged in as well: where it is equal in both floors, the colour bytes must differ
  // by more than about 26.7 on average to reach 20.
  for (size_t i = 0; i < a.rgba.size(); ++i) difference += std::abs(a.rgba[i] - b.rgba[i]);
  EXPECT_GT(difference / static_cast<double>(a.rgba.size()), 20.0);
}

TEST_F(ArtAssetsTest, HoopTextureHasAWhiteBoardOverOrangeRimMetal) {
  for (auto name : {COURT_HOOP_A, COURT_HOOP_B}) {
    SCOPED_TRACE(std::string(name));
    const Texture& t = Tex(name);
    double boardLuma = 0;
    int boardRows = static_cast<int>(HOOP_BOARD_V1 * t.height);
    for (int y = 0; y < boardRows; ++y)
      for (int x = 0; x < t.width; ++x) boardLuma += At(t, x, y).luma();
    // An average over the whole board, so darker markings are allowed as long as the rest is
    // bright enough.
    EXPECT_GT(boardLuma / (boardRows * t.width), 0.75);
    Pixel rim = At(t, t.width / 2, static_cast<int>((HOOP_RIM_V0 + HOOP_RIM_V1) * 0.5f * t.height));
    EXPECT_GT(rim.r, 0.6f);
    EXPECT_LT(rim.b, 0.25f);
    EXPECT_GT(rim.r, rim.g);
  }
}

TEST_F(ArtAssetsTest, MachineSkinsLookDistinct) {
  std::vector<Pixel> means;
  for (auto name : MACHINE_SKINS) {
    const Texture& t = Tex(name);
    Pixel m{0, 0, 0, 0};
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        Pixel p = At(t, x, y);
        m.r += p.r;
        m.g += p.g;
        m.b += p.b;
      }
    float n = static_cast<float>(t.width * t.height);
    // Means are stored in the order of MACHINE_SKINS, which lets the failure message below use the
    // same index for both. Alpha is not compared, so it is just set to 1.
    means.push_back({m.r / n, m.g / n, m.b / n, 1});
  }
  for (size_t i = 0; i < means.size(); ++i)
    for (size_t j = i + 1; j < means.size(); ++j)
      EXPECT_GT(std::abs(means[i].r - means[j].r) + std::abs(means[i].g - means[j].g) +
                    std::abs(means[i].b - means[j].b),
                0.1f)
          << MACHINE_SKINS[i] << " vs " << MACHINE_SKINS[j];
}

TEST_F(ArtAssetsTest, RegisteringTwiceKeepsOneCopyOfEach) {
  size_t before = engine.textures().Names().size();
  // SetUp has already registered everything once, so this is the second pass over the same engine.
  RegisterSceneAssets(engine);
  EXPECT_EQ(engine.textures().Names().size(), before);
  EXPECT_GE(before, TEXTURES.size());
}

TEST_F(ArtAssetsTest, EachEngineOwnsItsTextures) {
  Engine other;
  other.log().SetEchoToStderr(false);
  RegisterSceneAssets(other);
  auto mine = engine.textures().Get(BALL);
  auto theirs = other.textures().Get(BALL);
  ASSERT_TRUE(mine && theirs);
  // Different objects with equal bytes: the engines do not share the texture, and painting it
  // again gives the same picture.
  EXPECT_NE(mine.get(), theirs.get());
  EXPECT_EQ(mine->rgba, theirs->rgba);
}

}  // namespace
}  // namespace swish::testing
