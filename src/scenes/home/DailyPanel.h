// The home page's daily challenge: the round "DailyBtn" in the row of icon
// buttons and the small panel it opens.
#pragma once

namespace swish {

class GameObject;
class Scene;

void BuildDailyPanel(Scene& scene, GameObject& page, GameObject& root);

}  // namespace swish
