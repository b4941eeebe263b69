// Where widgets are on the virtual canvas, shared by the renderer and by the
// pointer's hit-testing so that what is drawn is what is clicked.
#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"

namespace swish {

class GameObject;
class Scene;
class Widget;

inline constexpr float CANVAS_HEIGHT = 1366;

// Canvas units per side for a screen of this pixel size.
Vector2 CanvasSize(int screenWidth, int screenHeight);
// A screen pixel (bottom-left origin) in canvas units (centre origin, +Y up).
Vector2 ScreenToCanvas(Vector2 pixels, int screenWidth, int screenHeight);

bool IsCanvasRoot(const GameObject& object);
// Maps the object's local units to canvas units (see UIRoot.h for the rule).
Matrix4 CanvasMatrix(const GameObject& object);
// The widget's rectangle (width × height about its object's origin) in canvas
// units: bottom-left, bottom-right, top-right, top-left.
std::array<Vector2, 4> WidgetCorners(const Widget& widget);
bool WidgetContains(const Widget& widget, Vector2 canvasPoint);

// Every widget that can be seen (active, enabled, effective alpha above 0), in
// draw order: rising depth, ties in scene order.
void CollectVisibleWidgets(const Scene& scene, std::vector<Widget*>& out);

}  // namespace swish
