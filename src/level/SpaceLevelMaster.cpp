#include "level/SpaceLevelMaster.h"

namespace game {

TRICKSHOT_COMPONENT(SpaceLevelMaster);

}  // namespace game
