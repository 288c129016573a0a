// One layer of a world's backdrop (sky, far hills, near rocks): it follows a
// share of the drawing camera's movement, so nearer layers slide past faster
// than farther ones, and grows with the camera's view while the level's
// overview shows more of the level, so it always fills the screen. Its own
// placement is where it sits with the camera at the level's origin.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Registry.h"

namespace engine {
class Camera;
}

namespace game {

class BackdropLayer : public engine::Component {
 public:
  float Rate = 1;     // share of the camera's movement followed: 1 stays on screen, 0 stays in the world
  bool Zoom = true;   // grows with the overview's wider view

  void start() override;
  void frame() override;

  // Where a layer placed at `base` (camera at the origin) lies for a view
  // centred at `centre` that is `zoom` times the camera's own: position and scale factor.
  static engine::Vec2 PlaceFor(engine::Vec2 base, float rate, engine::Vec2 centre, float zoom);

  static void Describe(engine::ClassBuilder<BackdropLayer>& c);

 private:
  engine::Ref<engine::Camera> camera_;
  engine::Vec3 base_;
  engine::Vec2 baseScale_{1, 1};
};

}  // namespace game
