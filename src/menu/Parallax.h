// A background layer that follows a fraction of the camera's x movement and
// repeats endlessly: its anchor steps one sprite width when the camera has
// passed the tile.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class Parallax : public engine::Component {
 public:
  engine::ObjectRef cam;
  float parallaxEffect = 0;  // 1: moves with the camera; smaller values lag behind

  void start() override;
  void frame() override;

  static void Describe(engine::ClassBuilder<Parallax>& c);

 private:
  float length = 0;    // world width of the layer's sprite
  float startpos = 0;  // world x of the current tile
};

}  // namespace game
