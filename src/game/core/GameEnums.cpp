/*
 * Turns enum values into their names through one bounds-checked lookup. Each ToString overload
 * holds a static table and hands it to NameOf, which uses the enum's numeric value as the index.
 * The views returned refer to string literals, so they stay valid for the whole run. Inserting or
 * moving an enum member means doing the same in its table, because the compiler does not compare
 * the two orders.
 */
#include "game/core/GameEnums.h"

#include <array>

namespace swish {

namespace {

// Looks the name up by the member's value; the arrays are in value order.
template <class E, size_t N>
std::string_view NameOf(E value, const std::array<std::string_view, N>& names) {
  // A negative value becomes a huge size_t in this cast, so the one comparison below rejects
  // values on both sides of the range.
  auto index = static_cast<size_t>(value);
  return index < N ? names[index] : std::string_view();
}

}  // namespace

std::string_view ToString(ScreenMode value) {
  static constexpr std::array<std::string_view, 6> NAMES = {
      "Toulanji", "ThreePoint", "HomePage", "TitlePage", "HighScorePage", "PausePage"};
  return NameOf(value, NAMES);
}

std::string_view ToString(GameStatusMode value) {
  static constexpr std::array<std::string_view, 4> NAMES = {"GameOver", "Pause", "Play", "None"};
  return NameOf(value, NAMES);
}

std::string_view ToString(PlayMode value) {
  static constexpr std::array<std::string_view, 2> NAMES = {"PlayerToPlayer", "PlayerToComputer"};
  return NameOf(value, NAMES);
}

std::string_view ToString(RoundMode value) {
  static constexpr std::array<std::string_view, 2> NAMES = {"RoundOne", "RoundTwo"};
  return NameOf(value, NAMES);
}

std::string_view ToString(DataKey value) {
  // The size is written out: an extra name fails to compile, but a forgotten one leaves an empty
  // view at the end.
  static constexpr std::array<std::string_view, 13> NAMES = {
      "Sound",    "isFirst",      "HighScore", "CurNum", "GoalsNum",    "HitRatio", "CurScore",
      "CupCount", "ScoreHistory", "Lianxu",    "Manfen", "ToulanTotal", "Review"};
  return NameOf(value, NAMES);
}

std::string_view ToString(ElementTag value) {
  static constexpr std::array<std::string_view, 6> NAMES = {
      "basketball", "BallManager", "House", "LanHuan", "BasketballInto", "Shadow"};
  return NameOf(value, NAMES);
}

std::string_view ToString(GameAchId value) {
  static constexpr std::array<std::string_view, 6> NAMES = {
      "zelmor_Basketball_ach_firstcrown",      "zelmor_Basketball_ach_top10",
      "zelmor_Basketball_ach_triplecrown",     "zelmor_Basketball_ach_PerfectScore",
      "zelmor_Basketball_ach_basketMachine5w", "zelmor_Basketball_ach_combo"};
  return NameOf(value, NAMES);
}

std::string_view ToString(Language value) {
  static constexpr std::array<std::string_view, 2> NAMES = {"cn", "en"};
  return NameOf(value, NAMES);
}

}  // namespace swish
