// Holds a widget object to an edge, a corner or the centre of the screen, the
// way phone UI toolkits anchor their views.
//
// The object's local position is where it sits on the reference screen
// (480 x 800 pixels, a canvas 819.6 x 1366 units); its offset from the anchor
// point there is kept, in canvas units, on every other screen. So on the
// reference screen an anchor moves nothing, a tween of the local position
// still moves the object, and a button 40 units below the top edge stays
// 40 units below the top edge (or below the safe area) of a tall phone.
//
// An object whose parent is a panel needs no anchor: it keeps its place on
// the panel, and the panel is anchored.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace swish {

class GameObject;

class UIAnchor : public Component {
 public:
  // The point of the screen the object holds to: x 0 left, 0.5 centre,
  // 1 right; y 0 bottom, 0.5 centre, 1 top.
  Vector2 anchor{0.5f, 0.5f};
  // Edges are the safe area's edges; full-screen pictures turn it off.
  bool safeArea = true;
  // Scales the object down (never up) so that a box of `fitSize` canvas
  // units about its position fits inside the safe screen: panels taller than
  // a landscape screen.
  bool fitToScreen = false;
  Vector2 fitSize{0, 0};
  // Scales the object up (never down) so that a box of `fitSize` covers the
  // whole screen: backgrounds.
  bool coverScreen = false;
  // Left-right mirror: the anchor's x and the offset's x change sides (a
  // left-handed player's corner buttons).
  bool mirrorX = false;
};

// Adds an anchor to the object. One line per widget in a scene builder.
UIAnchor& AnchorTo(GameObject& object, Vector2 anchor);
// Anchors a panel at the centre and lets it shrink to fit a small screen.
UIAnchor& FitPanel(GameObject& panel, Vector2 size);

// Common anchor points.
namespace anchors {
inline const Vector2 CENTRE{0.5f, 0.5f};
inline const Vector2 TOP{0.5f, 1};
inline const Vector2 BOTTOM{0.5f, 0};
inline const Vector2 LEFT{0, 0.5f};
inline const Vector2 RIGHT{1, 0.5f};
inline const Vector2 TOP_LEFT{0, 1};
inline const Vector2 TOP_RIGHT{1, 1};
inline const Vector2 BOTTOM_LEFT{0, 0};
inline const Vector2 BOTTOM_RIGHT{1, 0};
}  // namespace anchors

}  // namespace swish
