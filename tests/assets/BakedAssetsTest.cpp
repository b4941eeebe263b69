/*
 * Checks the baked asset file against the generators, and its decoder against broken input. The
 * build's file must decode to what is painted and synthesized in this process, and encoding that
 * again must give the same bytes. For the corrupt cases a tiny set is encoded, spoiled at a known
 * offset and, where the record parser is to be reached, given a matching header again. Other tests
 * go through files on disk, the fallback to generating, and headless runs of the scenes. The two
 * full sets are built on first use and shared by the tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "assets/BakedAssets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ScreenArt.h"
#include "support/TestFolder.h"

namespace swish::testing {
namespace {

namespace fs = std::filesystem;

// Painting takes a while in a debug build; every test compares with one copy.
const SceneAssetSet& Generated() {
  static const SceneAssetSet assets = GenerateSceneAssets();
  return assets;
}

// What the build bakes: the generators' output and the screens' own pictures.
const SceneAssetSet& Baked() {
  static const SceneAssetSet assets = [] {
    // The copy holds the same texture objects by pointer, so PaintScreenArt has to add to the set:
    // repainting a texture in place would change Generated() too.
    SceneAssetSet a = Generated();
    PaintScreenArt(a.art);
    return a;
  }();
  return assets;
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Same names, sizes, flags and bytes, in the same order.
void ExpectSameAssets(const SceneAssetSet& got, const SceneAssetSet& want) {
  // The loop indexes `got` by the length of `want`, so a size mismatch has to stop here. ASSERT
  // leaves only this helper; the calling test goes on.
  ASSERT_EQ(got.art.textures.size(), want.art.textures.size());
  for (size_t i = 0; i < want.art.textures.size(); ++i) {
    const Texture& g = *got.art.textures[i];
    const Texture& w = *want.art.textures[i];
    SCOPED_TRACE(w.name);
    EXPECT_EQ(g.name, w.name);
    EXPECT_EQ(g.width, w.width);
    EXPECT_EQ(g.height, w.height);
    EXPECT_EQ(g.repeat, w.repeat);
    // Compared as a plain truth value, so a mismatch reports the texture's name from the trace and
    // not its bytes.
    EXPECT_TRUE(g.rgba == w.rgba);
  }
  ASSERT_EQ(got.art.sprites.size(), want.art.sprites.size());
  for (size_t i = 0; i < want.art.sprites.size(); ++i) {
    const SpriteEntry& g = got.art.sprites[i];
    const SpriteEntry& w = want.art.sprites[i];
    SCOPED_TRACE(w.atlas + "/" + w.sprite);
    EXPECT_EQ(g.atlas, w.atlas);
    EXPECT_EQ(g.sprite, w.sprite);
    EXPECT_EQ(g.frame.textureName, w.frame.textureName);
    // The four numbers are compared as one list, so a failure shows the whole rectangle.
    EXPECT_EQ(std::vector<int>({g.frame.x, g.frame.y, g.frame.width, g.frame.height}),
              std::vector<int>({w.frame.x, w.frame.y, w.frame.width, w.frame.height}));
  }
  ASSERT_EQ(got.clips.size(), want.clips.size());
  for (size_t i = 0; i < want.clips.size(); ++i) {
    SCOPED_TRACE(want.clips[i].name);
    EXPECT_EQ(got.clips[i].name, want.clips[i].name);
    EXPECT_EQ(got.clips[i].sampleRate, want.clips[i].sampleRate);
    EXPECT_TRUE(got.clips[i].samples == want.clips[i].samples);
  }
}

TEST(BakedAssets, TheBuildsFileHoldsExactlyWhatTheGeneratorsMake) {
  const fs::path path = fs::path(SWISH_BINARY_DIR) / "assets" / "baked.bin";
  std::vector<uint8_t> bytes = ReadFile(path);
  ASSERT_FALSE(bytes.empty()) << path << " missing: the swish_baked_assets target makes it";
  std::string error;
  auto baked = DecodeBakedAssets(bytes, error);
  ASSERT_TRUE(baked) << error;
  // These floors keep the comparison below from passing on two nearly empty sets.
  EXPECT_GT(baked->art.textures.size(), 10u);
  EXPECT_GT(baked->art.sprites.size(), 10u);
  EXPECT_GT(baked->clips.size(), 10u);
  ExpectSameAssets(*baked, Baked());
  Log log;
  log.SetEchoToStderr(false);
  // The capture starts before the file is opened, so a line logged while opening makes the
  // emptiness check below fail.
  LogCapture lines(log);
  SceneAssetSource source = SceneAssetSource::Open(path.string(), log);
  EXPECT_TRUE(source.FromBakedFile());
  EXPECT_TRUE(lines.Lines().empty());
  // The first copy is the checked decode, the second a new decode that the
  // third and later copy.
  for (int engine = 0; engine < 3; ++engine) ExpectSameAssets(source.Copy(), Baked());
  // Asked again because the later copies decode the file anew, and the source must still be the
  // file after that.
  EXPECT_TRUE(source.FromBakedFile());
  // The bake is deterministic: encoding the painters' output again gives the
  // file byte for byte.
  EXPECT_TRUE(EncodeBakedAssets(Baked()) == bytes);
}

// The engines of this program register from the build's baked file.
TEST(BakedAssets, EnginesGetTheGeneratedAssetsAsCopiesOfTheirOwn) {
  Engine a, b;
  a.log().SetEchoToStderr(false);
  b.log().SetEchoToStderr(false);
  RegisterSceneAssets(a);
  RegisterSceneAssets(b);
  const SceneAssetSet& want = Baked();
  // The equal count, with the lookup of every wanted name below, leaves no room for extra textures
  // in the engine.
  EXPECT_EQ(a.textures().Names().size(), want.art.textures.size());
  for (const auto& w : want.art.textures) {
    auto t = a.textures().Get(w->name);
    ASSERT_TRUE(t) << w->name;
    auto theirs = b.textures().Get(w->name);
    ASSERT_TRUE(theirs) << w->name;
    EXPECT_TRUE(t->rgba == w->rgba && theirs->rgba == w->rgba) << w->name;
    // Equal pixels in separate objects: a change one engine makes to its texture must not show in
    // another.
    EXPECT_NE(t.get(), theirs.get());
  }
  for (const SpriteEntry& s : want.art.sprites) {
    const SpriteFrame* f = a.textures().FindSprite(s.atlas, s.sprite);
    ASSERT_TRUE(f) << s.atlas << "/" << s.sprite;
    EXPECT_EQ(f->textureName, s.frame.textureName);
    EXPECT_EQ(f->x, s.frame.x);
    EXPECT_EQ(f->height, s.frame.height);
  }
  for (const AudioClip& c : want.clips) {
    auto clip = a.audio().GetClip(c.name);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_TRUE(clip->samples == c.samples) << c.name;
    EXPECT_NE(clip.get(), b.audio().GetClip(c.name).get());
  }
}

// A small set with one of everything, so each corrupt case is cheap to make.
SceneAssetSet Tiny() {
  SceneAssetSet set;
  auto t = std::make_shared<Texture>();
  t->name = "tiny";
  t->width = 4;
  t->height = 2;
  t->repeat = false;
  // 4 * 2 pixels of 4 bytes make 32 bytes. The largest value is 31 * 7 = 217, so none wraps and
  // all differ, and a shifted or swapped byte shows.
  for (int i = 0; i < 32; ++i) t->rgba.push_back(static_cast<uint8_t>(i * 7));
  set.art.textures.push_back(t);
  // The frame starts at x 1, y 0 and is 2 by 2, so it ends at x 3 of 4 and at y 2, the bottom
  // edge. The cases below push it out from there.
  set.art.sprites.push_back({"atlas", "dot", {"tiny", 1, 0, 2, 2}});
  // Both 16-bit extremes are here, so a lost sign or a narrowed sample shows in the round trip.
  set.clips.push_back({"beep", {0, 1000, -1000, 32767, -32768}, 22050});
  return set;
}

// Offsets into Tiny()'s file: header 40; texture name at 40, width 48, height
// 52, repeat 56, pixels 57..88; sprite atlas at 89 ("atlas"), sprite 98,
// texture name 105, x 113, y 117, width 121, height 125; clip name 129, rate
// 137, count 141, samples 145..154.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // Low byte first, whatever the host's order: 2 becomes 02 00 00 00. The caller must keep `at` +
  // 4 within the buffer.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Makes the header's length and checksum agree with the payload again, so the
// case reaches the record it breaks.
void Reseal(std::vector<uint8_t>& b) {
  // Needs at least a whole header in `b`, as the unsigned subtraction would wrap on a shorter one.
  std::span<const uint8_t> payload(b.data() + BAKED_ASSETS_HEADER_SIZE,
                                   b.size() - BAKED_ASSETS_HEADER_SIZE);
  uint64_t length = payload.size(), sum = BakedAssetsChecksum(payload);
  for (int i = 0; i < 8; ++i) {
    // The length goes to bytes 24..31 and the checksum to 32..39, low byte first. Both cover only
    // what follows the header.
    b[24 + i] = static_cast<uint8_t>(length >> (8 * i));
    b[32 + i] = static_cast<uint8_t>(sum >> (8 * i));
  }
}

TEST(BakedAssets, TinySetRoundTrips) {
  std::vector<uint8_t> bytes = EncodeBakedAssets(Tiny());
  // 40 header bytes, 49 for the texture, 40 for the sprite and 26 for the clip. If the format
  // changes this sum, the offsets used by the corrupt cases have to change with it.
  ASSERT_EQ(bytes.size(), 155u);
  std::string error;
  auto back = DecodeBakedAssets(bytes, error);
  ASSERT_TRUE(back) << error;
  ExpectSameAssets(*back, Tiny());
}

// One way to break Tiny()'s file. `spoil` edits the bytes in place and may change their number. A
// case that does not call Reseal is meant to be stopped by the header checks or the checksum.
struct CorruptCase {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> spoil;
  const char* error;  // a fragment of the reason given
};

const CorruptCase CORRUPT[] = {
    {"empty", [](auto& b) { b.clear(); }, "shorter than its header"},
    {"header cut", [](auto& b) { b.resize(39); }, "shorter than its header"},
    {"wrong magic", [](auto& b) { b[0] = 'X'; }, "not a baked asset file"},
    {"newer version", [](auto& b) { PutU32(b, 8, 2); }, "version 2"},
    {"last byte cut", [](auto& b) { b.pop_back(); }, "the header says"},
    {"byte appended", [](auto& b) { b.push_back(0); }, "the header says"},
    {"pixel flipped", [](auto& b) { b[60] ^= 0x10; }, "checksum"},
    {"sample flipped", [](auto& b) { b[150] ^= 0x01; }, "checksum"},
    {"header lies about the length", [](auto& b) { b[31] = 0x7f; }, "the header says"},
    {"more textures than the file holds",
     [](auto& b) {
       // The texture count sits in the header. Texture 0 still reads well, so the failure must
       // come at index 1, where the sprite's bytes are taken for a texture.
       PutU32(b, 12, 0xffffffff);
       Reseal(b);
     },
     "texture 1"},
    {"name longer than the file",
     [](auto& b) {
       // This is the length in front of the texture's name, which has to be held against the bytes
       // left before the name is read.
       PutU32(b, 40, 0x7fffffff);
       Reseal(b);
     },
     "texture 0"},
    {"empty name",
     [](auto& b) {
       PutU32(b, 40, 0);
       Reseal(b);
     },
     "texture 0"},
    {"pixels past the end (the product would overflow 32 bits)",
     [](auto& b) {
       PutU32(b, 48, 8192);
       PutU32(b, 52, 8192);
       Reseal(b);
     },
     "run past the end"},
    {"texture too wide",
     [](auto& b) {
       // In 32 bits 0x40000001 * 2 * 4 wraps to 8, which would look like a small picture that
       // fits, so the width itself must be checked.
       PutU32(b, 48, 0x40000001);
       Reseal(b);
     },
     "out of range"},
    {"zero height",
     [](auto& b) {
       PutU32(b, 52, 0);
       Reseal(b);
     },
     "out of range"},
    {"repeat flag not 0 or 1",
     [](auto& b) {
       b[56] = 7;
       Reseal(b);
     },
     "repeat flag"},
    {"sprite of a missing texture",
     [](auto& b) {
       // Skips the 4 length bytes to change the first letter. The name stays well formed but
       // matches no texture, since case counts.
       b[105 + 4] = 'T';
       Reseal(b);
     },
     "no texture \"Tiny\""},
    {"sprite past its texture's edge",
     [](auto& b) {
       // x 3 plus width 2 ends at 5, past the texture's width of 4.
       PutU32(b, 113, 3);
       Reseal(b);
     },
     "frame outside"},
    {"sprite corner wraps round",
     [](auto& b) {
       // x 1 plus this width is 0x80000000, too big for a signed 32-bit sum, so the bounds check
       // must not rely on such a sum.
       PutU32(b, 121, 0x7fffffff);
       Reseal(b);
     },
     "frame outside"},
    {"negative sprite origin",
     [](auto& b) {
       // Read as signed, this y is -1. The far edge, -1 + 2 = 1, is still inside the height of 2,
       // so the origin needs a check of its own.
       PutU32(b, 117, 0xffffffff);
       Reseal(b);
     },
     "frame outside"},
    {"zero sample rate",
     [](auto& b) {
       PutU32(b, 137, 0);
       Reseal(b);
     },
     "sample rate 0"},
    {"clip with no samples",
     [](auto& b) {
       PutU32(b, 141, 0);
       Reseal(b);
     },
     "no samples"},
    {"more samples than the file holds",
     [](auto& b) {
       // At two bytes each these samples take 2^32 bytes, which is 0 in 32 bits; the size has to
       // be worked out in a wider type or checked by division.
       PutU32(b, 141, 0x80000000);
       Reseal(b);
     },
     "samples run past the end"},
    {"fewer clips than it holds",
     [](auto& b) {
       // With a clip count of 0 the clip's 26 bytes are left unread, and leftover bytes are an
       // error too.
       PutU32(b, 20, 0);
       Reseal(b);
     },
     "bytes after the last clip"},
};

TEST(BakedAssets, CorruptFilesAreRefusedWithTheirReason) {
  const std::vector<uint8_t> good = EncodeBakedAssets(Tiny());
  for (const CorruptCase& c : CORRUPT) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    c.spoil(bytes);
    std::string error;
    EXPECT_FALSE(DecodeBakedAssets(bytes, error));
    // Being refused is not enough: a case stopped by some other check than the one it aims at
    // fails here.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(BakedAssets, EveryCutOfAFileIsRefused) {
  const std::vector<uint8_t> good = EncodeBakedAssets(Tiny());
  // Runs through lengths 0 to 154; the whole file of 155 bytes is the one length left out.
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    std::string error;
    EXPECT_FALSE(DecodeBakedAssets(cut, error)) << n;
    // Resealed, the cut reaches the record parser, which must find it short.
    if (n >= BAKED_ASSETS_HEADER_SIZE) {
      // Reseal needs a whole header, hence the guard. At 40 bytes the payload is empty while the
      // header still promises records.
      Reseal(cut);
      EXPECT_FALSE(DecodeBakedAssets(cut, error)) << n;
    }
  }
}

// Gives each test a quiet engine and a folder, which TearDown removes even after a failed ASSERT.
class BakedAssetsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().SetEchoToStderr(false);
    dir = MakeTestFolder("bake");
  }
  void TearDown() override { fs::remove_all(dir); }
  Engine engine;
  fs::path dir;
};

TEST_F(BakedAssetsFileTest, ReadsWhatWasWritten) {
  std::string error;
  // Nothing here creates "sub", so the writer has to.
  const std::string path = (dir / "sub" / "baked.bin").string();
  ASSERT_TRUE(WriteBakedAssetsFile(path, Tiny(), error)) << error;
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  LogCapture log(engine.log());
  // Tiny() is unlike the generated set, so equality shows that the file was read and the
  // generators did not stand in.
  ExpectSameAssets(LoadOrGenerateSceneAssets(path, engine.log()), Tiny());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BakedAssetsFileTest, ATruncatedFileIsOneErrorAndTheGeneratorsStandIn) {
  std::vector<uint8_t> bytes = EncodeBakedAssets(Tiny());
  // 155 / 2 leaves 77 bytes: a whole header and a payload that breaks off among the pixels.
  bytes.resize(bytes.size() / 2);
  WriteFile(dir / "baked.bin", bytes);
  LogCapture log(engine.log());
  ExpectSameAssets(LoadOrGenerateSceneAssets((dir / "baked.bin").string(), engine.log()),
                   Generated());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // With the total above also 1, the single error must be the one that names the file.
  EXPECT_EQ(log.Count(LogLevel::Error, "baked.bin"), 1);
}

// A folder where the file should be counts as no file.
TEST_F(BakedAssetsFileTest, NoFileMeansGeneratingWithoutAnError) {
  LogCapture log(engine.log());
  // Each of the three paths must log one "in process" line, which makes the 3 expected below.
  for (const fs::path& path : {dir / "absent.bin", fs::path(), dir}) {
    SCOPED_TRACE(path);
    ExpectSameAssets(LoadOrGenerateSceneAssets(path.string(), engine.log()), Generated());
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Info, "in process"), 3);
}

// A start paints nothing the baked file could hold: every picture that any
// scene's engine has, its screens' own among them, came from the file.
TEST(BakedAssets, EveryPictureTheScenesUseIsBaked) {
  std::set<std::string> baked;
  for (const auto& t : Baked().art.textures) baked.insert(t->name);
  for (const char* scene : {"HomePage", "Scene1", "Scene2"}) {
    SCOPED_TRACE(scene);
    TestFolder data("baked-scene");
    AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.dataDir = data.path().string();
    o.deviceId = "dev-1";
    o.seconds = 1;
    std::ostringstream out, err;
    HeadlessRunner runner(o, out, err);
    std::vector<std::string> names;
    RunnerHooks hooks;
    // `names` is captured by reference and so must outlive the run. Each call replaces the list,
    // so the one from the last call is checked.
    hooks.afterFrame = [&names](Engine& engine) {
      names = engine.textures().Names();
      return true;
    };
    runner.SetHooks(hooks);
    ASSERT_EQ(runner.RunScriptText("(none)", ""), 0) << err.str();
    // If the hook had never been called, the loop below would pass with nothing to check.
    ASSERT_FALSE(names.empty());
    // Checked one way only: a baked picture that this scene does not use is no failure.
    for (const std::string& name : names) EXPECT_TRUE(baked.contains(name)) << name;
  }
}

}  // namespace
}  // namespace swish::testing
