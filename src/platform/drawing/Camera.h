// The level camera: orthographic, centred on its object; `size` is half the
// visible height in world units. The first active camera draws the level.
#pragma once

#include "platform/Component.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/Registry.h"

namespace engine {

class Camera : public Component {
 public:
  float size = 10;
  Color background{0.45f, 0.75f, 0.95f, 1};
  // A view drawn instead of the camera's own while shownSize > 0 (a level's
  // opening overview): centre and half-height in world units. Only drawing
  // uses it; input and the game's rules see the camera's own view.
  Vec2 shownCentre;
  float shownSize = 0;
  static void Describe(ClassBuilder<Camera>& c) {
    // Half the view's height in world units: a view of nothing, or of more than a level spans, is no view.
    c.setting("size", &Camera::size).within(0.01, 10000).setting("background", &Camera::background);
  }
};

}  // namespace engine
