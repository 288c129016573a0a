// The fire button: spends a shot, shakes the camera and raises the shot
// request that the active gun consumes in its next physics step. It also
// keeps the live-projectile counter from going below zero.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "shooting/CameraShake.h"

namespace game {

class Shooting : public engine::Component {
 public:
  engine::Ref<CameraShake> cameraShake;

  // A shot was requested and the gun has not fired it yet.
  static inline bool Fired = false;
  // Projectiles one shot of the current gun spawns (written by the gun).
  static inline int BulletPerShot = 0;
  // 0 regular, 1 secret, 2 space (written by the level master).
  static inline int LevelType = 0;

  void Fire();

  void start() override;
  void frame() override;

  static void Describe(engine::ClassBuilder<Shooting>& c) {
    c.setting("cameraShake", &Shooting::cameraShake);
    c.operation("Fire", &Shooting::Fire);
    c.classField("Fired", &Shooting::Fired);
    c.classField("BulletPerShot", &Shooting::BulletPerShot);
    c.classField("LevelType", &Shooting::LevelType);
  }
};

}  // namespace game
