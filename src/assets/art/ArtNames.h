// Names of the generated textures, sprite atlases and sprites, and the layout
// of the textures that several meshes share. Every name here is registered by
// RegisterSceneArt.
#pragma once

#include <array>
#include <string_view>

namespace swish::art {

// ---- Court (contest scene) ------------------------------------------------
// The floor is one picture of a half court, not tiled: it covers a square of
// COURT_FLOOR_SIZE metres, u across the court, v from behind the baseline
// (v = 0) towards the halfway line. The rim centre lies over (u, v) =
// (COURT_FLOOR_RIM_U, COURT_FLOOR_RIM_V); the three-point arc has a radius of
// 6.75 m around it.
inline constexpr std::string_view COURT_FLOOR_A = "court_floor_a";  // light maple, blue key
inline constexpr std::string_view COURT_FLOOR_B = "court_floor_b";  // dark oak, red key
inline constexpr float COURT_FLOOR_SIZE = 16.0f;
inline constexpr float COURT_FLOOR_RIM_U = 0.5f;
inline constexpr float COURT_FLOOR_RIM_V = 2.575f / 16.0f;
inline constexpr float COURT_FLOOR_BASELINE_V = 1.0f / 16.0f;
inline constexpr float COURT_FLOOR_HALFWAY_V = 15.0f / 16.0f;

// The backboard and the hoop assembly share one texture (the court's skin sets
// one texture on both materials): the board fills v 0 to HOOP_BOARD_V1 (glass
// white, red target box, red border), the rim's orange metal fills v
// HOOP_RIM_V0 to HOOP_RIM_V1, the grey support metal v HOOP_POLE_V0 to 1.
inline constexpr std::string_view COURT_HOOP_A = "court_hoop_a";
inline constexpr std::string_view COURT_HOOP_B = "court_hoop_b";
inline constexpr float HOOP_BOARD_V1 = 0.625f;
inline constexpr float HOOP_RIM_V0 = 0.6875f;
inline constexpr float HOOP_RIM_V1 = 0.8125f;
inline constexpr float HOOP_POLE_V0 = 0.875f;

// Advert boards: four boards stacked, each a quarter of the height (board k
// spans v = k / 4 to (k + 1) / 4): "SWISH", "HOOPZ COLA", "JUMP SHOES",
// "NET+ BANK" (look A) and the same brands in other colours (look B).
inline constexpr std::string_view COURT_ADS_A = "court_ads_a";
inline constexpr std::string_view COURT_ADS_B = "court_ads_b";
inline constexpr int ADS_BOARD_COUNT = 4;

// The two court looks, in the order of the court skin's texture sets:
// entry 0 backboard and hoop, entry 1 floor, entry 2 advert boards.
inline constexpr std::array<std::string_view, 3> COURT_LOOK_1 = {COURT_HOOP_A, COURT_FLOOR_A,
                                                                 COURT_ADS_A};
inline constexpr std::array<std::string_view, 3> COURT_LOOK_2 = {COURT_HOOP_B, COURT_FLOOR_B,
                                                                 COURT_ADS_B};

inline constexpr std::string_view RIM = "rim_metal";  // orange painted metal, tiles
inline constexpr std::string_view NET = "net_cord";   // white cord lattice with alpha, tiles
inline constexpr std::string_view BALL = "ball";      // equirectangular: u around, v top down
inline constexpr std::string_view COLOR_BALL = "ball_color";    // red, white and blue panels
inline constexpr std::string_view BALL_SHADOW = "ball_shadow";  // soft black disc with alpha
inline constexpr std::string_view CROWD = "crowd_stands";       // tiers of spectators, tiles in u
inline constexpr std::string_view ARENA_WALL = "arena_wall";    // dark hall wall with lights, tiles
inline constexpr std::string_view SKY = "sky";                  // blue gradient with clouds

// ---- Arcade machine (Scene1) ------------------------------------------------
// One texture per skin; each is laid out the same way: side panels in the
// left half (u 0 to 0.5), the machine's backboard in the top right quarter
// (u 0.5 to 1, v 0 to 0.5), the ramp in the bottom right quarter (u 0.5 to 1,
// v 0.5 to 1).
inline constexpr std::string_view MACHINE_SKIN_FIRE = "machine_skin_fire";
inline constexpr std::string_view MACHINE_SKIN_OCEAN = "machine_skin_ocean";
inline constexpr std::string_view MACHINE_SKIN_GALAXY = "machine_skin_galaxy";
inline constexpr std::array<std::string_view, 3> MACHINE_SKINS = {
    MACHINE_SKIN_FIRE, MACHINE_SKIN_OCEAN, MACHINE_SKIN_GALAXY};

// ---- Home page -------------------------------------------------------------
inline constexpr std::string_view HOME_BACKGROUND = "home_background";  // portrait, 256 × 512

// ---- Sprite atlases ----------------------------------------------------------
// Atlas names (Sprite::atlas) and the textures that hold them.
inline constexpr std::string_view ATLAS_HUD = "hud";
inline constexpr std::string_view ATLAS_HUD_TEXTURE = "atlas_hud";
inline constexpr std::string_view ATLAS_BANNERS = "banners";
inline constexpr std::string_view ATLAS_BANNERS_TEXTURE = "atlas_banners";
inline constexpr std::string_view ATLAS_UI = "ui";
inline constexpr std::string_view ATLAS_UI_TEXTURE = "atlas_ui";
inline constexpr std::string_view ATLAS_HOME = "home";
inline constexpr std::string_view ATLAS_HOME_TEXTURE = "atlas_home";

// Atlas "hud": the streak digits, the plates of the streak word and of the
// praises (their words are labels in the player's language), plus the small
// HUD pieces.
inline constexpr std::array<std::string_view, 10> COMBO_DIGITS = {
    "ts_combo_0", "ts_combo_1", "ts_combo_2", "ts_combo_3", "ts_combo_4",
    "ts_combo_5", "ts_combo_6", "ts_combo_7", "ts_combo_8", "ts_combo_9"};
inline constexpr std::string_view COMBO_WORD = "ts_combo_word";  // the streak word's plate
inline constexpr std::string_view PRAISE_COOL = "praise_cool";
inline constexpr std::string_view PRAISE_GOOD = "praise_good";
inline constexpr std::string_view PRAISE_GREAT = "praise_great";
inline constexpr std::string_view PRAISE_PERFECT = "praise_perfect";
inline constexpr std::string_view HUD_PANEL = "hud_panel";  // translucent dark plate for labels
inline constexpr std::string_view HUD_CLOCK = "hud_clock";  // clock icon
inline constexpr std::string_view HUD_BALL = "hud_ball";    // small ball icon
inline constexpr std::string_view BTN_PAUSE = "btn_pause";  // round pause button
inline constexpr std::string_view BTN_SKIP = "btn_skip";    // skip button, room for its label
inline constexpr std::string_view SCORE_PLUS_1 = "score_plus_1";
inline constexpr std::string_view SCORE_PLUS_2 = "score_plus_2";
inline constexpr std::string_view SCORE_PLUS_3 = "score_plus_3";
// The colour ball's "+2", in its red, white and blue, and its rack icon with
// the same stripes (the plain balls' icon is HUD_BALL).
inline constexpr std::string_view SCORE_PLUS_2_COLOR = "score_plus_2_color";
inline constexpr std::string_view HUD_BALL_COLOR = "hud_ball_color";

// Atlas "banners": the pop-up banners' plates, each in its own colour; their
// words are text labels in the player's language.
inline constexpr std::string_view BANNER_READY = "banner_ready";
inline constexpr std::string_view BANNER_GO = "banner_go";
inline constexpr std::string_view BANNER_TIME_UP = "banner_timeup";
inline constexpr std::string_view BANNER_FINISH = "banner_finish";
inline constexpr std::string_view BANNER_LEVEL_UP = "banner_levelup";
inline constexpr std::string_view BANNER_NEXT_ONE = "banner_nextone";
inline constexpr std::string_view BANNER_RIBBON = "banner_ribbon";
inline constexpr std::string_view BANNER_CONTINUE = "banner_continue";

// Atlas "ui": screens, panels and buttons. The plain buttons carry a text
// label drawn on top by the scene.
inline constexpr std::string_view SOUND_ON = "pt_sy";
inline constexpr std::string_view SOUND_OFF = "pt_sy_1";
inline constexpr std::string_view RANK_ROW = "rank_lb_2";         // a result row
inline constexpr std::string_view RANK_ROW_PLAYER = "rank_lb_3";  // the player's own row
inline constexpr std::string_view BTN_ORANGE = "btn_orange";
inline constexpr std::string_view BTN_BLUE = "btn_blue";
inline constexpr std::string_view BTN_GREEN = "btn_green";
inline constexpr std::string_view BTN_RED = "btn_red";
inline constexpr std::string_view BTN_GREY = "btn_grey";
inline constexpr std::string_view BTN_CLOSE = "btn_close";
inline constexpr std::string_view BTN_BACK = "btn_back";
inline constexpr std::string_view PANEL = "panel_bg";  // dialog plate, stretches well
inline constexpr std::string_view ICON_TROPHY = "icon_trophy";
inline constexpr std::string_view ICON_STAR = "icon_star";
inline constexpr std::string_view ICON_DRAW = "icon_draw";  // frame of the draw stamp
inline constexpr std::string_view WHITE = "white";          // flat white, for tinted quads

// Atlas "home": the title logo (the game's name only), the mode buttons
// (icons, no captions) and the background.
inline constexpr std::string_view TITLE_LOGO = "title_logo";
inline constexpr std::string_view BTN_ARCADE = "btn_arcade";
inline constexpr std::string_view BTN_THREE_POINT = "btn_threepoint";
inline constexpr std::string_view BTN_HIGH_SCORE = "btn_highscore";
inline constexpr std::string_view BTN_PLAY_TO_PLAY = "btn_pvp";
inline constexpr std::string_view BTN_PLAY_TO_COMPUTER = "btn_pvc";
inline constexpr std::string_view BTN_TITLES = "btn_titles";
inline constexpr std::string_view HOME_BACKGROUND_SPRITE = "background";

}  // namespace swish::art
