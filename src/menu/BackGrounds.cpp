#include "menu/BackGrounds.h"

namespace game {

TRICKSHOT_COMPONENT(BackGrounds);

}  // namespace game
