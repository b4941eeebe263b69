// The game's shared vocabulary. Several member names are stored or sent as
// text (save-store keys, object tags, achievement ids, language codes), so the
// names and values below are part of the save and host formats: never rename.
#pragma once

#include <string_view>

namespace swish {

enum class ScreenMode {
  Toulanji = 0,
  ThreePoint = 1,
  HomePage = 2,
  TitlePage = 3,
  HighScorePage = 4,
  PausePage = 5
};

enum class GameStatusMode { GameOver = 0, Pause = 1, Play = 2, None = 3 };

enum class PlayMode { PlayerToPlayer = 0, PlayerToComputer = 1 };

enum class RoundMode { RoundOne = 0, RoundTwo = 1 };

enum class DataKey {
  Sound = 0,
  isFirst = 1,
  HighScore = 2,
  CurNum = 3,
  GoalsNum = 4,
  HitRatio = 5,
  CurScore = 6,
  CupCount = 7,
  ScoreHistory = 8,
  Lianxu = 9,
  Manfen = 10,
  ToulanTotal = 11,
  Review = 12,
};

enum class ElementTag {
  basketball = 0,
  BallManager = 1,
  House = 2,
  LanHuan = 3,
  BasketballInto = 4,
  Shadow = 5
};

enum class GameAchId {
  zelmor_Basketball_ach_firstcrown = 0,
  zelmor_Basketball_ach_top10 = 1,
  zelmor_Basketball_ach_triplecrown = 2,
  zelmor_Basketball_ach_PerfectScore = 3,
  zelmor_Basketball_ach_basketMachine5w = 4,
  zelmor_Basketball_ach_combo = 5,
};

enum class Language { cn = 0, en = 1 };

// The member's name exactly; "" for a value that is no member.
std::string_view ToString(ScreenMode value);
std::string_view ToString(GameStatusMode value);
std::string_view ToString(PlayMode value);
std::string_view ToString(RoundMode value);
std::string_view ToString(DataKey value);
std::string_view ToString(ElementTag value);
std::string_view ToString(GameAchId value);
std::string_view ToString(Language value);

}  // namespace swish
