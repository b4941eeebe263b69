// Names of the synthesized sound clips (44100 Hz, mono, 16-bit), the names the
// engine's audio knows them by. Comments give the scene fields each one is
// meant for.
#pragma once

#include <array>
#include <string_view>

namespace swish::sound {

inline constexpr int SAMPLE_RATE = 44100;

// Balls (contest: toulanClip, lanhuanClip, lanwangClip, lanbanClip, luodiClip;
// arcade: twoPointClip, lanhuanClip, lanwangClip).
inline constexpr std::string_view BALL_THROW = "ball_throw";    // a whoosh off the hand
inline constexpr std::string_view BALL_LAUNCH = "ball_launch";  // the arcade throw
inline constexpr std::string_view RIM_HIT = "rim_hit";          // metal clang
inline constexpr std::string_view NET_SWISH = "net_swish";      // the net's swish
inline constexpr std::string_view BACKBOARD_HIT = "backboard_hit";
inline constexpr std::string_view FLOOR_BOUNCE = "ball_bounce";
// The contest's colour ball: a sparkle heard over its throw and over its
// swish through the net (colorToulanClip, colorLanwangClip).
inline constexpr std::string_view COLOR_BALL_THROW = "color_ball_throw";
inline constexpr std::string_view COLOR_BALL_SWISH = "color_ball_swish";

// Contest controller: timeClip, timeupClip, winClip, startTimeClip.
inline constexpr std::string_view COUNTDOWN_TICK = "countdown_tick";
inline constexpr std::string_view BUZZER = "buzzer";
inline constexpr std::string_view WIN_FANFARE = "win_fanfare";
inline constexpr std::string_view START_WHISTLE = "start_whistle";
// Arcade controller: timeupClip (the tick), timeuprenshengClip (a voice
// calling "time up"), startTimeClip.
inline constexpr std::string_view TIME_UP_VOICE = "timeup_voice";

// The crowd: a long cheer for a finish in the top three (cheerClip), a
// short roar for a colour-ball basket (crowdClip).
inline constexpr std::string_view CROWD_CHEER = "crowd_cheer";
inline constexpr std::string_view CROWD_ROAR = "crowd_roar";
inline constexpr std::string_view SCORE_CHIME = "score_chime";
inline constexpr std::string_view BUTTON_CLICK = "button_click";

// Background music loops for Config's backgourndClips, in that order.
inline constexpr std::string_view MUSIC_SUNNY_COURT = "music_sunny_court";
inline constexpr std::string_view MUSIC_STREET_GROOVE = "music_street_groove";
inline constexpr std::array<std::string_view, 2> BACKGROUND_MUSIC = {MUSIC_SUNNY_COURT,
                                                                     MUSIC_STREET_GROOVE};

inline constexpr std::array<std::string_view, 19> ALL_CLIPS = {
    BALL_THROW,          BALL_LAUNCH,      RIM_HIT,          NET_SWISH,    BACKBOARD_HIT,
    FLOOR_BOUNCE,        COUNTDOWN_TICK,   BUZZER,           WIN_FANFARE,  START_WHISTLE,
    TIME_UP_VOICE,       CROWD_CHEER,      SCORE_CHIME,      BUTTON_CLICK, MUSIC_SUNNY_COURT,
    MUSIC_STREET_GROOVE, COLOR_BALL_THROW, COLOR_BALL_SWISH, CROWD_ROAR};

}  // namespace swish::sound
