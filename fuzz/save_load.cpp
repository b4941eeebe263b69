// The save file as the game loads it on start-up: the first line of
// "GameStatus.txt" is Base64 Triple DES cipher text, its plaintext the table.
//
// The first byte of the input picks what the rest is: odd, the file's bytes as
// they stand (cipher text, Base64 and line handling); even, a plaintext that is
// encrypted under the device key first, so the parse behind the cipher is
// reached too. Either way the load must end with a usable store: a lookup
// answers, and a flush writes a file that loads back to the same table.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/Platform.h"
#include "game/persistence/GameData.h"
#include "game/persistence/StringEncryption.h"

namespace {

constexpr const char* DEVICE_ID = "5d41402abc4b2a76b9719d911017c592";

const std::string& Folder() {
  // Never destroyed, so that the clean-up at exit can still read it.
  static const std::string* folder = [] {
    // The store syncs every save to disk; memory-backed files keep runs fast.
    std::string base = std::filesystem::is_directory("/dev/shm")
                           ? std::string("/dev/shm")
                           : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/swish-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    auto* path = new std::string(pattern);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return path;
  }();
  return *folder;
}

void WriteSave(std::string_view bytes) {
  std::ofstream out(Folder() + "/GameStatus.txt", std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace swish;
  if (size == 0) return 0;
  static Platform platform(PlatformSettings{Folder(), DEVICE_ID});
  std::filesystem::remove(Folder() + "/GameStatus.txt.unreadable");
  std::string_view rest = fuzz::Bytes(data + 1, size - 1);
  if (data[0] & 1) {
    WriteSave(rest);
  } else {
    CipherResult cipher = StringEncryption::TryEncrypt(rest, DEVICE_ID);
    fuzz::Check(cipher.ok, "any plaintext encrypts");
    WriteSave(cipher.text + "\n");
  }

  GameData::ResetStatics();
  GameData::Bind(platform, fuzz::QuietLog());
  GameData::HasKey("CupCount");

  // What was kept must survive a save and a new start unchanged. The flag makes
  // the table changed, so that the flush writes (the input may hold it already).
  GameData::SetBool("fuzz.touched", true);
  const std::string loaded = GameData::Serialize();
  fuzz::Check(GameData::Flush(), "a loaded store flushes");
  GameData::ResetStatics();
  GameData::Bind(platform, fuzz::QuietLog());
  GameData::HasKey("CupCount");
  fuzz::Check(!GameData::pendingKeepAside(), "a flushed save loads clean");
  fuzz::Check(GameData::Serialize() == loaded, "a flushed save loads to the same table");
  GameData::ResetStatics();
  return 0;
}
