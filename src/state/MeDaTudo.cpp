#include "state/MeDaTudo.h"

namespace game {

TRICKSHOT_COMPONENT(MeDaTudo);

}  // namespace game
