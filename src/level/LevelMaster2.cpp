#include "level/LevelMaster2.h"

namespace game {

TRICKSHOT_COMPONENT(LevelMaster2);

}  // namespace game
