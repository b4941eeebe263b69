// Shows the home page's statistics button only where it can be reached: on
// the home page itself while the contest's sub-menu is closed. The lowered
// rankings button of the open sub-menu lies where the statistics button sits,
// and the home page's panels cover it. Lives beside HomePageUI on its object.
#pragma once

#include "engine/Component.h"

namespace swish {

class StatsButton : public Component {
 public:
  // Set in the scene.
  GameObject* button = nullptr;

  void Update() override;
};

}  // namespace swish
