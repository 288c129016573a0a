#include "shooting/FireBullet.h"

#include "level/GameOver.h"
#include "platform/Engine.h"
#include "shooting/ActiveBullets.h"

namespace game {

// A burnt projectile is not counted off; only this one's own ending is. Two
// contacts in one step burn both objects, but the projectile ends once.
void FireBullet::contactBegin(const engine::Contact& contact) {
  engine::Object* other = contact.other.get();
  if (other && other->tag() == "GemPost") return;
  contact.other.destroy();
  if (other) engine().spawn(Explosion, other->position(), other->rotation());
  ActiveBullets::CountOff(object());
  GameOver::Over();
}

TRICKSHOT_COMPONENT(FireBullet);

}  // namespace game
