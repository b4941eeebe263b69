// The statistics page's own picture: the round button that opens it, a bar
// chart on a teal disc in the style of the home page's round buttons. Atlas
// STATS_ATLAS on texture STATS_ATLAS_TEXTURE, apart from the home atlas so
// that the page's art can grow without moving the home page's.
#pragma once

#include <string_view>

namespace swish {

class Engine;

namespace statsart {

inline constexpr std::string_view STATS_ATLAS = "homestats";
inline constexpr std::string_view STATS_ATLAS_TEXTURE = "atlas_homestats";
inline constexpr std::string_view ROUND_STATS = "round_stats";  // 110 × 110

}  // namespace statsart

// Paints and registers the picture above (once per process; each engine gets
// its own copy).
void RegisterStatsArt(Engine& engine);

}  // namespace swish
