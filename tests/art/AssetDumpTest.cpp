// Writes every generated texture as a PNG and every clip as a WAV under the
// build folder (art_review/), so the art can be looked at and listened to.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "scenes/SceneBuilders.h"
#include "assets/audio/SoundNames.h"

// Static, so this copy of the writer cannot clash with the renderer's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace swish {
namespace {

namespace fs = std::filesystem;

// Writes a 44-byte header and then the samples as they lie in memory. The integers go out in the
// host's byte order, and WAV wants the low byte first, so this needs a little-endian host.
bool WriteWav(const fs::path& path, const AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes. Five samples make 10 data bytes, so 46 is
  // written here and the file is 54 bytes long.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // The format chunk is 16 bytes: PCM, one channel, the rate, bytes per second, bytes per frame
  // and bits per sample. The fields must stay in this order and width.
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(clip.sampleRate));
  u32(static_cast<uint32_t>(clip.sampleRate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(clip.samples.data()), bytes);
  // A failed open or write leaves the stream failed, so this one test covers the writes above.
  return static_cast<bool>(out);
}

TEST(AssetDump, WritesEveryTextureAndClipForReview) {
  Engine engine;
  engine.log().SetEchoToStderr(false);
  RegisterSceneAssets(engine);
  fs::path dir = fs::path(SWISH_BINARY_DIR) / "art_review";
  fs::create_directories(dir);
  auto names = engine.textures().Names();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    auto t = engine.textures().Get(name);
    fs::path file = dir / (name + ".png");
    EXPECT_NE(stbi_write_png(file.c_str(), t->width, t->height, 4, t->rgba.data(), t->width * 4), 0)
        << file;
    EXPECT_GT(fs::file_size(file), 100u);
  }
  for (std::string_view name : sound::ALL_CLIPS) {
    auto clip = engine.audio().GetClip(name);
    ASSERT_TRUE(clip) << name;
    fs::path file = dir / (std::string(name) + ".wav");
    EXPECT_TRUE(WriteWav(file, *clip)) << file;
    // WriteWav's stream was closed on return, so the size on disk is final.
    EXPECT_EQ(fs::file_size(file), 44 + clip->samples.size() * 2);
  }
}

}  // namespace
}  // namespace swish
