// What the player sees of the widget layer at one moment, as screen
// rectangles: each visible widget's kind, where it is in pixels, how large its
// text is drawn, and whether it must keep inside the safe area. Written beside
// screenshots so that a test can check the layout of any screen at any size.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace swish {

class Scene;

struct LayoutItem {
  enum class Kind { Button, Text, Picture } kind = Kind::Picture;
  std::string path;  // object names from the root down, "a/b/c"
  // Screen pixels, bottom-left origin: the axis-aligned box around the widget.
  Vector2 min{0, 0};
  Vector2 max{0, 0};
  float textPixels = 0;  // text as drawn; 0 for pictures
  // False for pictures meant to fill the whole screen (an anchor that ignores
  // the safe area): backgrounds and backdrops may reach the edges.
  bool keepsSafe = true;
  // Sliding or scaling at this moment (an opening panel, a button on its way
  // in from off the screen): its place is checked once it rests.
  bool moving = false;
};

struct LayoutSnapshot {
  int width = 0, height = 0;
  int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
  int minTextPixels = 0;
  std::vector<LayoutItem> items;
};

const char* LayoutKindName(LayoutItem::Kind kind);

// Every widget that can be seen and has some area on the screen, in draw
// order. A button is reported through the widget that takes its taps; labels
// with no text are left out.
LayoutSnapshot TakeLayoutSnapshot(Scene& scene);

// One block per snapshot:
//   layout NAME WxH safe=L,T,R,B min-text=PX
//   KIND X0 Y0 X1 Y1 TEXT-PX safe|free|moving PATH (the rest of the line)
//   end
void WriteLayoutSnapshot(std::ostream& out, const std::string& name, const LayoutSnapshot& s);

}  // namespace swish
