/*
 * Pins the text format of StringEncryption and how a device identifier becomes its key. Results
 * are decoded by a small local Base64 reader, to see raw bytes and blocks, or handed back for
 * decryption. Keys are passed as arguments except in the bound-identifier test, which clears the
 * static key before and after itself so that it does not depend on test order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Platform.h"
#include "game/persistence/StringEncryption.h"

namespace swish::testing {
namespace {

constexpr const char* KEY = "device-a";

std::string Base64Decoded(const std::string& text) {
  // Every test text here is valid Base64 produced by the cipher itself.
  static const std::string alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int bits = 0, buffer = 0;
  for (char c : text) {
    if (c == '=') break;
    buffer = (buffer << 6) | static_cast<int>(alphabet.find(c));
    bits += 6;
    // A byte leaves once eight bits are waiting: two characters bring 12, so one byte goes out and
    // 4 bits stay. Bits already used remain higher up in buffer, and the 0xFF mask cuts them away.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

TEST(StringEncryption, CipherTextSizeFollowsPaddingRule) {
  for (size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 100u}) {
    std::string plain(n, 'x');
    CipherResult result = StringEncryption::TryEncrypt(plain, KEY);
    ASSERT_TRUE(result.ok) << result.error;
    // Padding is added even after a full block: 7 characters take 8 bytes, but 8 take 16. Base64
    // then spends four characters on each three bytes begun, so 8 bytes give 12 characters and 16
    // give 24.
    size_t bytes = 8 * (n / 8 + 1);
    EXPECT_EQ(result.text.size(), 4 * ((bytes + 2) / 3)) << "n=" << n;
    EXPECT_EQ(Base64Decoded(result.text).size(), bytes) << "n=" << n;
    EXPECT_EQ(result.text.find('\n'), std::string::npos);
    EXPECT_EQ(StringEncryption::Decrypt(result.text, KEY), plain);
  }
  EXPECT_EQ(StringEncryption::Encrypt("", KEY).size(), 12u);
  EXPECT_EQ(StringEncryption::Encrypt("12345678", KEY).size(), 24u);
}

TEST(StringEncryption, EqualBlocksGiveEqualCipherBlocks) {
  std::string cipher = Base64Decoded(StringEncryption::Encrypt("ABCDEFGHABCDEFGH", KEY));
  // Two equal text blocks plus one block of padding. The first two must match, so a block's cipher
  // does not depend on its position.
  ASSERT_EQ(cipher.size(), 24u);
  EXPECT_EQ(cipher.substr(0, 8), cipher.substr(8, 8));
  EXPECT_NE(cipher.substr(0, 8), cipher.substr(16, 8));
}

TEST(StringEncryption, Utf8TextRoundTripsByteForByte) {
  const std::string plain = "玩家1 : 12 : System.Int32 ; 玩家2 : 9 : System.Int32";
  EXPECT_EQ(StringEncryption::Decrypt(StringEncryption::Encrypt(plain, KEY), KEY), plain);
  EXPECT_NE(StringEncryption::Encrypt("玩家1", KEY), StringEncryption::Encrypt("玩家2", KEY));
}

TEST(StringEncryption, BadInputFailsApartFromTheResult) {
  const std::string good = StringEncryption::Encrypt("Sound : True : System.Boolean", KEY);
  // The good text is 44 characters for 32 bytes. Cutting 12 leaves valid Base64 for 24 bytes,
  // whole blocks again, so the missing padding is what gives that case away. The binary case
  // states its length because it starts with a zero byte.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"not Base64", "abc!"},
      {"length not a multiple of 4", good.substr(0, good.size() - 1)},
      {"truncated by a block", good.substr(0, good.size() - 12)},
      {"seven bytes", "QUJDREVGRw=="},
      {"padding only", "===="},
      {"inner white space", good.substr(0, 8) + " " + good.substr(9)},
      {"binary", std::string("\x00\xff\x80\x01", 4)},
  };
  for (const Case& c : cases) {
    CipherResult result = StringEncryption::TryDecrypt(c.text, KEY);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_FALSE(result.error.empty()) << c.what;
    // Decrypt returns no flag, so a failure shows as a prefix of its text; rfind at position 0
    // tests just the start.
    EXPECT_EQ(StringEncryption::Decrypt(c.text, KEY).rfind("Wrong Input. ", 0), 0u) << c.what;
  }
}

TEST(StringEncryption, AnotherDeviceCannotOpenTheText) {
  const std::string plain = "isFirst : False : System.Boolean ; Sound : True : System.Boolean";
  const std::string cipher = StringEncryption::Encrypt(plain, "device-a");
  CipherResult other = StringEncryption::TryDecrypt(cipher, "device-b");
  // A wrong key can by chance leave a valid ending, so ok alone is not checked, but success with
  // the original text is ruled out.
  EXPECT_FALSE(other.ok && other.text == plain);
}

TEST(StringEncryption, KeyIsTheBoundDeviceIdentifier) {
  StringEncryption::ResetStatics();
  EXPECT_EQ(StringEncryption::key(), "");
  Platform platform{PlatformSettings{"", "machine-42"}};
  StringEncryption::Bind(platform);
  EXPECT_EQ(StringEncryption::key(), "machine-42");
  EXPECT_EQ(StringEncryption::Decrypt(StringEncryption::Encrypt("hello")), "hello");
  EXPECT_EQ(StringEncryption::Decrypt(StringEncryption::Encrypt("hello", "machine-42")), "hello");
  // MD5("machine-42") as K1 K2, then K1 again.
  std::string hex = StringEncryption::KeyHex("machine-42");
  // 48 hex digits are 24 bytes: the 16 of the MD5 and its first 8 again.
  ASSERT_EQ(hex.size(), 48u);
  EXPECT_EQ(hex.substr(32), hex.substr(0, 16));
  StringEncryption::ResetStatics();
}

// The key is taken from the identifier as 7-bit ASCII, one byte per character,
// so a character outside ASCII counts as "?", whatever its UTF-8 length.
TEST(StringEncryption, KeyReadsTheIdentifierAsAsciiOneBytePerCharacter) {
  struct Case {
    const char* identifier;
    const char* asAscii;
  };
  for (const Case& c : {Case{"d\xC3\xA9v-1", "d?v-1"},           // é, two bytes
                        Case{"\xE8\xAE\xBE\xE5\xA4\x87", "??"},  // 设备, three bytes each
                        Case{"x\xF0\x9F\x8F\x80", "x?"},         // a four-byte emoji
                        Case{"a\x80\xFFz", "a??z"},              // bytes that start nothing
                        Case{"end\xC3", "end?"}}) {              // a cut-off sequence
    SCOPED_TRACE(c.asAscii);
    EXPECT_EQ(StringEncryption::KeyHex(c.identifier), StringEncryption::KeyHex(c.asAscii));
  }
  EXPECT_NE(StringEncryption::KeyHex("d\xC3\xA9v-1"), StringEncryption::KeyHex("dv-1"));
}

}  // namespace
}  // namespace swish::testing
