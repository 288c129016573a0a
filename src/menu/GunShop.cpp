/*
 * Registers the gun buttons as components; the classes add no code of their own and take their
 * behaviour from ShopButton.
 */
#include "menu/GunShop.h"

namespace game {

TRICKSHOT_COMPONENT(GunButton);
TRICKSHOT_COMPONENT(PistolButton);
TRICKSHOT_COMPONENT(RevolverButton);
TRICKSHOT_COMPONENT(ShotGunButton);
TRICKSHOT_COMPONENT(StarCannonButton);
TRICKSHOT_COMPONENT(M16Button);
TRICKSHOT_COMPONENT(SniperButton);
TRICKSHOT_COMPONENT(BazookaButton);
TRICKSHOT_COMPONENT(LaserRifleButton);

}  // namespace game
