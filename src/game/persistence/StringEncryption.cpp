/*
 * Encrypts text to Base64 and back with Triple DES in ECB mode, under a key derived by MD5 from a
 * string. TryEncrypt and TryDecrypt chain the steps and stop at the first failure with its reason;
 * Encrypt and Decrypt fold that result into a single string. Without a key argument the device
 * identifier of the bound platform is used, read once and kept until Bind or ResetStatics.
 */
#include "game/persistence/StringEncryption.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Platform.h"

namespace swish {
namespace {

// Borrowed, so the platform must outlive its use here.
const Platform* boundPlatform = nullptr;
std::optional<std::string> _key;

using Key = std::array<unsigned char, 24>;

std::string OpenSslMessage(std::string_view what) {
  std::string message(what);
  // Takes the oldest entry of OpenSSL's error queue; the rest is cleared below so that it cannot
  // turn up in the message of a later failure.
  if (unsigned long code = ERR_get_error(); code != 0) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    message += ": ";
    message += buffer;
  }
  ERR_clear_error();
  return message;
}

// The identifier as 7-bit ASCII, one byte per character: a character outside
// ASCII (a UTF-8 sequence, or a byte that starts none) becomes "?".
std::string AsciiBytes(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
      ascii += static_cast<char>(lead);
      continue;
    }
    ascii += '?';
    // The lead byte tells how many continuation bytes belong to the character, so the two bytes C3
    // A9 give one "?". The loop stops at a byte that is no continuation, which keeps a cut-off
    // sequence from swallowing the ASCII character after it.
    size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    while (following-- > 0 && i < text.size() &&
           (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
      ++i;
  }
  return ascii;
}

// MD5 of the identifier's ASCII bytes is a two-key EDE key; OpenSSL's three-key
// cipher takes it as K1 K2 K1.
std::optional<Key> DeriveKey(std::string_view strKey, std::string& error) {
  const std::string ascii = AsciiBytes(strKey);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(ascii.data(), ascii.size(), digest, &length, EVP_md5(), nullptr) != 1 ||
      length != 16) {
    error = OpenSslMessage("MD5 failed");
    return std::nullopt;
  }
  Key key{};
  for (int i = 0; i < 16; ++i) key[i] = digest[i];
  // Bytes 0 to 7 of the digest are repeated as bytes 16 to 23, the third part of the key.
  for (int i = 0; i < 8; ++i) key[16 + i] = digest[i];
  return key;
}

// Lets the unique_ptr in RunCipher free the context on every early return.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<std::vector<unsigned char>> RunCipher(const Key& key, bool encrypt,
                                                    const unsigned char* in, size_t inLength,
                                                    std::string& error) {
  // OpenSSL takes lengths as int; the margin of 16 keeps the size of the output buffer within that
  // range as well.
  if (inLength > static_cast<size_t>(std::numeric_limits<int>::max()) - 16) {
    error = "input too long";
    return std::nullopt;
  }
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) {
    error = OpenSslMessage("no cipher context");
    return std::nullopt;
  }
  if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_ecb(), nullptr, key.data(), nullptr,
                        encrypt ? 1 : 0) != 1) {
    error = OpenSslMessage("cipher set-up failed");
    return std::nullopt;
  }
  // With padding on, encryption adds 1 to 8 bytes: 5 bytes become 8, and 8 become 16. Decryption
  // checks and removes them.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  std::vector<unsigned char> out(inLength + 16);
  int written = 0;
  int last = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in, static_cast<int>(inLength)) != 1) {
    error = OpenSslMessage(encrypt ? "encryption failed" : "decryption failed");
    return std::nullopt;
  }
  // Has to follow the update and writes behind its output. When decrypting, the padding is checked
  // here, so a wrong key usually shows up at this step, though by chance it may pass.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
    error = OpenSslMessage(encrypt ? "encryption failed" : "bad padding after decryption");
    return std::nullopt;
  }
  out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
  return out;
}

bool IsBase64Char(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

// EVP_DecodeBlock is lenient (it skips white space and keeps the padding's zero
// bytes), so the text is checked to be strict Base64 first.
std::optional<std::vector<unsigned char>> DecodeBase64(std::string_view text, std::string& error) {
  if (text.size() % 4 != 0) {
    error = "invalid Base64: length is not a multiple of 4";
    return std::nullopt;
  }
  // Only the last two places may hold "="; one anywhere else is refused by the loop below, as in
  // "QQ=Q".
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  for (size_t i = 0; i < text.size() - padding; ++i) {
    if (!IsBase64Char(static_cast<unsigned char>(text[i]))) {
      error = "invalid Base64 character at " + std::to_string(i);
      return std::nullopt;
    }
  }
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "input too long";
    return std::nullopt;
  }
  std::vector<unsigned char> out(text.size() / 4 * 3 + 1);
  int length = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size()));
  if (length < 0 || static_cast<size_t>(length) < padding) {
    error = "invalid Base64";
    return std::nullopt;
  }
  // EVP_DecodeBlock counts three bytes for each group of four characters, padding included: "QUI="
  // reports 3 and one is taken off, leaving the two bytes of "AB".
  out.resize(static_cast<size_t>(length) - padding);
  return out;
}

std::string EncodeBase64(const std::vector<unsigned char>& bytes) {
  // Each started group of three bytes takes four characters, so 8 bytes need 12. The extra one is
  // for the zero byte EVP_EncodeBlock writes at the end, which the resize removes.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                               static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(length));
  return out;
}

// Callers of the plain string functions can recognise a failure only by the WRONG_INPUT prefix.
std::string Classic(const CipherResult& result) {
  return result.ok ? result.text : std::string(StringEncryption::WRONG_INPUT) + result.error;
}

}  // namespace

void StringEncryption::Bind(const Platform& platform) {
  boundPlatform = &platform;
  // Drops the kept key, so the next use reads the identifier of the new platform.
  _key.reset();
}

void StringEncryption::ResetStatics() {
  boundPlatform = nullptr;
  _key.reset();
}

const std::string& StringEncryption::key() {
  if (!_key) {
    if (!boundPlatform) {
      // The empty string is not stored in _key, so a Bind after this call still takes effect.
      static const std::string none;
      return none;
    }
    _key = boundPlatform->deviceUniqueIdentifier();
  }
  return *_key;
}

CipherResult StringEncryption::TryEncrypt(std::string_view plain, std::string_view strKey) {
  CipherResult result;
  auto key = DeriveKey(strKey, result.error);
  if (!key) return result;
  auto bytes = RunCipher(*key, true, reinterpret_cast<const unsigned char*>(plain.data()),
                         plain.size(), result.error);
  if (!bytes) return result;
  result.text = EncodeBase64(*bytes);
  result.ok = true;
  return result;
}

CipherResult StringEncryption::TryDecrypt(std::string_view encrypted, std::string_view strKey) {
  CipherResult result;
  auto key = DeriveKey(strKey, result.error);
  if (!key) return result;
  auto cipherBytes = DecodeBase64(encrypted, result.error);
  if (!cipherBytes) return result;
  // DES works on blocks of 8 bytes and padding makes even an empty text one block, so neither an
  // empty input nor one of 12 bytes can come from TryEncrypt.
  if (cipherBytes->empty() || cipherBytes->size() % 8 != 0) {
    result.error = "cipher text of " + std::to_string(cipherBytes->size()) +
                   " bytes is not a whole number of blocks";
    return result;
  }
  auto bytes = RunCipher(*key, false, cipherBytes->data(), cipherBytes->size(), result.error);
  if (!bytes) return result;
  result.text.assign(bytes->begin(), bytes->end());
  result.ok = true;
  return result;
}

std::string StringEncryption::Encrypt(std::string_view strToEncrypt) {
  return Encrypt(strToEncrypt, key());
}

std::string StringEncryption::Decrypt(std::string_view strEncrypted) {
  return Decrypt(strEncrypted, key());
}

std::string StringEncryption::Encrypt(std::string_view strToEncrypt, std::string_view strKey) {
  return Classic(TryEncrypt(strToEncrypt, strKey));
}

std::string StringEncryption::Decrypt(std::string_view strEncrypted, std::string_view strKey) {
  return Classic(TryDecrypt(strEncrypted, strKey));
}

// Gives 48 digits for the 24 key bytes, the last 16 repeating the first 16, or an empty string
// when the key could not be derived.
std::string StringEncryption::KeyHex(std::string_view strKey) {
  std::string error;
  auto key = DeriveKey(strKey, error);
  if (!key) return {};
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char b : *key) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

}  // namespace swish
