/*
 * Ends a tagged projectile that enters the trigger, and runs the game-over test only when CountOff
 * returns true for it.
 */
#include "shooting/BulletDestroy.h"

#include "level/GameOver.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "shooting/ActiveBullets.h"

namespace game {

void BulletDestroy::triggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.tag() != "Bullet" && o.tag() != "FireBullet") return;
  if (!ActiveBullets::CountOff(o)) return;
  GameOver::Over();
}

TRICKSHOT_COMPONENT(BulletDestroy);

}  // namespace game
