// The home page's own pictures: caption-less button plates (the captions are
// labels in the player's language), the round corner buttons, the panels of
// the epithet page, the high score screen and the review dialog, and the
// arena background. Atlas HOME_ATLAS on texture HOME_ATLAS_TEXTURE.
#pragma once

#include <string_view>

namespace swish {

class Engine;
struct GeneratedArt;

namespace homeart {

inline constexpr std::string_view HOME_ATLAS = "homepage";
inline constexpr std::string_view HOME_ATLAS_TEXTURE = "atlas_homepage";
inline constexpr std::string_view BACKGROUND_TEXTURE = "home_arena";
inline constexpr std::string_view BACKGROUND = "arena";  // portrait 3:5, sprite of its own texture

// Mode plates, 420 × 110 at full size, a white disc with the mode's icon on
// the left and room for the caption on the right.
inline constexpr std::string_view PLATE_ARCADE = "plate_arcade";
inline constexpr std::string_view PLATE_THREE_POINT = "plate_threepoint";
inline constexpr std::string_view PLATE_RANKINGS = "plate_rankings";
inline constexpr std::string_view PLATE_PLAYER = "plate_pvp";  // smaller sub-menu plates
inline constexpr std::string_view PLATE_COMPUTER = "plate_pvc";
inline constexpr std::string_view ROUND_TITLES = "round_titles";  // round medal button
inline constexpr std::string_view ROUND_DAILY = "round_daily";    // round calendar button
inline constexpr std::string_view PANEL = "home_panel";           // dark blue plate, gold rim
inline constexpr std::string_view ROW = "home_row";               // a list row
inline constexpr std::string_view HEADER = "home_header";         // ribbon behind a panel title

}  // namespace homeart

// Registers the pictures above with an engine that has not got them from the
// baked file, painting them once per process (each engine gets its own copies).
void RegisterHomeArt(Engine& engine);

// The same pictures added to `out`, for the asset baker: a start that finds
// them in the baked file paints nothing.
void PaintHomeArt(GeneratedArt& out);

}  // namespace swish
