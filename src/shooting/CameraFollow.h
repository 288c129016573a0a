// Keeps the level camera on the projectile in flight. It sits on the
// camera's target object, which has a trigger: a projectile entering it is
// followed, and the target takes the projectile's height. With nothing to
// follow the target rests at its start while the enemy is untouched, and
// takes the enemy point's height once it has been hurt.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class CameraFollow : public engine::Component {
 public:
  engine::ObjectRef Camera;
  float Speed = 0.0f;  // most the camera moves per scaled second
  engine::ObjectRef EnemyPosition;

  const engine::ObjectRef& followed() const { return Bullet; }

  void start() override;
  void triggerEnter(engine::Collider& other) override;
  void physicsStep() override;

  static void Describe(engine::ClassBuilder<CameraFollow>& c) {
    c.setting("Camera", &CameraFollow::Camera).required();
    c.setting("Speed", &CameraFollow::Speed);
    c.setting("EnemyPosition", &CameraFollow::EnemyPosition).required();
  }

 private:
  engine::Vec3 OriginalPosition;  // own local position at start, written back as world
  engine::ObjectRef Bullet;       // the projectile followed; empty once it is gone
};

}  // namespace game
