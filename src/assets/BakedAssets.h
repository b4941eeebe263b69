// The generated art and sound baked into one file by a build step
// (tools/assetbake), so that a start reads them instead of painting and
// synthesizing them again. The painters and synthesizers stay the source of
// truth: the file is only ever their output, and without a whole file the
// game makes everything in process.
//
// Layout, little-endian throughout:
//   header  "SWBAKED\0", u32 version, u32 texture count, u32 sprite count,
//           u32 clip count, u64 payload length, u64 payload checksum
//   payload textures: name, u32 width, u32 height, u8 repeat, width×height×4 bytes
//           sprites:  atlas, sprite, texture name, i32 x, y, width, height
//           clips:    name, u32 sample rate, u32 sample count, i16 samples
//   where a name is a u32 length and that many bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assets/art/ArtPieces.h"
#include "engine/audio/AudioSystem.h"

namespace swish {

class Log;

inline constexpr uint32_t BAKED_ASSETS_VERSION = 1;
inline constexpr size_t BAKED_ASSETS_HEADER_SIZE = 40;
// The baked file's name in an installed game's asset folder.
inline constexpr const char* BAKED_ASSETS_NAME = "baked.bin";

struct SceneAssetSet {
  GeneratedArt art;
  std::vector<AudioClip> clips;
};

// Runs every painter and synthesizer (the sounds beside the art).
SceneAssetSet GenerateSceneAssets();

std::vector<uint8_t> EncodeBakedAssets(const SceneAssetSet& assets);

// The assets in bytes, or nothing (and why, in error) unless bytes are one
// whole file of this version whose every record lies inside it.
std::optional<SceneAssetSet> DecodeBakedAssets(std::span<const uint8_t> bytes, std::string& error);

// The checksum the header holds for a payload.
uint64_t BakedAssetsChecksum(std::span<const uint8_t> payload);

// Writes through a temporary file and a rename, so a reader never sees half a
// file.
bool WriteBakedAssetsFile(const std::string& path, const SceneAssetSet& assets, std::string& error);

// Where an engine's assets come from, opened once per process: the baked file
// at a path, mapped and checked whole, or, when the path is empty or names no
// file, the generators' output. A file that is there but unreadable or not
// whole is one error in the log, and the generators stand in for it.
class SceneAssetSource {
 public:
  static SceneAssetSource Open(const std::string& path, Log& log);
  SceneAssetSource(SceneAssetSource&& other) noexcept;
  SceneAssetSource& operator=(SceneAssetSource&&) = delete;
  ~SceneAssetSource();

  // A fresh copy of every asset, for one engine to own. Thread-safe.
  SceneAssetSet Copy() const;
  bool FromBakedFile() const { return fromFile_; }

 private:
  SceneAssetSource() = default;
  void Unmap() const;

  bool fromFile_ = false;
  mutable const uint8_t* mapped_ = nullptr;
  mutable size_t mappedSize_ = 0;
  // The decode that checked the file is the first engine's copy; the file is
  // kept mapped until a second engine asks.
  mutable std::optional<SceneAssetSet> checked_;
  mutable std::unique_ptr<std::mutex> mutex_ = std::make_unique<std::mutex>();
  // What later engines copy: the generators' output, or the file's once decoded.
  mutable SceneAssetSet kept_;
};

// One engine's assets from a source opened for it alone.
inline SceneAssetSet LoadOrGenerateSceneAssets(const std::string& path, Log& log) {
  return SceneAssetSource::Open(path, log).Copy();
}

}  // namespace swish
