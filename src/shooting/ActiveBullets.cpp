/*
 * The destroy request doubles as the mark that a projectile has already been counted off.
 */
#include "shooting/ActiveBullets.h"

#include "platform/Object.h"

namespace game {

bool ActiveBullets::CountOff(engine::Object& projectile) {
  if (projectile.destroyRequested()) return false;
  projectile.destroy();
  ActBullets -= 1;
  return true;
}

TRICKSHOT_COMPONENT(ActiveBullets);

}  // namespace game
