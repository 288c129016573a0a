// Once the enemy is defeated the drawn view leaves the shot it was chasing,
// glides to the enemy's height at the follower's speed and holds on the
// explosion there. Drawing only, through the camera's held view.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Registry.h"
#include "platform/drawing/Camera.h"
#include "shooting/CameraFollow.h"

namespace game {

class ExplosionView : public engine::Component {
 public:
  engine::Ref<CameraFollow> Follower;  // its enemy point and speed

  void start() override;
  void frame() override;

  bool holding() const { return holding_; }

  static void Describe(engine::ClassBuilder<ExplosionView>& c) {
    c.setting("Follower", &ExplosionView::Follower).required();
  }

 private:
  engine::Camera* camera_ = nullptr;  // on this object
  bool holding_ = false;
  engine::Vec2 at_;
};

}  // namespace game
