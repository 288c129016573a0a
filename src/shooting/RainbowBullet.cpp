/*
 * Runs the projectile's end as one timed routine: wait, spawn the blast, freeze, wait again, count
 * off, then test for game over.
 */
#include "shooting/RainbowBullet.h"

#include "level/GameOver.h"
#include "platform/Engine.h"
#include "platform/physics/RigidBody.h"
#include "shooting/ActiveBullets.h"

namespace game {

engine::Routine RainbowBullet::Explode() {
  co_await engine::WaitSeconds{3.0};
  engine().spawn(Explosion, object().position(), object().rotation());
  // Without a rigid body the freeze is skipped.
  if (auto* body = object().component<engine::RigidBody>()) body->setFrozen(true);
  co_await engine::WaitSeconds{1.0};
  ActiveBullets::CountOff(object());
  GameOver::Over();
}

TRICKSHOT_COMPONENT(RainbowBullet);

}  // namespace game
