/*
 * Checks three small vocabulary pieces without starting an engine: the text of enum members, the
 * texts chosen by language, and the dictionary that enumerates in addition order. The language
 * tests work through the static Config::Language, which outlives a test, so whoever sets it puts
 * it back with Config::ResetStatics. The dictionary tests use plain ints for order and sorting,
 * and shared pointers for the round tables, where two tables hold the same record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "game/core/Config.h"
#include "game/core/GameEnums.h"
#include "game/core/LanguageConfig.h"
#include "game/core/OrderedDictionary.h"

namespace swish::testing {
namespace {

TEST(GameEnums, NamesUsedAsTextAreTheMemberNames) {
  EXPECT_EQ(ToString(DataKey::isFirst), "isFirst");
  EXPECT_EQ(ToString(DataKey::Review), "Review");
  EXPECT_EQ(ToString(ElementTag::BallManager), "BallManager");
  EXPECT_EQ(ToString(GameAchId::zelmor_Basketball_ach_basketMachine5w),
            "zelmor_Basketball_ach_basketMachine5w");
  EXPECT_EQ(ToString(Language::cn), "cn");
  EXPECT_EQ(static_cast<int>(DataKey::Review), 12);
  // Review is 12, so 13 lies past it and -1 lies below zero. A value without a member has to give
  // empty text.
  EXPECT_EQ(ToString(static_cast<DataKey>(13)), "");
  EXPECT_EQ(ToString(static_cast<ScreenMode>(-1)), "");
}

// The text Config::Language holds, and whether it selects Chinese.
struct LanguageCase : std::pair<const char*, bool> {
  using pair::pair;
};

// gtest finds PrintTo by argument-dependent lookup and uses it to show the parameter when a case
// fails.
void PrintTo(const LanguageCase& c, std::ostream* os) {
  *os << '"' << c.first << '"' << (c.second ? " selects Chinese" : " does not select Chinese");
}

// "cn", "EN", " cn", "" as cn, EN, space_cn, empty.
std::string LanguageCaseName(const ::testing::TestParamInfo<LanguageCase>& info) {
  // gtest wants parameter names that are unique and not empty, and a space is not allowed in one.
  // So " cn" becomes "space_cn", distinct from "cn", and the empty text gets a word of its own.
  std::string name;
  for (const char* p = info.param.first; *p; ++p)
    name += *p == ' ' ? std::string("space_") : std::string(1, *p);
  return name.empty() ? "empty" : name;
}

class LanguageTest : public ::testing::TestWithParam<LanguageCase> {
 protected:
  void TearDown() override { Config::ResetStatics(); }
};

TEST_P(LanguageTest, OnlyTheExactTextCnSelectsChinese) {
  Config::Language = GetParam().first;
  EXPECT_EQ(LanguageConfig::IsChinese(), GetParam().second);
  // Pick has to follow the same decision as IsChinese, so both are checked against the one
  // expected flag.
  EXPECT_EQ(
      LanguageConfig::Pick(LanguageConfig::cn_resumeBtn_text, LanguageConfig::en_resumeBtn_text),
      GetParam().second ? "继续" : "Resume");
}

INSTANTIATE_TEST_SUITE_P(Texts, LanguageTest,
                         ::testing::Values(LanguageCase{"cn", true}, LanguageCase{"en", false},
                                           LanguageCase{"EN", false}, LanguageCase{"CN", false},
                                           LanguageCase{" cn", false}, LanguageCase{"", false}),
                         LanguageCaseName);

TEST(LanguageConfig, ChineseTextsKeepTheirFullWidthPunctuation) {
  // The escapes are the full-width colon and exclamation mark. Written this way they can't be
  // mistaken for the ASCII ones, which would fail here.
  EXPECT_EQ(LanguageConfig::cn_player_text, "选手\uFF1A");
  EXPECT_EQ(LanguageConfig::cn_congratulation_text, "恭喜您赢得一枚奖杯\uFF01");
  EXPECT_EQ(LanguageConfig::en_player_text, "Player:");
}

TEST(LanguageConfig, ParticipantsShowUnderTheirNameInTheChosenLanguage) {
  struct Case {
    const char* language;
    const char* stored;
    const char* shown;
  };
  // The translation works in both directions: a stored "玩家1" shows as "Player1" in English, and
  // "Player2" as "玩家2" in Chinese. Other text passes unchanged, even "Player3", which merely looks
  // like a default name.
  for (const Case& c :
       {Case{"cn", "Player", "玩家"}, Case{"en", "Player", "Player"},
        Case{"en", "玩家1", "Player1"}, Case{"cn", "Player2", "玩家2"},
        Case{"cn", "Marcus Reed", "Marcus Reed"}, Case{"cn", "Player3", "Player3"}}) {
    Config::Language = c.language;
    EXPECT_EQ(LanguageConfig::ShownName(c.stored), c.shown) << c.language << " " << c.stored;
  }
  // A plain TEST has no TearDown to do this.
  Config::ResetStatics();
}

TEST(OrderedDictionary, EnumeratesInAdditionOrderAndRefusesDuplicates) {
  OrderedDictionary<int> d;
  EXPECT_TRUE(d.Add("Zed", 1));
  EXPECT_TRUE(d.Add("Amy", 2));
  EXPECT_TRUE(d.Add("Max", 3));
  // A refused Add must also leave the first value alone, so Amy stays 2 and does not become 9.
  EXPECT_FALSE(d.Add("Amy", 9));
  EXPECT_EQ(*d.Find("Amy"), 2);
  std::vector<std::string> order;
  for (const auto& [key, value] : d) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"Zed", "Amy", "Max"}));
  EXPECT_TRUE(d.Remove("Zed"));
  // Removal closes the gap: Amy moves from position 1 to position 0.
  EXPECT_EQ(d.At(0).first, "Amy");
  EXPECT_EQ(d.Find("Zed"), nullptr);
}

TEST(OrderedDictionary, SortKeepsTiesInTheirOrder) {
  OrderedDictionary<int> d;
  d.Add("a", 1);
  d.Add("b", 3);
  d.Add("c", 1);
  d.Add("d", 3);
  // Descending by value puts the 3s (b, d) before the 1s (a, c). Within each pair the addition
  // order must survive, giving "bdac"; an unstable sort could give "dbca".
  d.Sort([](const auto& x, const auto& y) { return x.second > y.second; });
  std::string order;
  for (const auto& e : d) order += e.first;
  EXPECT_EQ(order, "bdac");
}

TEST(OrderedDictionary, RoundTablesShareTheirRecords) {
  ThreePointTable one, two;
  auto record = std::make_shared<ThreePointModel>();
  record->playerName = "Player";
  one.Add("Player", record);
  // This copies the shared pointer and not the model, so a score written through one table shows
  // in the other.
  two.Add("Player", *one.Find("Player"));
  (*two.Find("Player"))->curScore = 21;
  EXPECT_EQ((*one.Find("Player"))->curScore, 21);
}

}  // namespace
}  // namespace swish::testing
