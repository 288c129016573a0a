#include "shooting/PlayerWeapon.h"

namespace game {

TRICKSHOT_COMPONENT(PlayerWeapon);

}  // namespace game
