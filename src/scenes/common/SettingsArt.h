// The pictures of the settings: the round gear button that opens the panel
// and the first-throw hand, on one texture of their own, TEXTURE in atlas
// ATLAS. The build bakes them with the rest, so a start paints nothing.
#pragma once

#include <string_view>

namespace swish {

class Engine;
struct GeneratedArt;

namespace settingsart {

inline constexpr std::string_view ATLAS = "settings";
inline constexpr std::string_view TEXTURE = "atlas_settings";
inline constexpr std::string_view ROUND_SETTINGS = "round_settings";  // round gear button
inline constexpr std::string_view HAND = "hand_point";                // a hand, finger up

}  // namespace settingsart

// Registers the pictures above with an engine that has not got them from the
// baked file, painting them once per process.
void RegisterSettingsArt(Engine& engine);

// The same pictures added to `out`, for the asset baker.
void PaintSettingsArt(GeneratedArt& out);

}  // namespace swish
