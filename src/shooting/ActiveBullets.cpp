#include "shooting/ActiveBullets.h"

namespace game {

TRICKSHOT_COMPONENT(ActiveBullets);

}  // namespace game
