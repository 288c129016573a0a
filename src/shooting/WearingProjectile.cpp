#include "shooting/WearingProjectile.h"

#include "platform/Object.h"
#include "shooting/ActiveBullets.h"

namespace game {

// No game-over test here: the last projectile that wears out leaves it to a
// later ending.
void WearingProjectile::frame() {
  if (HP > 0) return;
  object().destroy();
  ActiveBullets::ActBullets -= 1;
}

}  // namespace game
