/*
 * Packs the scene's textures, sprites and sound clips into one little-endian file and gives them
 * back to engines at start-up. The writing side encodes a set, decodes it again as a test and puts
 * the file in place by a rename. The reading side maps the file, checks its header and checksum,
 * and parses the records through a bounds-checked reader. SceneAssetSource holds the result and
 * hands each engine a set of its own; when the file is absent or refused, it generates the same
 * kind of set in process. Encoder and decoder must agree byte for byte, so a change to one needs
 * the same change in the other.
 */
#include "assets/BakedAssets.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "assets/art/SceneArt.h"
#include "assets/audio/SoundEffects.h"
#include "assets/audio/SoundNames.h"
#include "engine/Log.h"

namespace swish {

namespace {

namespace fs = std::filesystem;

constexpr char MAGIC[8] = {'S', 'W', 'B', 'A', 'K', 'E', 'D', '\0'};

// Far above anything the painters make, low enough that no product of them
// overflows; a file past them is corrupt, not ambitious.
constexpr uint32_t MAX_NAME = 256;
// The largest texture is 8192 x 8192 x 4 = 268435456 bytes, which still fits in 32 bits.
constexpr uint32_t MAX_SIDE = 8192;
constexpr uint32_t MAX_SAMPLE_RATE = 384000;
constexpr uint64_t MAX_FILE = uint64_t{1} << 30;

// Every page is read anyway; faulting them in at once is cheaper.
#ifdef MAP_POPULATE
constexpr int PREFAULT = MAP_POPULATE;
#else
constexpr int PREFAULT = 0;
#endif

// Copies the bytes instead of casting the pointer, since p need not be aligned. The loop for other
// hosts starts at the highest byte: 01 02 followed by six zeros gives 0x0201, or 513, either way.
uint64_t LoadLE64(const uint8_t* p) {
  uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, 8);
  } else {
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  }
  return v;
}

// Lowest byte first, whatever the host's order: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Overwrites bytes that `out` must already hold and never grows it. `bytes` is at most 8; with 4,
// only the low 32 bits of v are kept.
void SetLE(std::vector<uint8_t>& out, size_t at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Sets no limit on the name. Reader::Name refuses an empty one or one over MAX_NAME, so such a
// name comes to light when WriteBakedAssetsFile decodes its own output.
void PutName(std::vector<uint8_t>& out, const std::string& name) {
  PutU32(out, static_cast<uint32_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
}

// Reads the payload front to back; every read checks what is left first.
class Reader {
 public:
  // Keeps a view and no copy, so the bytes have to outlive the reader and the spans it hands out.
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Remaining() const { return bytes_.size() - at_; }

  // Compares n with what is left instead of adding it to at_, so a huge n cannot wrap round. On
  // failure the position and `out` stay as they were.
  bool Take(size_t n, std::span<const uint8_t>& out) {
    if (n > Remaining()) return false;
    out = bytes_.subspan(at_, n);
    at_ += n;
    return true;
  }
  bool U8(uint8_t& v) {
    std::span<const uint8_t> b;
    if (!Take(1, b)) return false;
    v = b[0];
    return true;
  }
  bool U32(uint32_t& v) {
    std::span<const uint8_t> b;
    if (!Take(4, b)) return false;
    // Each byte is widened before its shift, as a top byte of 0x80 or more shifted by 24 would not
    // fit in a signed int.
    v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
        static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    return true;
  }
  // Keeps the bit pattern, so FF FF FF FF reads as -1. Negative values pass here and are refused
  // by the range check in ReadSprites.
  bool I32(int32_t& v) {
    uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  // A name of 1 to MAX_NAME bytes.
  bool Name(std::string& out) {
    // A failed read may leave the position past the length field, so callers have to give up at
    // the first false, as they do here.
    uint32_t length = 0;
    std::span<const uint8_t> b;
    if (!U32(length) || length == 0 || length > MAX_NAME || !Take(length, b)) return false;
    out.assign(reinterpret_cast<const char*>(b.data()), b.size());
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// Returns false so that a reader can set the message and leave in one statement.
bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

// Kept apart from the textures so that ReadSprites can look up by name the size a frame must fit
// in.
struct TextureSize {
  int width, height;
};

// Appends to `out` and fills `sizes` for ReadSprites. No memory is set aside from `count`, so a
// count that is too high just ends at the first record the payload cannot supply. A failure leaves
// `out` partly filled, and Decode drops it.
bool ReadTextures(Reader& in, uint32_t count, SceneAssetSet& out,
                  std::map<std::string, TextureSize, std::less<>>& sizes, std::string& error) {
  for (uint32_t i = 0; i < count; ++i) {
    const std::string where = "texture " + std::to_string(i);
    auto t = std::make_shared<Texture>();
    uint32_t width = 0, height = 0;
    uint8_t repeat = 0;
    if (!in.Name(t->name) || !in.U32(width) || !in.U32(height) || !in.U8(repeat))
      return Fail(error, where + ": header cut short or out of range");
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE || repeat > 1)
      return Fail(error, where + " \"" + t->name + "\": size " + std::to_string(width) + "x" +
                             std::to_string(height) + " or repeat flag out of range");
    std::span<const uint8_t> pixels;
    if (!in.Take(size_t{width} * height * 4, pixels))
      return Fail(error, where + " \"" + t->name + "\": pixels run past the end");
    if (!sizes.emplace(t->name, TextureSize{static_cast<int>(width), static_cast<int>(height)})
             .second)
      return Fail(error, where + ": \"" + t->name + "\" appears twice");
    t->width = static_cast<int>(width);
    t->height = static_cast<int>(height);
    t->repeat = repeat != 0;
    // The pixels are copied, so the texture stays valid after the file is unmapped.
    t->rgba.assign(pixels.begin(), pixels.end());
    out.art.textures.push_back(std::move(t));
  }
  return true;
}

// Needs the complete `sizes` from ReadTextures, since a sprite that names an unknown texture is an
// error.
bool ReadSprites(Reader& in, uint32_t count, SceneAssetSet& out,
                 const std::map<std::string, TextureSize, std::less<>>& sizes, std::string& error) {
  std::set<std::pair<std::string, std::string>> seen;
  for (uint32_t i = 0; i < count; ++i) {
    const std::string where = "sprite " + std::to_string(i);
    SpriteEntry s;
    SpriteFrame& f = s.frame;
    if (!in.Name(s.atlas) || !in.Name(s.sprite) || !in.Name(f.textureName) || !in.I32(f.x) ||
        !in.I32(f.y) || !in.I32(f.width) || !in.I32(f.height))
      return Fail(error, where + ": record cut short or out of range");
    auto texture = sizes.find(f.textureName);
    if (texture == sizes.end())
      return Fail(error, where + " \"" + s.sprite + "\": no texture \"" + f.textureName + "\"");
    // In 64 bits, so that no corner can wrap round into the texture.
    const int64_t x = f.x, y = f.y, w = f.width, h = f.height;
    // A frame may touch the edge but not cross it: in a texture 256 wide, x 246 with width 10 ends
    // at 256 and passes, while x 250 ends at 260 and is refused.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > texture->second.width ||
        y + h > texture->second.height)
      return Fail(error, where + " \"" + s.sprite + "\": frame outside \"" + f.textureName + "\"");
    // The key is atlas and sprite together, so two atlases may use the same sprite name.
    if (!seen.emplace(s.atlas, s.sprite).second)
      return Fail(error, where + ": \"" + s.atlas + "/" + s.sprite + "\" appears twice");
    out.art.sprites.push_back(std::move(s));
  }
  return true;
}

bool ReadClips(Reader& in, uint32_t count, SceneAssetSet& out, std::string& error) {
  std::set<std::string, std::less<>> seen;
  for (uint32_t i = 0; i < count; ++i) {
    const std::string where = "clip " + std::to_string(i);
    AudioClip c;
    uint32_t rate = 0, samples = 0;
    if (!in.Name(c.name) || !in.U32(rate) || !in.U32(samples))
      return Fail(error, where + ": header cut short or out of range");
    if (rate == 0 || rate > MAX_SAMPLE_RATE)
      return Fail(error, where + " \"" + c.name + "\": sample rate " + std::to_string(rate));
    if (samples == 0) return Fail(error, where + " \"" + c.name + "\": no samples");
    std::span<const uint8_t> data;
    // Two bytes a sample. Taking them before the resize below means that a false count is refused
    // before any memory is set aside for it.
    if (!in.Take(size_t{samples} * 2, data))
      return Fail(error, where + " \"" + c.name + "\": samples run past the end");
    if (!seen.insert(c.name).second)
      return Fail(error, where + ": \"" + c.name + "\" appears twice");
    c.sampleRate = static_cast<int>(rate);
    c.samples.resize(samples);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(c.samples.data(), data.data(), data.size());
    } else {
      // Puts the low byte first and lets the cast bring back the sign: FE FF becomes 0xFFFE, which
      // is -2.
      for (size_t k = 0; k < samples; ++k)
        c.samples[k] = static_cast<int16_t>(data[2 * k] | data[2 * k + 1] << 8);
    }
    out.clips.push_back(std::move(c));
  }
  return true;
}

}  // namespace

// Sound is made on a second thread while this one paints, so neither side may write to anything
// the other uses. get() waits for the clips and passes on an exception from that thread. Effects
// come before music in the list.
SceneAssetSet GenerateSceneAssets() {
  auto sounds = std::async(std::launch::async, [] {
    std::vector<AudioClip> clips;
    auto add = [&clips](std::vector<sound::SynthClip> made) {
      for (sound::SynthClip& c : made)
        clips.push_back(AudioClip{std::move(c.name), std::move(c.samples), sound::SAMPLE_RATE});
    };
    add(sound::SynthesizeEffects());
    add(sound::SynthesizeMusic());
    return clips;
  });
  SceneAssetSet assets;
  assets.art = GenerateSceneArt();
  assets.clips = sounds.get();
  return assets;
}

// Takes blocks of 32 bytes, one 8-byte word to each lane, then folds the lanes into the sum and
// adds the tail byte by byte: 100 bytes make three blocks and a tail of 4. The result is stored in
// files, so a change to a constant or a step makes files written before it fail their check.
uint64_t BakedAssetsChecksum(std::span<const uint8_t> payload) {
  // Four independent lanes keep the multiplier busy; each step is a bijection
  // of its lane, so a change confined to one word always changes the sum.
  constexpr uint64_t PRIME = 0x100000001b3ull;
  uint64_t lane[4] = {0xcbf29ce484222325ull, 0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full,
                      0x165667b19e3779f9ull};
  const uint8_t* p = payload.data();
  size_t n = payload.size();
  for (; n >= 32; p += 32, n -= 32)
    for (size_t k = 0; k < 4; ++k) lane[k] = std::rotl(lane[k] ^ LoadLE64(p + 8 * k), 29) * PRIME;
  // Starting from the length gives payloads of different sizes different starting sums.
  uint64_t sum = payload.size();
  for (uint64_t l : lane) sum = std::rotl(sum ^ l, 31) * PRIME;
  for (; n > 0; ++p, --n) sum = (sum ^ *p) * PRIME;
  // Folds the high half into the low one. This step can be undone too, so it makes no two sums
  // equal.
  return sum ^ (sum >> 32);
}

// Writes a header with gaps, then textures, sprites and clips in the order Decode reads them, and
// fills the gaps last. It checks nothing itself; values out of range are found on decoding.
std::vector<uint8_t> EncodeBakedAssets(const SceneAssetSet& assets) {
  size_t payloadSize = 0;
  // 13 is the name's length, width and height at 4 bytes each and 1 for the repeat flag: a 2 x 2
  // texture with a one-letter name takes 13 + 1 + 16 = 30 bytes. These sums only size the reserve.
  for (const auto& t : assets.art.textures) payloadSize += 13 + t->name.size() + t->rgba.size();
  // 28 is three name lengths and four frame numbers, 4 bytes each.
  for (const SpriteEntry& s : assets.art.sprites)
    payloadSize += 28 + s.atlas.size() + s.sprite.size() + s.frame.textureName.size();
  // 12 is the name's length, the sample rate and the sample count.
  for (const AudioClip& c : assets.clips) payloadSize += 12 + c.name.size() + 2 * c.samples.size();

  std::vector<uint8_t> out;
  out.reserve(BAKED_ASSETS_HEADER_SIZE + payloadSize);
  // The header's payload length and checksum are filled in at the end.
  out.resize(BAKED_ASSETS_HEADER_SIZE);
  std::memcpy(out.data(), MAGIC, sizeof MAGIC);
  // The version is at byte 8, the three counts at 12, 16 and 20, and the length and checksum at 24
  // and 32. Decode relies on these places.
  SetLE(out, 8, BAKED_ASSETS_VERSION, 4);
  SetLE(out, 12, assets.art.textures.size(), 4);
  SetLE(out, 16, assets.art.sprites.size(), 4);
  SetLE(out, 20, assets.clips.size(), 4);
  for (const auto& t : assets.art.textures) {
    PutName(out, t->name);
    PutU32(out, static_cast<uint32_t>(t->width));
    PutU32(out, static_cast<uint32_t>(t->height));
    out.push_back(t->repeat ? 1 : 0);
    out.insert(out.end(), t->rgba.begin(), t->rgba.end());
  }
  for (const SpriteEntry& s : assets.art.sprites) {
    PutName(out, s.atlas);
    PutName(out, s.sprite);
    PutName(out, s.frame.textureName);
    for (int v : {s.frame.x, s.frame.y, s.frame.width, s.frame.height})
      PutU32(out, static_cast<uint32_t>(v));
  }
  for (const AudioClip& c : assets.clips) {
    PutName(out, c.name);
    PutU32(out, static_cast<uint32_t>(c.sampleRate));
    PutU32(out, static_cast<uint32_t>(c.samples.size()));
    if constexpr (std::endian::native == std::endian::little) {
      const auto* raw = reinterpret_cast<const uint8_t*>(c.samples.data());
      out.insert(out.end(), raw, raw + 2 * c.samples.size());
    } else {
      for (int16_t v : c.samples) {
        out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v)));
        out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
      }
    }
  }
  // Taken after the last append, since growth could move the buffer and leave the span dangling.
  // The sum covers the payload alone, so filling in the header afterwards does not change it.
  std::span<const uint8_t> payload(out.data() + BAKED_ASSETS_HEADER_SIZE,
                                   out.size() - BAKED_ASSETS_HEADER_SIZE);
  const uint64_t checksum = BakedAssetsChecksum(payload);
  SetLE(out, 24, payload.size(), 8);
  SetLE(out, 32, checksum, 8);
  return out;
}

namespace {

// Parses bytes whose header already passed; the checksum is only worked out
// when asked, since a mapped file is summed once and decoded once per engine.
std::optional<SceneAssetSet> Decode(std::span<const uint8_t> bytes, bool sum, std::string& error) {
  // Has to be first: the checks below read at fixed places in the header.
  if (bytes.size() < BAKED_ASSETS_HEADER_SIZE) {
    error = "shorter than its header (" + std::to_string(bytes.size()) + " bytes)";
    return std::nullopt;
  }
  if (std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
    error = "not a baked asset file";
    return std::nullopt;
  }
  Reader header(bytes.subspan(8, BAKED_ASSETS_HEADER_SIZE - 8));
  uint32_t version = 0, textures = 0, sprites = 0, clips = 0;
  // The results can be ignored, because the size check above means these four reads have their
  // bytes.
  header.U32(version);
  header.U32(textures);
  header.U32(sprites);
  header.U32(clips);
  const uint64_t length = LoadLE64(bytes.data() + 24), checksum = LoadLE64(bytes.data() + 32);
  // Checked before the payload is touched, as another version may lay out its records differently.
  if (version != BAKED_ASSETS_VERSION) {
    error = "version " + std::to_string(version) + ", this build reads " +
            std::to_string(BAKED_ASSETS_VERSION);
    return std::nullopt;
  }
  std::span<const uint8_t> payload = bytes.subspan(BAKED_ASSETS_HEADER_SIZE);
  // An exact match is asked for, so both a file cut short and one with bytes added are refused
  // before the sum is worked out.
  if (length != payload.size()) {
    error = "payload of " + std::to_string(payload.size()) + " bytes, the header says " +
            std::to_string(length);
    return std::nullopt;
  }
  if (sum && checksum != BakedAssetsChecksum(payload)) {
    error = "checksum does not match the contents";
    return std::nullopt;
  }
  SceneAssetSet assets;
  std::map<std::string, TextureSize, std::less<>> sizes;
  Reader in(payload);
  if (!ReadTextures(in, textures, assets, sizes, error) ||
      !ReadSprites(in, sprites, assets, sizes, error) || !ReadClips(in, clips, assets, error))
    return std::nullopt;
  // Bytes left over mean that the header's counts and the payload do not agree, even though every
  // record parsed.
  if (in.Remaining() != 0) {
    error = std::to_string(in.Remaining()) + " bytes after the last clip";
    return std::nullopt;
  }
  return assets;
}

}  // namespace

// The entry for bytes not yet checked, so the checksum is always worked out. On failure the result
// is empty and `error` says why.
std::optional<SceneAssetSet> DecodeBakedAssets(std::span<const uint8_t> bytes, std::string& error) {
  return Decode(bytes, true, error);
}

bool WriteBakedAssetsFile(const std::string& path, const SceneAssetSet& assets,
                          std::string& error) {
  std::vector<uint8_t> bytes = EncodeBakedAssets(assets);
  // A file the game would refuse is a fault of the painters: stop the build on
  // it rather than ship a start-up that always falls back.
  std::string invalid;
  if (!DecodeBakedAssets(bytes, invalid)) return Fail(error, "encoded file is invalid: " + invalid);
  std::error_code ec;
  const fs::path target(path);
  // An error here is not looked at, since the fopen below then fails and reports it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Written next to the target so that the rename stays in one folder. A reader then finds the old
  // file or the whole new one, never part of one.
  const std::string temporary = path + ".tmp";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return Fail(error, "cannot create " + temporary + ": " + std::strerror(errno));
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, as buffered bytes may only reach the disk here.
  written = std::fclose(f) == 0 && written;
  if (!written) {
    fs::remove(temporary, ec);
    return Fail(error, "cannot write " + temporary);
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return Fail(error, "cannot rename " + temporary + " to " + path);
  }
  return true;
}

// Does not report failure to the caller: a file that is absent gives an info line, one that cannot
// be used gives an error line, and both end with a generated set in kept_.
SceneAssetSource SceneAssetSource::Open(const std::string& path, Log& log) {
  SceneAssetSource source;
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) {
    log.Info("assets: " +
             (path.empty() ? "no baked asset file named" : "no baked asset file at " + path) +
             "; painting and synthesizing them in process");
    source.kept_ = GenerateSceneAssets();
    return source;
  }
  // Mapped rather than read: the pages come straight from the page cache, and
  // the first engine's copies are made from them with no buffer in between.
  std::string error;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // An empty file is not mapped, since mmap refuses a length of zero. Decode then gets no bytes
  // and reports it as shorter than its header.
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
  } else if (static_cast<uint64_t>(st.st_size) > MAX_FILE) {
    error = "larger than any bake";
  } else if (st.st_size > 0) {
    void* at =
        ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | PREFAULT, fd, 0);
    if (at == MAP_FAILED) {
      error = std::string("cannot map it: ") + std::strerror(errno);
    } else {
      source.mapped_ = static_cast<const uint8_t*>(at);
      source.mappedSize_ = static_cast<size_t>(st.st_size);
    }
  }
  // The mapping stays valid after the descriptor is closed; only munmap ends it.
  if (fd >= 0) ::close(fd);
  if (error.empty())
    source.checked_ =
        Decode(std::span<const uint8_t>(source.mapped_, source.mappedSize_), true, error);
  source.fromFile_ = source.checked_.has_value();
  if (!source.checked_) {
    log.Error("assets: baked asset file " + path + " unusable (" + error +
              "); painting and synthesizing them in process");
    // The mapping has to go, because Copy looks at mapped_ before kept_ and would decode the
    // refused file again.
    source.Unmap();
    source.kept_ = GenerateSceneAssets();
  }
  return source;
}

// The mapping's pointer and size are taken out of `other`, so only one of the two destructors
// unmaps it. `other` gives up its mutex too and is fit only to be destroyed.
SceneAssetSource::SceneAssetSource(SceneAssetSource&& other) noexcept
    : fromFile_(other.fromFile_),
      mapped_(std::exchange(other.mapped_, nullptr)),
      mappedSize_(std::exchange(other.mappedSize_, 0)),
      checked_(std::move(other.checked_)),
      mutex_(std::move(other.mutex_)),
      kept_(std::move(other.kept_)) {}

SceneAssetSource::~SceneAssetSource() {
  Unmap();
}

// Const because Copy, itself const, lets the file go through it. Clearing the pointer makes a
// second call do nothing. Copy calls it with the mutex held; Open and the destructor have the
// object to themselves.
void SceneAssetSource::Unmap() const {
  if (mapped_) ::munmap(const_cast<uint8_t*>(mapped_), mappedSize_);
  mapped_ = nullptr;
  mappedSize_ = 0;
}

// The first call after a good open moves out the set decoded there, the second decodes the mapping
// into kept_ and unmaps it, and later ones copy kept_. Without a usable file every call copies
// kept_. The lock is held throughout, so engines starting together wait and the second decode
// happens once.
SceneAssetSet SceneAssetSource::Copy() const {
  std::lock_guard lock(*mutex_);
  if (checked_) {
    SceneAssetSet first = std::move(*checked_);
    // An optional that was moved from still holds a value, so without the reset the next call
    // would hand out the emptied set.
    checked_.reset();
    return first;
  }
  if (mapped_) {
    // A second engine: decode once more to keep a set that later engines copy
    // (cheaper than decoding each time) and let the file go. It was summed when
    // opened, and the bake replaces it by a rename, so the mapped pages are
    // those; the records are still checked as they are read.
    std::string error;
    auto again = Decode(std::span<const uint8_t>(mapped_, mappedSize_), false, error);
    kept_ = again ? std::move(*again) : GenerateSceneAssets();
    Unmap();
  }
  SceneAssetSet copy;
  // The textures sit behind shared pointers, so copying the list would share them. Each one is
  // copied, and an engine that changes its textures does not touch another's.
  for (const auto& t : kept_.art.textures)
    copy.art.textures.push_back(std::make_shared<Texture>(*t));
  copy.art.sprites = kept_.art.sprites;
  copy.clips = kept_.clips;
  return copy;
}

}  // namespace swish
