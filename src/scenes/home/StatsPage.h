// The home page's statistics page and the round button that opens it.
#pragma once

namespace swish {

class GameObject;
class HomePageUI;
class Scene;

// Builds the page (hidden) under `root` and the "StatsBtn" under the home
// page's `page` object, wired to it.
void BuildStatsPage(Scene& scene, GameObject& root, GameObject& page, HomePageUI& home);

}  // namespace swish
