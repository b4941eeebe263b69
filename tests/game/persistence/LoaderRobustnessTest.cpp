// Random and mutated bytes through every loader: none may crash, and what the
// save parser accepts as clean must write back to the same table.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "SaveFixture.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/GameData.h"
#include "game/persistence/SaveRecords.h"
#include "game/persistence/StringEncryption.h"

namespace swish::testing {
namespace {

// Works on its own copy and makes one to six edits, each an insertion, a deletion or an overwrite
// with a character from the formats' own separators, digits, type names and line ends, so most
// results stay close enough to valid text to get deep into a parser.
std::string Mutate(std::string text, std::mt19937& rng) {
  static const std::string alphabet =
      " :;\\#,.-0123456789eE<>/=\"TrueFalseSystem.Int32\r\n\x80\xe7";
  std::uniform_int_distribution<int> edits(1, 6);
  for (int n = edits(rng); n > 0; --n) {
    // The upper bound is the size itself, not the last index, so an insertion can append. For a
    // text of 3 characters the position is 0 to 3; at 3 the deletion and the overwrite are
    // skipped, because no character stands there.
    size_t at = text.empty() ? 0 : std::uniform_int_distribution<size_t>(0, text.size())(rng);
    char c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
    switch (rng() % 3) {
      case 0:
        text.insert(at, 1, c);
        break;
      case 1:
        if (at < text.size()) text.erase(at, 1);
        break;
      default:
        if (at < text.size()) text[at] = c;
        break;
    }
  }
  return text;
}

class LoaderRobustnessTest : public SaveFixture {};

TEST_F(LoaderRobustnessTest, MutatedInputsNeverBreakTheLoaders) {
  log_.SetMinimumEchoLevel(LogLevel::Error);
  std::mt19937 rng(12345);
  const std::string plain =
      "CupCount : 3 : System.Int32 ; Sound : True : System.Boolean ; name : a\\:b : "
      "System.String ; f : 0.5 : System.Single";
  const std::string history = "Player,40,0.5,52#Player,12,0.25,9";
  const std::string roster =
      "<computers><computer1 playerName=\"A\" shootNormalCount=\"3\"/><computer2/></computers>";
  const std::string cipher = StringEncryption::Encrypt(plain, DEVICE_ID);

  // A round tries one mutated input on each loader. The store is static, so it is reset, bound and
  // emptied first; otherwise entries from the previous round would mix into this one.
  for (int round = 0; round < 3000; ++round) {
    const std::string text = Mutate(plain, rng);
    GameData::ResetStatics();
    GameData::Bind(platform_, log_);
    GameData::DeleteAll();
    // Zero means that nothing was found damaged, and only then is the round trip checked. The
    // written text is compared with a second writing, not with the input, which may be spaced or
    // ordered differently.
    if (GameData::Deserialize(text) == 0) {
      const std::string written = GameData::Serialize();
      GameData::DeleteAll();
      ASSERT_EQ(GameData::Deserialize(written), 0) << text;
      ASSERT_EQ(GameData::Serialize(), written) << text;
    }
    // These results are dropped: for the three parsers, returning at all is the check.
    SaveRecords::ParseScoreHistory(Mutate(history, rng), nullptr);
    DataManager::ParseThreePointData(Mutate(roster, rng), nullptr);
    DataManager::ParseTitleModel(Mutate(roster, rng), nullptr);
    CipherResult result = StringEncryption::TryDecrypt(Mutate(cipher, rng), DEVICE_ID);
    // A changed cipher text may still decrypt, but a refusal has to say why.
    ASSERT_TRUE(result.ok || !result.error.empty());
  }
}

TEST_F(LoaderRobustnessTest, AnyTextRoundTripsAsKeyAndValue) {
  std::mt19937 rng(777);
  const std::string alphabet = " :;\\ab\xe7\x8e\xa9";
  for (int round = 0; round < 2000; ++round) {
    std::string key, value;
    // Lengths run from 0 to 7, so empty keys and values occur too. The high bytes are drawn
    // singly, which also gives text that is not valid UTF-8.
    for (int n = rng() % 8; n > 0; --n) key += alphabet[rng() % alphabet.size()];
    for (int n = rng() % 8; n > 0; --n) value += alphabet[rng() % alphabet.size()];
    GameData::DeleteAll();
    GameData::SetString(key, value);
    const std::string written = GameData::Serialize();
    GameData::DeleteAll();
    ASSERT_EQ(GameData::Deserialize(written), 0) << "[" << key << "] [" << value << "]";
    ASSERT_EQ(GameData::GetString(key), value) << "[" << key << "] [" << value << "]";
  }
}

}  // namespace
}  // namespace swish::testing
