#include "menu/MenuMater.h"

namespace game {

TRICKSHOT_COMPONENT(MenuMater);

}  // namespace game
