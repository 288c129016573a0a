// Marks the root of an interface: its children are laid out on the portrait
// canvas of 720 x 1280 units (origin at the centre, y up) and drawn over the level.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace engine {

constexpr float kCanvasWidth = 720;
constexpr float kCanvasHeight = 1280;

class Canvas : public Component {
 public:
  int order = 0;
  static void Describe(ClassBuilder<Canvas>& c) { c.setting("order", &Canvas::order); }
};

}  // namespace engine
