// Marks the root of a widget canvas. Widgets below a root are laid out in
// canvas units: the canvas is centred on the screen, +Y up, its short side
// 819.6 units and its long side as the screen's aspect makes it (1366 on the
// 480 x 800 screen the scenes are laid out on).
//
// How a widget's canvas position is found: walking up from the widget, every
// object contributes its local position, rotation and scale, until the walk
// reaches a root. A root contributes only its own local scale times
// `scaleToCanvas` (so a panel that the game shows at scale 683 converts back to
// canvas units with scaleToCanvas = 1/683), plus its local position when it
// sits under another root. An object named "UI Root" without this component is
// a root that contributes nothing. Widgets with no root at all take their
// topmost ancestor's local position as canvas units.
#pragma once

#include "engine/Component.h"

namespace swish {

class UIRoot : public Component {
 public:
  float scaleToCanvas = 1;
};

}  // namespace swish
