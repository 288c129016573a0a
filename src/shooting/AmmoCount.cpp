#include "shooting/AmmoCount.h"

namespace game {

TRICKSHOT_COMPONENT(AmmoCount);

}  // namespace game
