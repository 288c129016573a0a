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
  static void Describe(ClassBuilder<Camera>& c) {
    c.setting("size", &Camera::size).setting("background", &Camera::background);
  }
};

}  // namespace engine
