// The statistics page's own picture: the round button that opens it, a bar
// chart on a teal disc in the style of the home page's round buttons. Atlas
// STATS_ATLAS on texture STATS_ATLAS_TEXTURE, apart from the home atlas so
// that the page's art can grow without moving the home page's.
#pragma once

#include <string_view>

namespace swish {

class Engine;
struct GeneratedArt;

namespace statsart {

inline constexpr std::string_view STATS_ATLAS = "homestats";
inline constexpr std::string_view STATS_ATLAS_TEXTURE = "atlas_homestats";
inline constexpr std::string_view ROUND_STATS = "round_stats";  // 110 × 110

}  // namespace statsart

// Registers the picture above with an engine that has not got it from the
// baked file, painting it once per process.
void RegisterStatsArt(Engine& engine);

// The same picture added to `out`, for the asset baker.
void PaintStatsArt(GeneratedArt& out);

}  // namespace swish
