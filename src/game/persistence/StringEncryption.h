// The save file's cipher: Triple DES (ECB, PKCS #7) under a key derived from the
// device identifier, carried as one line of Base64. The key is never stored, so a
// save only opens on the device that wrote it.
#pragma once

#include <string>
#include <string_view>

namespace swish {

class Platform;

// A cipher outcome that cannot be mistaken for a result: the save store must never
// write or parse a failure's message as if it were data.
struct CipherResult {
  bool ok = false;
  std::string text;   // the result when ok
  std::string error;  // the failure's message otherwise
};

class StringEncryption {
 public:
  // Where `_key` comes from: the device identifier of this platform, read on the
  // first use of the class after binding.
  static void Bind(const Platform& platform);
  static void ResetStatics();

  // The classic interface: the result, or "Wrong Input. " and the failure's message.
  static std::string Encrypt(std::string_view strToEncrypt);
  static std::string Decrypt(std::string_view strEncrypted);
  static std::string Encrypt(std::string_view strToEncrypt, std::string_view strKey);
  static std::string Decrypt(std::string_view strEncrypted, std::string_view strKey);

  // The same work with the failure reported apart from the result.
  static CipherResult TryEncrypt(std::string_view plain, std::string_view strKey);
  static CipherResult TryDecrypt(std::string_view encrypted, std::string_view strKey);

  // The 24-byte EDE key (K1 K2 K1) that `strKey` gives, as 48 hex digits: what
  // `openssl enc -des-ede3 -K` takes to open a save file by hand.
  static std::string KeyHex(std::string_view strKey);

  // The key of this device; empty if unbound.
  static const std::string& key();

  static constexpr std::string_view WRONG_INPUT = "Wrong Input. ";
};

}  // namespace swish
