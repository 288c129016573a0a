/*
 * Turns the first tagged hit into a single break: particles and gold appear, shared totals rise,
 * and both level masters check their counts only after the increments.
 */
#include "objects/WoodenCrateDestoy.h"

#include "level/LevelMaster2.h"
#include "level/SecretLevelMaster.h"
#include "objects/LevelObject.h"
#include "state/Controller.h"

namespace game {

void WoodenCrateDestoy::triggerEnter(engine::Collider& other) {
  if (destroyed || !HasAnyTag(Entering(other), {kBulletTag, kExplosionTag, kFireBulletTag})) return;
  Break();
  LevelMaster2::CheckCrates2();
}

// The projectile is not consumed: it flies on through the crate's trigger.
void WoodenCrateDestoy::Break() {
  // Set first, so a later hit on the trigger returns early without paying or counting again.
  destroyed = true;
  SpawnAt(WoodenParticle, WoodenPosition);
  SpawnAt(GoldPrefab, GoldPosition);
  WoodenObject.destroy();
  Controller::Add(Controller::GoldAmmount, GoldAmmount);
  SecretLevelMaster::CrateDestroyed += 1;
  LevelMaster2::CrateDestroyed2 += 1;
  SecretLevelMaster::CheckCrates2();
}

TRICKSHOT_COMPONENT(WoodenCrateDestoy);

}  // namespace game
