/*
 * Plays the same effect for bullets and explosions, but a bullet is swallowed and calls
 * GameOver::Over(), while an explosion destroys the object set as Cactuss.
 */
#include "objects/Cactus.h"

#include "level/GameOver.h"
#include "objects/LevelObject.h"

namespace game {

void Cactus::contactBegin(const engine::Contact& contact) {
  if (!HasTag(contact.other, kBulletTag)) return;
  Swallow(contact.other);
  SpawnAt(CactusParticle, CactusPosition);
  GameOver::Over();
  if (Source) Source->play();
}

void Cactus::triggerEnter(engine::Collider& other) {
  if (!HasTag(Entering(other), kExplosionTag)) return;
  SpawnAt(CactusParticle, CactusPosition);
  Cactuss.destroy();
}

TRICKSHOT_COMPONENT(Cactus);

}  // namespace game
