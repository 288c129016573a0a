#include "objects/Cart.h"

#include "objects/ContactSparks.h"
#include "objects/LevelObject.h"
#include "platform/Object.h"

namespace game {

void Cart::contactBegin(const engine::Contact& contact) {
  if (HasTag(contact.other, kBulletTag)) EmitContactSparks(Position, Particle, contact);
}

void AlienCart::contactBegin(const engine::Contact& contact) { EmitContactSparks(Position, Particle, contact); }

// Only the bullet's place changes: it keeps its velocity and heading.
void AlienCart::triggerEnter(engine::Collider& other) {
  Shuttle::triggerEnter(other);
  engine::ObjectRef o = Entering(other);
  if (engine::Object* bullet = o.get(); bullet && HasTag(o, kBulletTag) && BulletPosition)
    bullet->jumpTo(BulletPosition.position());  // drawn there at once, not on the way
}

TRICKSHOT_COMPONENT(Cart);
TRICKSHOT_COMPONENT(AlienCart);

}  // namespace game
