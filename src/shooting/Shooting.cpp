#include "shooting/Shooting.h"

namespace game {

TRICKSHOT_COMPONENT(Shooting);

}  // namespace game
