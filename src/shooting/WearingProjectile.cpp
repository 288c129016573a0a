#include "shooting/WearingProjectile.h"

#include "level/GameOver.h"
#include "platform/Object.h"
#include "shooting/ActiveBullets.h"

namespace game {

// A projectile already ended elsewhere this frame (a removal zone, a cactus)
// is not counted off twice. The game-over test runs here too, so a level whose
// last projectile wears out does not leave the player without an ending.
void WearingProjectile::frame() {
  if (HP > 0 || !ActiveBullets::CountOff(object())) return;
  GameOver::Over();
}

}  // namespace game
