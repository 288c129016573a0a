/*
 * Ends normal and fire projectiles that enter the zone, keeping the live count in step.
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
  if (o.destroyRequested()) return;  // already ended this frame: count it once
  o.destroy();
  ActiveBullets::ActBullets -= 1;
  // Runs after the decrement, because the game-over test reads the count.
  GameOver::Over();
}

TRICKSHOT_COMPONENT(BulletDestroy);

}  // namespace game
