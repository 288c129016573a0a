#include "shooting/BulletHP.h"

namespace game {

TRICKSHOT_COMPONENT(BulletHP);

}  // namespace game
