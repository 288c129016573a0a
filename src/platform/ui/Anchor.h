// Holds a piece of the interface to the screen's edges. The canvas is 720 x
// 1280 units; a screen of another shape shows more of it on two sides (the
// window's extra beyond 9:16), less what the device keeps for itself (a
// phone's notch: the safe-area insets). An anchored object moves with the
// edges it names, a filling image grows over the whole screen, a spanning
// one from the left edge to the right, and a button
// that reaches down takes taps all the way to the screen's bottom edge.
// Headless, the screen is the canvas exactly: nothing moves.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Registry.h"

namespace engine {

// Canvas units the screen reaches beyond each edge of the canvas (negative:
// an inset eats into it).
struct ScreenReach {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const ScreenReach&) const = default;
  // For a screen of `pixelWidth` x `pixelHeight` showing the canvas at
  // `scale` pixels per unit, centred, with insets in pixels.
  static ScreenReach Of(float pixelWidth, float pixelHeight, float scale, const ScreenReach& insetPixels);
};

class Anchor : public Component {
 public:
  Vec2 edge;             // x: -1 left edge, 1 right edge; y: 1 top, -1 bottom; 0 stays put
  bool fill = false;     // the object's image covers the whole screen
  bool span = false;     // the object's image reaches the left and right edges (a bar)
  bool reachDown = false;  // its button's touch area goes down to the screen's bottom edge

  static inline ScreenReach Screen;  // set by the window every frame

  // How far an object anchored to `edge` moves on the current screen.
  static Vec2 Offset(Vec2 edge, const ScreenReach& screen = Screen);

  // How far up a view that keeps to the top is drawn on a screen taller than
  // 9:16: its top edge stays with the interface held there, so what clears the
  // interface on a 9:16 screen clears it on any; the extra shows below.
  static float LevelLift(const ScreenReach& screen = Screen) { return screen.top > 0 ? screen.top : 0; }

  // The anchor `o` moves with: its own or its nearest ancestor's, below `top`.
  static const Anchor* Nearest(const Object& o, const Object* top = nullptr);
  // Where `o` shows on the current screen, in the coordinates of its position.
  static Vec2 Shown(const Object& o);

  static void Describe(ClassBuilder<Anchor>& c);
};

}  // namespace engine
