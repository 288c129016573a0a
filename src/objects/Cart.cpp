/*
 * Adds contact sparks to two kinds of Shuttle: Cart checks for the bullet tag first, AlienCart
 * does not.
 */
#include "objects/Cart.h"

#include "objects/ContactSparks.h"
#include "objects/LevelObject.h"

namespace game {

void Cart::contactBegin(const engine::Contact& contact) {
  if (HasTag(contact.other, kBulletTag)) EmitContactSparks(Position, Particle, contact);
}

void AlienCart::contactBegin(const engine::Contact& contact) { EmitContactSparks(Position, Particle, contact); }

// Only the bullet's place changes: it keeps its velocity and heading.
void AlienCart::triggerEnter(engine::Collider& other) {
  // This override replaces the Shuttle's handler, so the base version must be called explicitly.
  Shuttle::triggerEnter(other);
  engine::ObjectRef o = Entering(other);
  if (HasTag(o, kBulletTag) && BulletPosition) o.setPosition(BulletPosition.position());
}

TRICKSHOT_COMPONENT(Cart);
TRICKSHOT_COMPONENT(AlienCart);

}  // namespace game
