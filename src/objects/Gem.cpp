#include "objects/Gem.h"

#include "level/LevelMaster2.h"
#include "level/SecretLevelMaster.h"
#include "level/SpaceLevelMaster.h"
#include "objects/LevelObject.h"
#include "state/Controller.h"

namespace game {

// The projectile is not consumed. All three masters are told, whatever the
// level type; only the running one grades.
void Gem::triggerEnter(engine::Collider& other) {
  if (!HasAnyTag(Entering(other), {kBulletTag, kExplosionTag, kFireBulletTag})) return;
  if (!Controller::Has(Controller::Gems, GemID)) {
    SecretLevelMaster::GotGem = true;
    LevelMaster2::GotGem = true;
    SpaceLevelMaster::GotGem = true;
    GemObject.setActive(true);
  }
  Particle.setActive(true);
  CrateObject.destroy();
}

TRICKSHOT_COMPONENT(Gem);

}  // namespace game
