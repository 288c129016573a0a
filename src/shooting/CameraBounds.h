// Keeps the level's drawn view within the level: it never shows below the
// bottom of the ground nor past the outer sides of the walls, whatever the
// camera follows. Drawing only: the camera's own place, which input and the
// rules read, stays where the follower puts it.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/drawing/Camera.h"

namespace game {

class CameraBounds : public engine::Component {
 public:
  engine::ObjectRef Ground;     // its sprite's bottom is the lowest the view shows
  engine::ObjectRef LeftSide;   // its sprite's left edge
  engine::ObjectRef RightSide;  // its sprite's right edge

  void start() override;
  // The edges the camera's drawn view keeps within, from the three objects' sprites.
  engine::Camera::Edges edges() const;

  static void Describe(engine::ClassBuilder<CameraBounds>& c) {
    c.setting("Ground", &CameraBounds::Ground).required()
        .setting("LeftSide", &CameraBounds::LeftSide).required()
        .setting("RightSide", &CameraBounds::RightSide).required();
  }
};

}  // namespace game
