// Writes every generated texture as a PNG and every synthesized clip as a WAV
// into one folder, so the art can be looked at and the sounds listened to:
//   swish_assetdump FOLDER
// It runs the generators themselves, as the build-time baker does.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "assets/BakedAssets.h"

// stb_image_write is not written for -Wextra.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

// 16-bit mono PCM, little-endian like the samples in memory.
bool WriteWav(const fs::path& path, const swish::AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // one channel
  u32(static_cast<uint32_t>(clip.sampleRate));
  u32(static_cast<uint32_t>(clip.sampleRate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(clip.samples.data()), bytes);
  return static_cast<bool>(out);
}

bool WritePng(const fs::path& path, const swish::Texture& t) {
  return stbi_write_png(path.c_str(), t.width, t.height, 4, t.rgba.data(), t.width * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path folder = argv[1];
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot make %s: %s\n", argv[0], argv[1], error.message().c_str());
    return 1;
  }
  const swish::SceneAssetSet assets = swish::GenerateSceneAssets();
  int failed = 0;
  for (const auto& texture : assets.art.textures) {
    const fs::path file = folder / (texture->name + ".png");
    if (!WritePng(file, *texture)) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
      ++failed;
    }
  }
  for (const swish::AudioClip& clip : assets.clips) {
    const fs::path file = folder / (clip.name + ".wav");
    if (!WriteWav(file, clip)) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
      ++failed;
    }
  }
  std::printf("wrote %zu textures and %zu clips into %s\n", assets.art.textures.size(),
              assets.clips.size(), argv[1]);
  return failed == 0 ? 0 : 1;
}
