// Shows the home page's row of round buttons (daily challenge, statistics,
// settings) only where they can be reached: on the home page itself, with the
// contest's sub-menu closed and none of the home page's panels open. The
// lowered rankings button of the open sub-menu lies where the row sits, and an
// open panel covers it. Lives beside HomePageUI on its object.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace swish {

class HomeIconRow : public Component {
 public:
  // Set in the scene.
  std::vector<GameObject*> buttons;
  // Panels over the home page that hide the row while they are open.
  std::vector<GameObject*> panels;

  void Update() override;
};

}  // namespace swish
