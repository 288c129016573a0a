#include "level/KillEnemy.h"

namespace game {

TRICKSHOT_COMPONENT(KillEnemy);

}  // namespace game
