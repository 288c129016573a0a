/*
 * Moves in two stages: triggers choose the projectile, then each physics step moves the camera
 * towards this object before placing the object itself at its new height.
 */
#include "shooting/CameraFollow.h"

#include "level/KillEnemy.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace game {

void CameraFollow::start() { OriginalPosition = object().localPosition(); }

void CameraFollow::triggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.tag() == "Bullet") {
    Bullet = o.ref();  // a normal projectile always takes over
  } else if (o.tag() == "FireBullet") {
    // A fire projectile is followed only if no other is, so it cannot take over from one in
    // flight.
    if (!Bullet) Bullet = o.ref();
  } else if (o.tag() == "LooseCollider") {
    Bullet = {};
  }
}

void CameraFollow::physicsStep() {
  engine::Object& self = object();
  // The camera chases where the target was after the previous step.
  if (engine::Object* cam = Camera.get())
    cam->setPosition(engine::MoveTowards(cam->position(), self.position(), Speed * engine().time().fixedDeltaTime));
  engine::Vec3 here = self.position();
  if (engine::Object* b = Bullet.get()) {
    self.setPosition({here.x, b->position().y, here.z});
  } else if (KillEnemy::IsAlive) {
    self.setPosition(OriginalPosition);
  } else if (engine::Object* enemy = EnemyPosition.get()) {
    self.setPosition({here.x, enemy->position().y, here.z});
  }
}

TRICKSHOT_COMPONENT(CameraFollow);

}  // namespace game
