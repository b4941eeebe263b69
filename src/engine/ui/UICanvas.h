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

class Label;
class Platform;
struct SafeArea;

// The reference screen the scenes are laid out on: 480 x 800 pixels, a canvas
// 1366 units high. Every screen's short side is as many canvas units as the
// reference screen's, so widgets keep their size against the short side and
// the long side grows or shrinks with the aspect; 480 x 800 stays exactly as
// it always was.
inline constexpr float CANVAS_HEIGHT = 1366;
inline constexpr int REFERENCE_WIDTH = 480;
inline constexpr int REFERENCE_HEIGHT = 800;
inline constexpr float CANVAS_SHORT_SIDE = CANVAS_HEIGHT * REFERENCE_WIDTH / REFERENCE_HEIGHT;

// Canvas units per side for a screen of this pixel size.
Vector2 CanvasSize(int screenWidth, int screenHeight);
// Screen pixels per canvas unit.
float CanvasPixelsPerUnit(int screenWidth, int screenHeight);
// A screen pixel (bottom-left origin) in canvas units (centre origin, +Y up).
Vector2 ScreenToCanvas(Vector2 pixels, int screenWidth, int screenHeight);
// A canvas point in screen pixels (bottom-left origin).
Vector2 CanvasToScreen(Vector2 canvas, int screenWidth, int screenHeight);

// A rectangle of the canvas: lower-left and upper-right corners.
struct CanvasRect {
  Vector2 min{0, 0};
  Vector2 max{0, 0};
  Vector2 Size() const { return max - min; }
};
// The whole screen, or the part of it inside the safe area's insets.
CanvasRect ScreenCanvasRect(int screenWidth, int screenHeight);
CanvasRect SafeCanvasRect(int screenWidth, int screenHeight, const SafeArea& safe);

// No text is drawn smaller than this many pixels: 2.5 % of the screen's short
// side, and never under 12.
int MinTextPixels(int screenWidth, int screenHeight);
// How large a label's letters are on the screen, in pixels (its font size in
// screen pixels): as laid out, and as drawn once the minimum is applied. A
// label shrunk below half its size is in the middle of an opening or closing
// scale and is drawn as laid out.
struct LabelPixels {
  float laidOut = 0;
  float drawn = 0;
  float Boost() const { return laidOut > 0 ? drawn / laidOut : 1; }
};
LabelPixels LabelTextPixels(const Label& label, const Platform& screen);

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
